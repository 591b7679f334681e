/*
 * Checks how tray stacks are drawn at random with a bias from the board. MakeTables turns the
 * board, the placement count, the lose streak and the level's colours into weight tables, and
 * DrawStack spends random numbers on them to build one stack. Tests compare the tables exactly, or
 * draw many stacks from a fixed seed and compare shares within a tolerance; some overwrite table
 * entries first to isolate one rule. The last test replays the draws one by one and so pins their
 * order.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

#include "board/CellLane.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "play/tray/TrayGenerator.h"
#include "tests/support/WorldFixture.h"

namespace hexolo::testing {
namespace {

constexpr int kDraws = 20000;
constexpr double kTolerance = 0.015;  // about four standard deviations at kDraws

// A board of bare cells (data only), one row, with the given stacks and states.
class TrayBoard : public WorldFixture {
  protected:
    CellLane* Add(std::vector<DataHexa> runs, TypeLane type = TypeLane::DEFAULT) {
        CellLane* cell = world().CreateObject("Cell")->AddComponent<CellLane>();
        cell->DataCell = std::move(runs);
        cell->TypeLane = type;
        // The row is made on first use, which lets a test clear the board and fill it again.
        if (board.empty()) board.emplace_back();
        board[0].push_back(cell);
        return cell;
    }
    // Share of each value in `samples`.
    static std::map<int, double> Shares(const std::vector<int>& samples) {
        // Only values that occur get an entry, so the map's size counts distinct values and at()
        // throws for one never drawn.
        std::map<int, double> shares;
        for (int s : samples) shares[s] += 1.0 / static_cast<double>(samples.size());
        return shares;
    }

    CellGrid board;
    // gtest builds a new fixture for each test, so each one starts from this seed and repeats its
    // draws exactly.
    Random draws{2024};
};

TEST(TrayGeneratorColourLimit, GrowsWithPlacementsAndStretchesWithLoseStreak) {
    struct Case {
        int countMove, loseStreak, limit;
    };
    // The cases fit 4 + CountMove / step, capped at 8, where step is 6 plus the lose streak and
    // the streak counts for at most 6. With a streak of 6 the step is 12: 47 / 12 = 3 gives 7 and
    // 48 / 12 = 4 gives 8. A streak of 10 still gives 5 at 12 placements, which a step of 16 would
    // not.
    const Case cases[] = {{0, 0, 4},  {5, 0, 4},  {6, 0, 5},   {11, 0, 5}, {12, 0, 6},
                          {18, 0, 7}, {24, 0, 8}, {500, 0, 8}, {11, 6, 4}, {12, 6, 5},
                          {47, 6, 7}, {48, 6, 8}, {12, 10, 5}, {7, 1, 5},  {6, 1, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(TrayGenerator::ColourLimit(c.countMove, c.loseStreak), c.limit)
            << "CountMove " << c.countMove << ", lose streak " << c.loseStreak;
}

TEST_F(TrayBoard, EmptyBoardWithThreeColoursWeighsThemEqually) {
    Add({});
    // With no runs on the board each of the three colours weighs 1; W holds the running sums and T
    // the total. The colour limit is 4 before any placement, but the level's three colours cap it.
    const auto t = TrayGenerator::MakeTables(board, 0, 0, 3, 9);
    EXPECT_EQ(t.W, (std::array<int32_t, 9>{1, 2, 3, 3, 3, 3, 3, 3, 3}));
    EXPECT_EQ(t.T, 3);
    EXPECT_EQ(t.LowerColourCount, 3);

    // Two-run stacks: the bottom run is a lower run (never discarded), the top one weighted.
    auto two = t;
    two.RunCount = {0, 1, 0};
    std::vector<int> lower, top;
    for (int i = 0; i < kDraws; ++i) {
        const auto stack = TrayGenerator::DrawStack(two, draws);
        lower.push_back(stack.front().ColorId);
        // A top run that draws the colour below it is discarded, about one time in three here, and
        // leaves a single run. By symmetry the tops that remain are still evenly spread.
        if (stack.size() == 2) top.push_back(stack.back().ColorId);
    }
    for (const auto* samples : {&lower, &top}) {
        const auto shares = Shares(*samples);
        ASSERT_EQ(shares.size(), 3u);
        for (const auto& [colour, share] : shares) EXPECT_NEAR(share, 1.0 / 3, kTolerance);
    }
}

TEST_F(TrayBoard, TopRunFollowsTheBoardsTopColours) {
    Add({DataHexa(0, 3), DataHexa(2, 5)});
    Add({DataHexa(0, 1)});
    Add({});
    const auto t = TrayGenerator::MakeTables(board, 0, 0, 4, 9);
    EXPECT_EQ(t.T, 10);
    // Each of the four colours starts at 1 and gains the length of the board's top runs in it:
    // colour 0 gets 1 + 1 and colour 2 gets 1 + 5. The three buried tiles of colour 0 add nothing.
    // Weights 2, 1, 6, 1 sum up to 2, 3, 9, 10.
    EXPECT_EQ(t.W, (std::array<int32_t, 9>{2, 3, 9, 10, 10, 10, 10, 10, 10}));

    auto single = t;
    single.RunCount = {1, 0, 0};  // a one-run stack is its top run, drawn from the weights
    std::vector<int> top;
    for (int i = 0; i < kDraws; ++i)
        top.push_back(TrayGenerator::DrawStack(single, draws)[0].ColorId);
    const auto shares = Shares(top);
    EXPECT_NEAR(shares.at(0), 0.2, kTolerance);
    EXPECT_NEAR(shares.at(1), 0.1, kTolerance);
    EXPECT_NEAR(shares.at(2), 0.6, kTolerance);
    EXPECT_NEAR(shares.at(3), 0.1, kTolerance);
    EXPECT_EQ(shares.size(), 4u);
}

TEST_F(TrayBoard, ObstacleCellsCountWhenTheyHoldRuns) {
    Add({DataHexa(5, 3)}, TypeLane::ICE);
    Add({}, TypeLane::LOCK);
    const auto t = TrayGenerator::MakeTables(board, 0, 0, 8, 9);
    EXPECT_EQ(t.T, 4 + 3);
    EXPECT_EQ(t.W[5] - t.W[4], 3);  // colour 5 is above the limit of 4: only the board's weight
}

TEST_F(TrayBoard, LowerRunsStayBelowTheColourLimit) {
    Add({});
    // Limits of 5 and 6 give highest ids of 4 and 5, as ids start at 0. Equality below shows that
    // the highest id is reached and not passed.
    for (const auto& [countMove, highest] : {std::pair{11, 4}, std::pair{12, 5}}) {
        auto t = TrayGenerator::MakeTables(board, countMove, 0, 6, 9);
        t.RunCount = {0, 0, 1};
        int seen = 0;
        for (int i = 0; i < kDraws; ++i)
            for (const DataHexa& run : TrayGenerator::DrawStack(t, draws))
                seen = std::max(seen, run.ColorId);
        EXPECT_EQ(seen, highest) << "CountMove " << countMove;
    }
}

TEST_F(TrayBoard, CrowdedBoardFavoursTwoRunsAndMiddleLengths) {
    struct Case {
        int occupied, empty;
        std::array<int32_t, 3> runCount;
        std::array<int32_t, 4> runLength;
    };
    const Case cases[] = {
        {2, 3, {20, 90, 10}, {20, 40, 40, 20}},  // more run-less cells than cells with runs
        {3, 3, {20, 70, 10}, {20, 30, 30, 20}},  // a tie is not crowded
    };
    for (const Case& c : cases) {
        board.clear();
        for (int i = 0; i < c.occupied; ++i) Add({DataHexa(0, 1)});
        // One run-less cell is a watch cell, and in the first case it has to count as empty:
        // without it, 2 against 2 would be a tie.
        for (int i = 0; i < c.empty; ++i) Add({}, i == 0 ? TypeLane::WATCH : TypeLane::DEFAULT);
        const auto t = TrayGenerator::MakeTables(board, 0, 0, 8, 9);
        EXPECT_EQ(t.RunCount, c.runCount);
        EXPECT_EQ(t.RunLength, c.runLength);

        // Discards depend on colours only, so kept runs keep the length weights.
        std::vector<int> lengths;
        for (int i = 0; i < kDraws; ++i)
            for (const DataHexa& run : TrayGenerator::DrawStack(t, draws))
                lengths.push_back(run.CountColor);
        const auto shares = Shares(lengths);
        const double total = c.runLength[0] + c.runLength[1] + c.runLength[2] + c.runLength[3];
        for (int len = 1; len <= 4; ++len)
            EXPECT_NEAR(shares.at(len), c.runLength[len - 1] / total, kTolerance) << len;
    }
}

TEST_F(TrayBoard, StacksNeverRepeatAColourAcrossNeighbouringRuns) {
    Add({DataHexa(1, 4)});
    Add({});
    Add({});
    const auto t = TrayGenerator::MakeTables(board, 30, 0, 9, 9);
    std::array<int, 4> runCounts{};
    for (int i = 0; i < kDraws; ++i) {
        const auto stack = TrayGenerator::DrawStack(t, draws);
        ASSERT_GE(stack.size(), 1u);
        ASSERT_LE(stack.size(), 3u);
        // The asserts above keep this index within the array.
        ++runCounts[stack.size()];
        for (size_t k = 0; k < stack.size(); ++k) {
            EXPECT_GE(stack[k].CountColor, 1);
            EXPECT_LE(stack[k].CountColor, 4);
            if (k > 0) {
                EXPECT_NE(stack[k].ColorId, stack[k - 1].ColorId);
            }
        }
    }
    EXPECT_GT(runCounts[1], 0);
    EXPECT_GT(runCounts[2], runCounts[3]);
}

TEST_F(TrayBoard, RepeatedLowerColourMakesTheNextRunTheWeightedTop) {
    // Three runs drawn, the lower runs all colour 0: the second repeats the first and is
    // discarded, so the stack has two runs and its top comes from the board weights.
    TrayGenerator::Tables t;
    // Colour 0 has no width in W, so the top cannot repeat the run below it. Of the draws 0 to 3,
    // three fall to colour 1 and one to colour 2.
    t.W = {0, 3, 4, 4, 4, 4, 4, 4, 4};
    t.T = 4;
    t.LowerColourCount = 1;
    t.RunCount = {0, 0, 1};
    std::vector<int> top;
    for (int i = 0; i < kDraws; ++i) {
        const auto stack = TrayGenerator::DrawStack(t, draws);
        ASSERT_EQ(stack.size(), 2u);
        EXPECT_EQ(stack[0].ColorId, 0);
        top.push_back(stack[1].ColorId);
    }
    const auto shares = Shares(top);
    EXPECT_NEAR(shares.at(1), 0.75, kTolerance);
    EXPECT_NEAR(shares.at(2), 0.25, kTolerance);
}

TEST_F(TrayBoard, OneColourLevelDealsSingleRuns) {
    // Every second run repeats the first colour and is discarded.
    Add({});
    const auto t = TrayGenerator::MakeTables(board, 0, 0, 1, 9);
    for (int i = 0; i < 200; ++i) {
        const auto stack = TrayGenerator::DrawStack(t, draws);
        ASSERT_EQ(stack.size(), 1u);
        EXPECT_EQ(stack[0].ColorId, 0);
    }
}

TEST_F(TrayBoard, DrawsComeInTheDocumentedOrder) {
    Add({DataHexa(2, 3)});
    const auto t = TrayGenerator::MakeTables(board, 0, 0, 5, 9);
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        // Two generators with one seed give the same numbers, so a draw added, dropped or swapped
        // in DrawStack shows up as a different stack.
        Random dealt(seed), replay(seed);
        const auto stack = TrayGenerator::DrawStack(t, dealt);
        // Runs: r; then per position d, the lower colour (lower runs only), e.
        const int r = replay.Range(0, 100);
        // The only cell holds a run, so the weights are 20, 70 and 10, with running sums 20, 90
        // and 100.
        int n = r < 20 ? 1 : r < 90 ? 2 : 3;
        std::vector<DataHexa> expected;
        while (static_cast<int>(expected.size()) < n) {
            // d is drawn for lower runs too, where nothing reads it; leaving it out would shift
            // the later draws.
            const int d = replay.Range(0, t.T);
            const bool isTop = static_cast<int>(expected.size()) == n - 1;
            int colour = 0;
            // W begins 1, 2, 6, 7 here: d = 5 passes 1 and 2 and stops at 6, which is colour 2.
            if (isTop)
                while (d >= t.W[colour]) ++colour;
            else
                colour = replay.Range(0, t.LowerColourCount);
            const int e = replay.Range(0, 100);
            const int length = e < 20 ? 1 : e < 50 ? 2 : e < 80 ? 3 : 4;
            // A repeat lowers the target instead of drawing again, so the loop ends. With n = 3
            // and a repeated second run, n becomes 2 and the next run is already the top one.
            if (!expected.empty() && expected.back().ColorId == colour)
                --n;
            else
                expected.emplace_back(colour, length);
        }
        EXPECT_EQ(stack, expected) << "seed " << seed;
    }
}

}  // namespace
}  // namespace hexolo::testing
