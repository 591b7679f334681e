#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/CellHexa.h"
#include "board/CellLane.h"
#include "play/merge/MergeResolver.h"
#include "tests/support/board/BoardFixture.h"

namespace hexolo::testing {
namespace {

// A full 5 x 5 board: every slot holds a cell.
constexpr const char* kFullMap = "5,5;1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1";

class MergeTest : public BoardFixture, public MergeContext {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        grid = LayOut(kFullMap);
    }

    const CellGrid& Board() const override { return grid; }
    int32_t AlgorithmType() const override { return algorithm; }
    void SetScore(int32_t add) override { score += add; }
    int32_t CurrentScore() const override { return score; }
    int32_t TargetScore() const override { return target; }
    int32_t CountIce() const override { return host->CountIce; }
    int32_t CountWood() const override { return host->CountWood; }

    CellLane* At(int r, int c) { return grid[r][c]; }
    void Put(int r, int c, const char* stack) { At(r, c)->SetDefaultLane(stack); }
    std::string Runs(int r, int c) {
        std::string s;
        for (const DataHexa& d : At(r, c)->DataCell)
            s += std::to_string(d.ColorId) + std::to_string(d.CountColor);
        return s;
    }

    CellGrid grid;
    int32_t algorithm = 1;
    int32_t score = 0;
    int32_t target = 1000;
    MergeResolver merge{*this};
};

// (2,2) is even: its neighbours are (1,2), (2,1), (2,3), (3,1), (3,2), (3,3).
TEST_F(MergeTest, PlacedStackWinsTheTieAndTilesLeaveOneByOne) {
    Put(1, 2, "04");
    Put(2, 2, "03");
    std::vector<CellHexa*> moving = At(1, 2)->ListHexaObject;
    merge.QueueCellCheck.push_back(At(2, 2));
    EXPECT_EQ(merge.CheckCellNear(), 0);  // the simple rule has no search value
    EXPECT_EQ(Runs(2, 2), "07");
    EXPECT_EQ(Runs(1, 2), "");
    EXPECT_EQ(merge.TimeDelay, 0.f);
    ASSERT_EQ(moving.size(), 4u);
    // Topmost first, 0.1 s apart, from a running delay of 0.
    for (size_t a = 0; a < moving.size(); ++a) {
        CellHexa* tile = moving[moving.size() - 1 - a];
        ASSERT_EQ(tile->ListAction.size(), 1u);
        EXPECT_NEAR(tile->ListAction.front().TimeDelay, 0.1f * static_cast<float>(a), 1e-5f);
    }
    EXPECT_EQ(At(2, 2)->ListHexaObject.size(), 7u);
}

TEST_F(MergeTest, RunningDelayGrowsByEachMove) {
    // Two groups in one resolution: the second move starts after the first: 0.5 + 0.1 x 3.
    Put(1, 2, "04");
    Put(2, 2, "03");
    Put(0, 0, "12");
    Put(0, 1, "11");
    merge.QueueCellCheck.push_back(At(2, 2));
    merge.QueueCellCheck.push_back(At(0, 1));
    merge.CheckCellNear();
    EXPECT_EQ(Runs(0, 1), "13");
    // The first tile to leave (0,0) lands right above (0,1)'s own tile.
    CellHexa* first = At(0, 1)->ListHexaObject[1];
    ASSERT_FALSE(first->ListAction.empty());
    EXPECT_NEAR(first->ListAction.front().TimeDelay, 0.8f, 1e-5f);
}

struct ClearCase {
    const char* name;
    const char* receiver;  // stack of the placed cell
    const char* other;
    const char* receiverAfter;
    int score;
};
class MergeClear : public MergeTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(MergeClear, TenOrMoreOnTopClearsAndScores) {
    const ClearCase& c = GetParam();
    Put(1, 2, c.other);
    Put(2, 2, c.receiver);
    merge.QueueCellCheck.push_back(At(2, 2));
    merge.CheckCellNear();
    EXPECT_EQ(score, c.score);
    EXPECT_EQ(Runs(2, 2), c.receiverAfter);
    StepSeconds(3.f);
    EXPECT_EQ(host->FinishSounds, c.score > 0 ? 1 : 0);  // one pencil per cleared run
    EXPECT_EQ(At(2, 2)->ListHexaObject.size(), static_cast<size_t>(At(2, 2)->TileCount()));
}

INSTANTIATE_TEST_SUITE_P(Cases, MergeClear,
                         ::testing::Values(ClearCase{"OneRun", "05", "06", "", 11},
                                           ClearCase{"RunBelow", "3205", "06", "32", 11},
                                           ClearCase{"NineStays", "04", "05", "09", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MergeTest, FarMemberGoesThroughTheBridge) {
    // (2,2) touches (1,2) and (3,2), which do not touch each other. With the search rule every
    // candidate is worth the same, and (1,2) wins by having fewer runs.
    algorithm = 0;
    Put(1, 2, "03");
    Put(3, 2, "1102");
    Put(2, 2, "2101");
    CellHexa* placedTop = At(2, 2)->ListHexaObject.back();
    merge.QueueCellCheck.push_back(At(2, 2));
    EXPECT_GT(merge.CheckCellNear(), 0);
    EXPECT_EQ(Runs(1, 2), "06");
    EXPECT_EQ(Runs(3, 2), "11");
    EXPECT_EQ(Runs(2, 2), "21");
    // The bridge's run moves on 0.5 + 0.1 x (2 - 1) s after the far run began to fly onto it;
    // the placed cell's own tile sits under the two arrivals, so it leaves third: + 0.1 x 2.
    ASSERT_FALSE(placedTop->ListAction.empty());
    EXPECT_NEAR(placedTop->ListAction.front().TimeDelay, 0.6f + 0.2f, 1e-5f);
}

TEST_F(MergeTest, ClearThawsIceThatThenMergesAndCracksWood) {
    // (2,2)'s neighbours (2,1) and (2,3) hold ice and wood; (1,2) has the red run to merge.
    At(2, 1)->SetIce(1, "14");
    At(2, 3)->SetWood(2);
    host->CountIce = 1;
    host->CountWood = 1;
    Put(3, 1, "13");  // touches (2,1): merges with it once the ice is gone
    Put(1, 2, "05");
    Put(2, 2, "05");
    merge.QueueCellCheck.push_back(At(2, 2));
    merge.CheckCellNear();
    EXPECT_EQ(score, 10);
    EXPECT_EQ(At(2, 1)->TypeLane, TypeLane::DEFAULT);
    EXPECT_EQ(At(2, 1)->CountIce, 0);
    EXPECT_EQ(host->CountIce, 0);
    EXPECT_EQ(Runs(2, 1) + Runs(3, 1), "17");  // the thawed stack merged in the same call
    EXPECT_EQ(At(2, 3)->TypeLane, TypeLane::WOOD);
    EXPECT_EQ(At(2, 3)->CountWood, 1);
}

TEST_F(MergeTest, TwoClearsInOnePassStartTogether) {
    Put(0, 0, "05");
    Put(0, 1, "05");
    Put(4, 4, "16");
    Put(4, 3, "14");
    merge.QueueCellCheck.push_back(At(0, 1));
    merge.QueueCellCheck.push_back(At(4, 3));
    merge.CheckCellNear();
    EXPECT_EQ(score, 20);
    StepSeconds(3.f);
    EXPECT_EQ(host->FinishSounds, 2);
}

// Everything a preview may touch, to compare before and after.
std::string Snapshot(const CellGrid& grid) {
    std::string s;
    for (const auto& row : grid)
        for (const CellLane* c : row) {
            if (!c) continue;
            s += std::to_string(static_cast<int>(c->TypeLane)) + ":" + std::to_string(c->CountIce) +
                 "," + std::to_string(c->CountWood) + "," + std::to_string(c->CountLock) + ":";
            for (const DataHexa& d : c->DataCell)
                s += std::to_string(d.ColorId) + "x" + std::to_string(d.CountColor) + " ";
            s += "|";
        }
    return s;
}

TEST_F(MergeTest, PreviewMarksClearsInBoardOrderAndUndoesEverything) {
    Put(1, 2, "05");
    Put(3, 3, "16");
    Put(2, 3, "3214");  // (2,3) touches (3,3)
    At(2, 1)->SetIce(1, "22");
    host->CountIce = 1;
    // The dragged stack on (2,2): red 5 on top of blue 0.
    Put(2, 2, "1405");
    const std::string before = Snapshot(grid);
    merge.QueueCellCheckTest.push_back(At(2, 2));
    merge.CheckCellNearTest();
    ASSERT_EQ(merge.LaneEat.size(), 2u);
    EXPECT_EQ(merge.ColorEat, (std::vector<int32_t>{0, 1}));
    EXPECT_NE(Snapshot(grid), before);
    merge.UndoPreview();
    EXPECT_EQ(Snapshot(grid), before);
    EXPECT_EQ(score, 0);
    EXPECT_EQ(host->CountIce, 1);
    EXPECT_TRUE(At(1, 2)->ListHexaObject.front()->IsIdle());  // nothing was animated
}

TEST_F(MergeTest, PreviewStopsAtFirstClearOnceTheTargetIsReached) {
    score = target;
    Put(0, 0, "05");
    Put(0, 1, "05");
    Put(4, 4, "16");
    Put(4, 3, "14");
    merge.QueueCellCheckTest.push_back(At(0, 1));
    merge.QueueCellCheckTest.push_back(At(4, 3));
    EXPECT_EQ(merge.CheckCellNearTest(), 1);
    EXPECT_EQ(merge.LaneEat.size(), 1u);
    merge.UndoPreview();
    EXPECT_EQ(Runs(0, 0) + "/" + Runs(0, 1), "05/05");
}

TEST_F(MergeTest, PreviewUndoRestoresRandomBoards) {
    // Many seeded boards and drops: after every preview each cell holds exactly its runs and
    // obstacle counters again.
    Random r(2024);
    int withClears = 0, withThaws = 0;
    for (int round = 0; round < 150; ++round) {
        host->CountIce = host->CountWood = 0;
        for (auto& row : grid)
            for (CellLane* c : row) {
                c->DataCell.clear();
                c->TypeLane = TypeLane::DEFAULT;
                c->CountIce = c->CountWood = c->CountLock = 0;
                int kind = r.Range(0, 10);
                if (kind < 6) {
                    int runs = r.Range(1, 4);
                    for (int i = 0; i < runs; ++i)
                        c->DataCell.push_back({r.Range(0, 3), r.Range(1, 6)});
                } else if (kind == 6) {
                    c->TypeLane = TypeLane::ICE;
                    c->CountIce = r.Range(1, 4);
                    c->DataCell.push_back({r.Range(0, 3), r.Range(1, 6)});
                    host->CountIce++;
                } else if (kind == 7) {
                    c->TypeLane = TypeLane::WOOD;
                    c->CountWood = r.Range(1, 4);
                    host->CountWood++;
                }
            }
        CellLane* drop = grid[r.Range(0, 5)][r.Range(0, 5)];
        drop->TypeLane = TypeLane::DEFAULT;
        drop->CountIce = drop->CountWood = 0;
        drop->DataCell = {{r.Range(0, 3), r.Range(1, 6)}, {r.Range(0, 3), r.Range(1, 6)}};
        const std::string before = Snapshot(grid);
        merge.LaneEat.clear();
        merge.ColorEat.clear();
        merge.QueueCellCheckTest.push_back(drop);
        merge.CheckCellNearTest();
        if (!merge.LaneEat.empty()) ++withClears;
        for (const HistoryData& h : merge.HistoryMoveTest)
            if (h.GetKind() == HistoryData::Kind::Ice || h.GetKind() == HistoryData::Kind::Wood)
                ++withThaws;
        merge.UndoPreview();
        ASSERT_EQ(Snapshot(grid), before) << "round " << round;
    }
    // The boards must have exercised clears and obstacle steps, or the test proves little.
    EXPECT_GT(withClears, 20);
    EXPECT_GT(withThaws, 5);
}

TEST_F(MergeTest, SimilarNeedsOpenCellsWithRunsAndSameTop) {
    Put(2, 2, "05");
    Put(1, 2, "15");  // other colour
    Put(2, 1, "01");
    At(2, 3)->SetIce(1, "01");
    At(3, 2)->SetLock(50, "");
    Put(3, 3, "2301");
    auto similar = merge.GetNearCellSimilar(At(2, 2));
    EXPECT_EQ(similar, (std::vector<CellLane*>{At(2, 1), At(3, 3)}));
}

}  // namespace
}  // namespace hexolo::testing
