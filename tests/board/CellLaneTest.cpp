/*
 * Exercises one board cell: run text becomes data runs, the runs become tile objects, and the
 * plate, the carrier and the fade follow the calls made on the cell. The runs in DataCell and the
 * tiles in ListHexaObject are separate state. Some calls change both, others only one, so most
 * tests compare the two after a call. Timed effects are checked by stepping the world to a moment
 * before and a moment after the expected change.
 */
#include <gtest/gtest.h>

#include "tests/support/board/BoardFixture.h"
#include "board/CellHexa.h"
#include "board/Materials.h"
#include "engine/camera/Collider2D.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace hexolo::testing {
namespace {

class CellLaneTest : public BoardFixture {};

TEST_F(CellLaneTest, StackTextLaysOutTilesAlongMinusZWithRunIndexes) {
    CellLane* cell = MakeCell();
    // The text is read in digit pairs, colour then count, from the bottom run up: "2404" puts four
    // tiles of colour 2 under four of colour 0.
    cell->SetDefaultLane("2404");

    ASSERT_EQ(cell->ListHexaObject.size(), 8u);
    for (int k = 0; k < 8; ++k) {
        const CellHexa* tile = cell->ListHexaObject[k];
        SCOPED_TRACE(k);
        // Minus z leads up the stack, and the lowest tile is already one step off the holder's
        // origin: k = 0 lies at -0.0025 and k = 7 at -0.02.
        EXPECT_TRUE(NearlyEqual(tile->Owner().LocalPosition(), {0, 0, -0.0025f * (k + 1)}, 1e-6f));
        EXPECT_EQ(tile->Owner().Parent(), cell->HexaObject);
        EXPECT_EQ(tile->IndexInLane, k < 4 ? 0 : 1);
        EXPECT_EQ(tile->ColorId, k < 4 ? 2 : 0);
        EXPECT_EQ(tile->Mesh->Materials[4], host->ListCellMaterial[k < 4 ? 2 : 0].list[4]);
    }
    EXPECT_EQ(cell->TypeLane, TypeLane::DEFAULT);
    EXPECT_EQ(cell->TileCount(), 8);
}

TEST_F(CellLaneTest, SetDefaultLaneAppendsToExistingRuns) {
    CellLane* cell = MakeCell();
    cell->SetDefaultLane("13");
    // Empty text must neither add a run nor drop the ones already there, so the end result is 3 +
    // 2 = 5 tiles.
    cell->SetDefaultLane("");
    cell->SetDefaultLane("52");
    ASSERT_EQ(cell->DataCell.size(), 2u);
    EXPECT_EQ(cell->DataCell[0], DataHexa(1, 3));
    EXPECT_EQ(cell->DataCell[1], DataHexa(5, 2));
    EXPECT_EQ(cell->ListHexaObject.size(), 5u);
}

struct ResizeCase {
    const char* from;
    const char* to;
};

class ShowResizeTest : public CellLaneTest, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(ShowResizeTest, ShowMatchesTileObjectsToData) {
    CellLane* cell = MakeCell();
    cell->SetDefaultLane(GetParam().from);
    // A copy, because the cell changes its own list when the new text is shown.
    const std::vector<CellHexa*> before = cell->ListHexaObject;

