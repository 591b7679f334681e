#pragma once

#include <memory>
#include <string_view>

#include "tests/support/board/TestBoardHost.h"
#include "board/CellLane.h"
#include "board/Neighbours.h"
#include "tests/support/WorldFixture.h"

namespace hexolo::testing {

// A world with a test board host, and boards laid out from map records as the level
// controller lays them out (0.675 x 0.8 pitch, odd columns half a row up).
class BoardFixture : public WorldFixture {
  protected:
    void SetUp() override;
    void TearDown() override;

    // One cell per existing slot of the map record, under the host's board holder.
    CellGrid LayOut(std::string_view mapText);
    // A lone cell at a local position on the board holder.
    CellLane* MakeCell(const Vec3& position = {}, int row = 0, int col = 0);

    std::unique_ptr<TestBoardHost> host;
};

}  // namespace hexolo::testing
