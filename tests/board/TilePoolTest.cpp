/*
 * Checks which tiles the pool gives out again: ones that were switched off and moved under the
 * host's free parent, and none still lying on a board. Each test fills a cell from a stack text,
 * parks its tiles by hand and compares the pointers GetACellHexa returns with those the cell still
 * lists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "board/CellHexa.h"
#include "tests/support/board/BoardFixture.h"

namespace hexolo::testing {
namespace {

using TilePoolTest = BoardFixture;

// Leaves the cell's own list as it is, so a test can still look up the parked tiles there
// afterwards.
void Park(CellLane& cell, Object* park) {
    for (CellHexa* tile : cell.ListHexaObject) {
        tile->Owner().SetActive(false);
        tile->Owner().SetParent(park);
    }
}

TEST_F(TilePoolTest, HandsOutOnlyTilesThatAreParked) {
    CellLane* cell = MakeCell();
    cell->SetDefaultLane("15");
    const std::vector<CellHexa*> tiles = cell->ListHexaObject;
    ASSERT_EQ(tiles.size(), 5u);

    // Tiles that go inactive with their hidden board stay on it: none may be handed out.
    cell->Owner().SetActive(false);
    cell->Owner().SetActive(true);
    CellHexa* fresh = host->Pools.GetACellHexa(host->ListCellMaterial[0], cell->HexaObject);
    EXPECT_EQ(std::find(tiles.begin(), tiles.end(), fresh), tiles.end());
    // Five tiles laid by "15" plus the one that had to be made.
    EXPECT_EQ(host->Pools.ListCellHexa.size(), 6u);

    Park(*cell, host->FreeCellParent());
    std::vector<CellHexa*> reused;
    for (int i = 0; i < 5; ++i)
        reused.push_back(host->Pools.GetACellHexa(host->ListCellMaterial[0], cell->HexaObject));
    // The order in which parked tiles come back is not part of the check, so both lists are sorted
    // by pointer before they are compared.
    std::sort(reused.begin(), reused.end());
    std::vector<CellHexa*> sorted = tiles;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(reused, sorted) << "each parked tile once";
    for (CellHexa* tile : reused) {
        EXPECT_TRUE(tile->Owner().ActiveSelf());
        EXPECT_EQ(tile->Owner().Parent(), cell->HexaObject);
    }
    EXPECT_EQ(host->Pools.ListCellHexa.size(), 6u) << "nothing new was made";
}

TEST_F(TilePoolTest, TilesParkedAfterALoadJoinTheFreshPool) {
    CellLane* cell = MakeCell();
    cell->SetDefaultLane("13");
    host->Pools.ResetTilePool();  // a level load: the tray's old tiles are parked after it
    Park(*cell, host->FreeCellParent());
    CellHexa* tile = host->Pools.GetACellHexa(host->ListCellMaterial[0], cell->HexaObject);
    EXPECT_NE(std::find(cell->ListHexaObject.begin(), cell->ListHexaObject.end(), tile),
              cell->ListHexaObject.end());
    // Five tiles are parked but only the one handed out enters the emptied pool list.
    ASSERT_EQ(host->Pools.ListCellHexa.size(), 1u);
    EXPECT_EQ(host->Pools.ListCellHexa[0].lock().get(), &tile->Owner());
}

}  // namespace
}  // namespace hexolo::testing