    // Only the runs are dropped. The tiles stay listed, so the next call has to fit the old
    // objects to the new runs; without this line the new text would be added on top.
    cell->DataCell.clear();
    cell->SetDefaultLane(GetParam().to);
    const size_t n = static_cast<size_t>(cell->TileCount());
    ASSERT_EQ(cell->ListHexaObject.size(), n);
    for (size_t k = 0; k < before.size(); ++k) {
        SCOPED_TRACE(k);
        if (k < n) {
            EXPECT_EQ(cell->ListHexaObject[k], before[k]);  // existing tiles are kept in place
        } else {
            EXPECT_FALSE(before[k]->Owner().ActiveSelf());  // surplus hidden, left in the holder
            EXPECT_EQ(before[k]->Owner().Parent(), cell->HexaObject);
        }
    }
    for (CellHexa* tile : cell->ListHexaObject) EXPECT_TRUE(tile->Owner().ActiveSelf());
    // The pool counts tiles ever made for the cell: growing from 5 to 9 makes four more, while
    // shrinking from 9 to 5 makes none and forgets none.
    EXPECT_EQ(host->Pools.ListCellHexa.size(), std::max(before.size(), n));
}

INSTANTIATE_TEST_SUITE_P(Cases, ShowResizeTest,
                         ::testing::Values(ResizeCase{"15", "1534"},  // 5 -> 9
                                           ResizeCase{"1534", "15"},  // 9 -> 5
                                           ResizeCase{"", "23"},      // 0 -> 3
                                           ResizeCase{"23", ""},      // 3 -> 0
                                           ResizeCase{"23", "5"}));   // odd text adds nothing

TEST_F(CellLaneTest, ShowSpawnKeepsSurplusTiles) {
    CellLane* cell = MakeCell();
    cell->SetDefaultLane("15");
    // Three tiles' worth of data is set against five existing tiles of colour 1. ShowSpawn
    // recolours the lowest three and, unlike the path through SetDefaultLane, neither hides nor
    // unlists the two left over.
    cell->DataCell = {DataHexa(2, 3)};
    cell->ShowSpawn();
    ASSERT_EQ(cell->ListHexaObject.size(), 5u);
    EXPECT_EQ(cell->ListHexaObject[2]->ColorId, 2);
    EXPECT_EQ(cell->ListHexaObject[4]->ColorId, 1);  // untouched
}

TEST_F(CellLaneTest, GetHexaTopGivesTheTopRunBottomFirst) {
    CellLane* cell = MakeCell();
    EXPECT_TRUE(cell->GetHexaTop().empty());
    // An empty cell answers with a null pointer, so a caller has to check it before reading the
    // run.
    EXPECT_EQ(cell->GetDataHexaTop(), nullptr);

    cell->SetDefaultLane("2404");
    const auto top = cell->GetHexaTop();
    ASSERT_EQ(top.size(), 4u);
    // The top run is tiles 4 to 7, with the one lying lowest first. Code that moves the topmost
    // tile first has to walk this list backwards.
    EXPECT_EQ(top.front(), cell->ListHexaObject[4]);
    EXPECT_EQ(top.back(), cell->ListHexaObject[7]);
    EXPECT_EQ(*cell->GetDataHexaTop(), DataHexa(0, 4));
}

TEST_F(CellLaneTest, DataHalfOfAMerge) {
    CellLane* to = MakeCell();
    CellLane* from = MakeCell({1, 0, 0});
    to->DataCell = {DataHexa(3, 2), DataHexa(1, 2)};
    from->DataCell = {DataHexa(1, 5)};
    // AddHexaTop reads the source's top run, so it has to come before RemoveDataHexaTop drops that
    // run. Both top runs have colour 1, so they join into one of 2 + 5 = 7 tiles.
    to->AddHexaTop(from);
    from->RemoveDataHexaTop();
    EXPECT_EQ(to->DataCell.back(), DataHexa(1, 7));
    EXPECT_TRUE(from->DataCell.empty());
    from->RemoveDataHexaTop();  // nothing left: no effect
    EXPECT_TRUE(from->DataCell.empty());
}

TEST_F(CellLaneTest, ClearDataLeavesTileObjectsAlone) {
    CellLane* cell = MakeCell();
    cell->SetDefaultLane("23");
    // Fetched first, since ClearData empties the list that leads to the tile. The object itself
    // stays active, so whoever clears a cell this way still has its tiles on show.
    CellHexa* tile = cell->ListHexaObject[0];
    cell->ClearData();
    EXPECT_TRUE(cell->DataCell.empty());
    EXPECT_TRUE(cell->ListHexaObject.empty());
    EXPECT_TRUE(tile->Owner().ActiveSelf());
}

TEST_F(CellLaneTest, PlateLooks) {
    CellLane* cell = MakeCell();
    cell->ActiveLane(3);
    EXPECT_EQ(cell->LaneObject->Materials.at(0), host->ActiveLane);
    // The colour is written to the host's own ActiveLane material, so whatever else uses that
    // material changes with it.
    EXPECT_EQ(host->ActiveLane->BaseColor, host->ListColor[3]);
    cell->LockLane();
    EXPECT_EQ(cell->LaneObject->Materials.at(0), host->Lock);
    cell->TutorialLane();
    EXPECT_EQ(cell->LaneObject->Materials.at(0), host->Tutorial);
    cell->DeactiveLane();
    EXPECT_EQ(cell->LaneObject->Materials.at(0), host->DeactiveLane);
}

TEST_F(CellLaneTest, PickUpGlidesTilesAfterTheCarrierAndDropGlidesBack) {
    CellLane* cell = MakeCell({1, 2, 0});
    cell->SetDefaultLane("14");
    // The holder's world position is saved before the carrier moves. MoveUpWhenTouch puts the
    // holder back there, so the tiles glide from where they lay instead of jumping along with the
    // carrier.
    const Vec3 tilesWorld = cell->HexaObject->Position();
    cell->MoveObject->SetPosition({3, -2, -1});
    cell->MoveUpWhenTouch(tilesWorld);
    EXPECT_TRUE(NearlyEqual(cell->HexaObject->Position(), tilesWorld));

    StepSeconds(0.12f);
    // The glide is over within 0.12 s and leaves the holder slightly raised, at 0.01 in its own
    // local y and not at zero.
    EXPECT_TRUE(NearlyEqual(cell->HexaObject->LocalPosition(), {0, 0.01f, 0}));

    cell->MoveBackCell();
    StepSeconds(0.12f);
    EXPECT_TRUE(NearlyEqual(cell->MoveObject->LocalPosition(), Vec3::Zero()));
    EXPECT_TRUE(NearlyEqual(cell->HexaObject->LocalPosition(), Vec3::Zero()));
}

TEST_F(CellLaneTest, HideCellSlidesDownAndFades) {
    CellLane* cell = MakeCell({0, 1, 0});
    std::vector<float> alphas;
    bool done = false;
    cell->OnChangeAlpha = [&](float a) { alphas.push_back(a); };
    cell->OnHideDone = [&] { done = true; };
    cell->HideCell(0.1f);
    // Half of the 0.1 s delay: no alpha may be reported while the cell is still waiting.
    StepSeconds(0.05f);
    EXPECT_TRUE(alphas.empty());
    // This makes 0.35 s in all, enough for the delay and the slide. The cell goes down by 50, from
    // y = 1 to -49, and the last alpha reported is exactly 0.
    StepSeconds(0.3f);
    EXPECT_TRUE(done);
    ASSERT_FALSE(alphas.empty());
    EXPECT_FLOAT_EQ(alphas.back(), 0.f);
    EXPECT_TRUE(NearlyEqual(cell->Owner().LocalPosition(), {0, -49, 0}));
}

TEST_F(CellLaneTest, RayCastAtACellFindsIt) {
    CellGrid grid = LayOut("5,5;1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1");
    Step();
    for (int row : {0, 2, 4}) {
        // One even and one odd column, because odd columns sit higher than even ones.
        for (int col : {0, 3}) {
            CellLane* cell = grid[row][col];
            // With a zero direction the ray tests just its starting point, the cell's centre, so
            // the collider found there has to belong to this cell and not to a neighbour.
            const auto hit = Physics2D::Raycast(world(), cell->Owner().Position().XY(), {0, 0});
            ASSERT_TRUE(hit);
            EXPECT_EQ(hit.Collider->Owner().GetComponent<CellLane>(), cell);
        }
    }
}

}  // namespace
}  // namespace hexolo::testing
