#include <gtest/gtest.h>

#include "bot/PlanSearch.h"
#include "tests/bot/BotBoards.h"

namespace hexolo::testing {
namespace {

// A red one onto (1,2) next to the red nine at (0,2) clears ten beside the ice at (2,2) (count 1,
// frozen "33") and the wood at (1,1) (count 1); the locks at 10 and at 0 open at the score.
constexpr const char* kCells = "2,09;12,ICE,1,33;6,WOOD,1;24,L,10;20,L,0";

TEST(BotBoard, ASimulatedPlacementOpensObstaclesAndTheUndoGivesBackExactlyWhatChanged) {
    BotLevel level = BotBoards::Load(BotBoards::FullBoard({7}, kCells));
    BotBoard& board = level.Board;
    board.AlgorithmType = 1;
    const std::string before = board.Describe();
    const int32_t free = board.FreeCount();
    PlanSearch search;
    const size_t mark = board.JournalSize();
    const int32_t value = search.Simulate(board, 7, BotBoards::Tray("01", "", "")[0]);
    // Opened: the ice keeps its frozen stack and gains nothing, the wood and the locks are empty
    // ordinary cells, all counters zero.
    const DataCellBot& ice = board.At(12);
    EXPECT_EQ(ice.TypeLane, TypeLane::DEFAULT);
    EXPECT_EQ(ice.CountIce, 0);
    EXPECT_EQ(ice.RunCount, 1);
    EXPECT_EQ(ice.GetDataHexaTop(), DataHexa(3, 3));
    for (CellIndex opened : {6, 20, 24}) {
        EXPECT_EQ(board.At(opened).TypeLane, TypeLane::DEFAULT) << opened;
        EXPECT_FALSE(board.At(opened).Blocked()) << opened;
        EXPECT_TRUE(board.At(opened).Empty()) << opened;
    }
    EXPECT_EQ(board.CurrentScore, 10);
    EXPECT_EQ(board.CountIce, 0);
    EXPECT_EQ(board.CountWood, 0);
    // (1,2) and (0,2) empty, the wood and both locks open: five cells more, the placed one less.
    EXPECT_EQ(board.FreeCount(), free + 4);
    // One ice and one wood hit, two locks opened; the rule by runs has no search value.
    EXPECT_EQ(value, 4);

    board.UndoTo(mark);
    board.CurrentScore = 0;
    board.Unplace(7);
    EXPECT_EQ(board.Describe(), before);
    EXPECT_EQ(board.CountIce, 1);
    EXPECT_EQ(board.CountWood, 1);
    EXPECT_EQ(board.FreeCount(), free);
    EXPECT_EQ(board.At(20).CountLock, 0);
    EXPECT_EQ(board.At(20).TypeLane, TypeLane::LOCK);
}

TEST(BotBoard, ACrackThatLeavesCountKeepsTheCellClosed) {
    BotLevel level = BotBoards::Load(BotBoards::FullBoard({7}, "2,09;12,ICE,2,33;6,WOOD,3"));
    BotBoard& board = level.Board;
    board.AlgorithmType = 1;
    PlanSearch search;
    search.Simulate(board, 7, BotBoards::Tray("01", "", "")[0]);
    EXPECT_EQ(board.At(12).TypeLane, TypeLane::ICE);
    EXPECT_EQ(board.At(12).CountIce, 1);
    EXPECT_EQ(board.At(6).TypeLane, TypeLane::WOOD);
    EXPECT_EQ(board.At(6).CountWood, 2);
    EXPECT_EQ(board.CountIce, 1);
    EXPECT_EQ(board.CountWood, 1);
}

}  // namespace
}  // namespace hexolo::testing
