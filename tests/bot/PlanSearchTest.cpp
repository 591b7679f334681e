#include <gtest/gtest.h>

#include <string>

#include "bot/PlanSearch.h"
#include "bot/reference/ReferencePlanner.h"
#include "tests/bot/BotBoards.h"

namespace hexolo::testing {
namespace {

// Map 10 is a full 5 x 5 board: cell index = row * 5 + column.
constexpr const char* kFull = "10;500;5";

// Every cell of the full map filled except the ones named, each with a stack of its own colour
// pattern that nothing around it shares.
std::string FullExcept(std::initializer_list<int> free, const std::string& more = "") {
    std::string record = kFull;
    for (int h = 0; h < 25; ++h) {
        if (std::find(free.begin(), free.end(), h) != free.end()) continue;
        if (more.find(";" + std::to_string(h) + ",") != std::string::npos) continue;
        record += ";" + std::to_string(h) + ",W";
    }
    return record + more;
}

TEST(PlanSearch, TwoFreeCellsGiveNoPlan) {
    BotLevel level = BotBoards::Load(FullExcept({6, 18}));
    PlanSearch search;
    const PlanResult& result = search.FindMoveBot(level.Board, BotBoards::Tray("11", "22", "33"));
    EXPECT_TRUE(result.Plans.empty());
    EXPECT_EQ(result.MaxFree, -1);
    // The first and second placements were still tried.
    EXPECT_GT(result.Placements, 0u);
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

}  // namespace
}  // namespace hexolo::testing
