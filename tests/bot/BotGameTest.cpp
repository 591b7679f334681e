/*
 * Plays bot games without a scene, first one at a time and then in batches. A BotGame is loaded
 * from the catalogue or from a record and goes on either by its own plans or by placements the
 * test dictates with MoveBotInBot; score, moves and outcome are read from it. RunBatch plays many
 * such games and returns statistics for each level, which must depend on the seed and not on the
 * number of jobs.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/catalogue/LevelHexa.h"
#include "bot/batch/BatchRun.h"
#include "bot/batch/BotGame.h"
#include "tests/bot/BotBoards.h"

namespace hexolo::testing {
namespace {

TEST(BotGame, ALevelPastTheCataloguePlaysTheLastOne) {
    const auto count = static_cast<int32_t>(LevelHexa::ListLevel().size());
    // Both games get seed 3, so that the trays dealt can be compared as well as the boards.
    BotGame last(3);
    BotGame past(3);
    ASSERT_TRUE(last.LoadMap(count - 1));
    ASSERT_TRUE(past.LoadMap(count + 500));
    EXPECT_EQ(past.Level().Board.Describe(), last.Level().Board.Describe());
    EXPECT_EQ(past.TargetScore(), last.TargetScore());
    EXPECT_EQ(past.Level().BottomCell, last.Level().BottomCell);
    // Only the record is taken from the last level; the game keeps the number it was asked for.
    EXPECT_EQ(past.Level().CurrentLevel, count + 500);
}

TEST(BotGame, NoPlanIsALossWithTheScoreAsItStands) {
    BotGame game(1);
    ASSERT_TRUE(game.LoadRecord(300, BotBoards::FullBoard({3, 21})));
    // A score set by hand tells one that is kept from one that is reset to 0 or counted anew.
    game.Level().Board.CurrentScore = 37;
    EXPECT_FALSE(game.PlayPlan());
    EXPECT_EQ(game.Result(), BotGame::Outcome::Lost);
    EXPECT_EQ(game.Score(), 37);
    EXPECT_EQ(game.Moves(), 0);
    EXPECT_EQ(game.Play(), BotGame::Outcome::Lost);  // a finished game stays finished
}

TEST(BotGame, AWinThatFillsTheLastCellIsAWinOnly) {
    // The red one on (0,0) ties (0,1) on runs and receives: ten red clear, both cells keep a
    // run, and no cell is left free.
    BotGame game(1, 1);
    // Cell 1 holds one of colour 2 under nine red, and the target is 10, so the ten cleared tiles
    // just reach it.
    ASSERT_TRUE(game.LoadRecord(300, BotBoards::FullBoard({0}, "1,2109", 10)));
    game.Level().BottomCell = BotBoards::Tray("1101", "22", "33");
    game.MoveBotInBot(0, 0);
    EXPECT_EQ(game.Score(), 10);
    EXPECT_EQ(game.Level().Board.FreeCount(), 0);
    // The target is reached and the last free cell is gone in the same move; the win has to take
    // precedence.
    EXPECT_EQ(game.Result(), BotGame::Outcome::Won);
}

TEST(BotGame, RealMovesBreakIceStepByStepAndOpenLocksAtTheirScore) {
    // (2,2) is ice 2 between (1,2) and (3,2); each clears next to it when a red one lands on it
    // beside a red nine. The lock at (4,4) opens at 10.
    BotGame game(1, 1);
    // A target of 1000 keeps both clears, worth 10 each, from ending the game.
    ASSERT_TRUE(game.LoadRecord(
        300, BotBoards::FullBoard({7, 17}, "2,09;22,09;12,ICE,2,33;24,L,10", 1000)));
    BotLevel& level = game.Level();
    level.BottomCell = BotBoards::Tray("01", "01", "44");
    // Reads the board at each call, so the same lambda shows the state after either move.
    const auto at = [&](int r, int c) { return level.Board.At(static_cast<CellIndex>(r * 5 + c)); };
    game.MoveBotInBot(0, 7);
    EXPECT_EQ(game.Score(), 10);
    EXPECT_EQ(at(2, 2).TypeLane, TypeLane::ICE);
    EXPECT_EQ(at(2, 2).CountIce, 1);
    EXPECT_EQ(at(4, 4).TypeLane, TypeLane::DEFAULT);
    // The total falls only when an ice cell opens. After the first hit the cell's own count is 1
    // and it is still one ice cell.
    EXPECT_EQ(level.Board.CountIce, 1);
    game.MoveBotInBot(1, 17);
    EXPECT_EQ(game.Score(), 20);
    EXPECT_EQ(at(2, 2).TypeLane, TypeLane::DEFAULT);
    EXPECT_EQ(at(2, 2).CountIce, 0);
    EXPECT_EQ(at(2, 2).RunCount, 1);  // the frozen stack stays, and gains nothing
    EXPECT_EQ(level.Board.CountIce, 0);
    EXPECT_EQ(game.Result(), BotGame::Outcome::Playing);
}

TEST(BotGame, EveryCatalogueLevelOfTheBatchLoads) {
    for (int32_t level = 300; level < 500; ++level) {
        // A new game for each level, so one that fails to load cannot affect the next.
        BotGame game(1);
        std::string error;
        EXPECT_TRUE(game.LoadMap(level, &error)) << level << ": " << error;
    }
}

TEST(BotGame, ABadRecordFailsWithAReason) {
    BotGame game(1);
    std::string error;
    // Cell 3 holds one tile of colour 9 while the record declares 5 colours.
    EXPECT_FALSE(game.LoadRecord(300, "10;100;5;3,91", &error));  // colour 9 cannot be dealt for
    EXPECT_NE(error.find("colour 9"), std::string::npos) << error;
    EXPECT_FALSE(game.LoadRecord(300, "999;100;5", &error));
    EXPECT_NE(error.find("no map"), std::string::npos) << error;
}

TEST(BatchRun, SameSeedSameStatisticsWhateverTheJobs) {
    BatchOptions options;
    options.FirstLevel = 300;
    // The last level is included: 300, 301 and 302 give the three entries.
    options.LastLevel = 302;
    options.Games = 3;
    options.Seed = 9;
    options.Jobs = 1;
    const std::vector<LevelStats> one = RunBatch(options);
    options.Jobs = 4;
    const std::vector<LevelStats> four = RunBatch(options);
    ASSERT_EQ(one.size(), 3u);
    ASSERT_EQ(four.size(), 3u);
    for (size_t i = 0; i < one.size(); ++i) {
        EXPECT_EQ(one[i].RecordLine(), four[i].RecordLine());
        EXPECT_EQ(one[i].TotalMoves, four[i].TotalMoves);
        EXPECT_EQ(one[i].Games(), 3);
    }
    options.Seed = 10;
    // Jobs is still 4 here, so the seed is the only difference from the run before.
    const std::vector<LevelStats> other = RunBatch(options);
    bool differs = false;
    // One level with another total is enough, since single levels may agree by chance under two
    // seeds.
    for (size_t i = 0; i < one.size(); ++i)
        differs = differs || one[i].TotalMoves != other[i].TotalMoves;
    EXPECT_TRUE(differs);
}

TEST(BatchRun, WithoutGamesEachLevelStillGetsItsLine) {
    BatchOptions options;
    options.FirstLevel = 300;
    options.LastLevel = 301;
    options.Games = 0;
    const std::vector<LevelStats> stats = RunBatch(options);
    ASSERT_EQ(stats.size(), 2u);
    BotGame game(1);
    ASSERT_TRUE(game.LoadMap(301));
    // With no games the counts and the losing scores are 0, but the target still comes from the
    // level itself.
    EXPECT_EQ(stats[1].RecordLine(), "301\t0\t 0\t0\t0\t" + std::to_string(game.TargetScore()));
}

}  // namespace
}  // namespace hexolo::testing
