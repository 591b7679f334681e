#include <gtest/gtest.h>

#include <string>

#include "bot/ParallelPlanSearch.h"
#include "bot/PlanSearch.h"
#include "bot/reference/ReferencePlanner.h"
#include "tests/bot/BotBoards.h"

namespace hexolo::testing {
namespace {

TEST(PlanSearch, TwoFreeCellsGiveNoPlan) {
    BotLevel level = BotBoards::Load(BotBoards::FullBoard({6, 18}));
    PlanSearch search;
    const PlanResult& result = search.FindMoveBot(level.Board, BotBoards::Tray("11", "22", "33"));
    EXPECT_TRUE(result.Plans.empty());
    EXPECT_EQ(result.MaxFree, -1);
    // The first and second placements were still tried.
    EXPECT_GT(result.Placements, 0u);
}

// Only two cells are free, but the first placement clears and frees its own cell and the one it
// merged with: the later placements may use them.
TEST(PlanSearch, AClearingPlacementFreesItsCellForTheNextOnes) {
    BotLevel level = BotBoards::Load(BotBoards::FullBoard({0, 24}, "1,07"));
    level.Board.AlgorithmType = 1;
    PlanSearch search;
    const PlanResult& result = search.FindMoveBot(level.Board, BotBoards::Tray("03", "11", "22"));
    ASSERT_FALSE(result.Plans.empty());
    EXPECT_EQ(result.MaxFree, 1);
    bool reusesTheCell = false;
    for (const BotPlan& plan : result.Plans) {
        // The red three always goes onto (0,0), next to the red seven.
        int at = -1;
        for (int s = 0; s < 3; ++s)
            if (plan.Slots[s] == 0) at = plan.Cells[s];
        EXPECT_EQ(at, 0);
        reusesTheCell = reusesTheCell || (plan.Slots[0] == 0 && plan.Cells[1] == 0);
    }
    EXPECT_TRUE(reusesTheCell);
}

// Two plans that both leave 5 free cells, worth 3 and 7: the second is kept; a plan leaving
// more free cells beats any value; equal plans are all kept, in the order found.
TEST(PlanSearch, ChoiceRuleMostFreeThenValueThenAllTies) {
    PlanResult r;
    BotPlan a, b, c, d;
    a.Cells = {1, 2, 3};
    b.Cells = {4, 5, 6};
    c.Cells = {7, 8, 9};
    d.Cells = {10, 11, 12};
    r.Consider(5, 3, a);
    r.Consider(5, 7, b);
    EXPECT_EQ(r.Plans, std::vector<BotPlan>{b});
    r.Consider(5, 7, c);
    r.Consider(5, 6, d);
    EXPECT_EQ(r.Plans, (std::vector<BotPlan>{b, c}));
    r.Consider(6, 0, d);
    EXPECT_EQ(r.Plans, std::vector<BotPlan>{d});
    EXPECT_EQ(r.MaxFree, 6);
    EXPECT_EQ(r.MaxValueCase, 0);
}

TEST(PlanSearch, LeavesTheBoardAsItFoundIt) {
    Random rng(7);
    for (int round = 0; round < 20; ++round) {
        BotLevel level = BotBoards::Load(BotBoards::RandomRecord(rng));
        level.Board.AlgorithmType = round % 2;
        const std::string before = level.Board.Describe();
        const int32_t score = level.Board.CurrentScore;
        PlanSearch search;
        search.FindMoveBot(level.Board, BotBoards::RandomTray(rng));
        EXPECT_EQ(level.Board.Describe(), before);
        EXPECT_EQ(level.Board.CurrentScore, score);
        EXPECT_EQ(level.Board.JournalSize(), 0u);
    }
}

// The real search and the plain one on copied boards find the same plans, in the same order,
// on seeded random boards under both receiving rules, with used tray slots now and then.
TEST(PlanSearch, FindsTheSamePlansAsTheReference) {
    Random rng(2024);
    for (int round = 0; round < 24; ++round) {
        const std::string record = BotBoards::RandomRecord(rng, 55);
        BotLevel level = BotBoards::Load(record);
        level.Board.AlgorithmType = round % 2;
        level.Board.CurrentScore = rng.Range(0, 30);
        const BotTray tray = BotBoards::RandomTray(rng, true);
        PlanSearch search;
        const PlanResult& result = search.FindMoveBot(level.Board, tray);
        const PlanResult reference = ReferencePlanner::FindMoveBot(level.Board, tray);
        SCOPED_TRACE(record);
        EXPECT_EQ(result.MaxFree, reference.MaxFree);
        EXPECT_EQ(result.MaxValueCase, reference.MaxValueCase);
        EXPECT_EQ(result.Placements, reference.Placements);
        EXPECT_TRUE(result.Plans == reference.Plans);
    }
}

// Spread over threads, the search finds the same plans in the same order, whatever the number of
// threads, and leaves the board as it found it.
TEST(PlanSearch, ThreadsFindTheSamePlans) {
    Random rng(77);
    for (int round = 0; round < 8; ++round) {
        BotLevel level = BotBoards::Load(BotBoards::RandomRecord(rng, 85));
        level.Board.AlgorithmType = round % 2;
        const BotTray tray = BotBoards::RandomTray(rng);
        PlanSearch one;
        const PlanResult expected = one.FindMoveBot(level.Board, tray);
        const std::string before = level.Board.Describe();
        for (int jobs : {2, 3, 5}) {
            ParallelPlanSearch many(jobs);
            const PlanResult& found = many.FindMoveBot(level.Board, tray);
            EXPECT_EQ(found.Plans, expected.Plans) << jobs;
            EXPECT_EQ(found.MaxFree, expected.MaxFree);
            EXPECT_EQ(found.MaxValueCase, expected.MaxValueCase);
            EXPECT_EQ(found.Placements, expected.Placements);
            EXPECT_EQ(level.Board.Describe(), before);
        }
    }
}

}  // namespace
}  // namespace hexolo::testing
