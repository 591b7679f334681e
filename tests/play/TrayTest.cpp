/*
 * Exercises the three-slot tray under the board: when it asks for a refill, how its stacks slide
 * in, what a deal may contain and when a full board counts as a loss. Each test loads a level from
 * a record string, changes cells directly, then asks the game controller for its verdict. Movement
 * is checked by stepping time and reading each stack's local x.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/support/scene/GameFixture.h"

namespace hexolo::testing {
namespace {

using TrayTest = GameFixture;

TEST_F(TrayTest, RefillOnlyWhenEverySlotIsUsed) {
    Load(10, "6;300;8");
    EXPECT_FALSE(game().CheckCreateDataBottomCell());
    game().ClearCell(*game().BottomCell[0]);
    game().ClearCell(*game().BottomCell[2]);
    EXPECT_FALSE(game().CheckCreateDataBottomCell());
    game().ClearCell(*game().BottomCell[1]);
    EXPECT_TRUE(game().CheckCreateDataBottomCell());
}

TEST_F(TrayTest, StacksSlideInOneAfterAnother) {
    Load(10, "6;300;8");
    Step();  // tweens made by the load start counting now
    auto x = [this](int slot) { return game().BottomCell[slot]->MoveObject->LocalPosition().x; };
    StepSeconds(0.1f);
    EXPECT_LT(x(0), 4.f);
    // At 0.1 s only the first stack has left its start offset of 4; at 0.3 s it has arrived, the
    // second is on its way and the third still waits.
    EXPECT_FLOAT_EQ(x(1), 4.f);
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(x(0), 0.f);
    EXPECT_LT(x(1), 4.f);
    EXPECT_FLOAT_EQ(x(2), 4.f);
    StepSeconds(0.4f);
    for (int slot = 0; slot < 3; ++slot) EXPECT_FLOAT_EQ(x(slot), 0.f);
}

TEST_F(TrayTest, DealReplacesAllThreeStacksWithinTheLevelsColours) {
    Load(10, "6;300;5;22,34");
    for (int deal = 0; deal < 50; ++deal) {
        game().CreateNextDataBottomCell();
        for (CellLane* slot : game().BottomCell) {
            ASSERT_GE(slot->DataCell.size(), 1u);
            for (const DataHexa& run : slot->DataCell) EXPECT_LT(run.ColorId, 5);
        }
    }
    for (CellLane* slot : game().BottomCell) {
        const auto runs = slot->DataCell;
        game().ClearCell(*slot);  // a refresh parks the old tiles first
        slot->DataCell = runs;
    }
    game().ShowBottomCell();
    for (CellLane* slot : game().BottomCell)
        EXPECT_EQ(slot->ListHexaObject.size(), static_cast<size_t>(slot->TileCount()));
}

TEST_F(TrayTest, LossNeedsEveryOrdinaryCellFull) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> keepEmpty;
        bool lost;
    };
    const Case cases[] = {
        {"full board", {}, true},
        {"one ordinary cell empty", {{3, 3}}, false},
        {"the only empty cells are obstacles", {{0, 2}, {4, 0}, {1, 0}, {1, 1}}, true},
    };
    for (const Case& c : cases) {
        Load(10, "6;300;8;2,L,250;5,ICE,2;6,WOOD,1;20,W");
        FillBoard(c.keepEmpty);
        // Cells of other types end up without data in all three cases, so a loss can only be
        // reported if they are left out of the count.
        for (CellLane* cell : game().BoardCells())
            if (cell->TypeLane != TypeLane::DEFAULT) cell->DataCell.clear();
        EXPECT_EQ(game().CheckLose(), c.lost) << c.what;
    }
}

}  // namespace
}  // namespace hexolo::testing
