/*
 * Checks the statistics of a batch and the ways they leave the program: the tab-separated line,
 * the CSV table and the SVG plot, then the command line that sets a batch up. AddGame collects
 * games into a LevelStats, from which the means, the win-rate interval and the outputs are
 * derived. A level that failed to load passes through the same outputs carrying its reason instead
 * of figures. The expected strings are compared exactly, so a change of separator or number format
 * shows up here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bot/batch/BatchCommandLine.h"
#include "bot/batch/LevelStats.h"
#include "bot/batch/StatsCsv.h"
#include "bot/batch/WinRatePlot.h"

namespace hexolo::testing {
namespace {

// Ten games with round results: the losing scores average (40 + 50 + 60) / 3 = 50 and the moves (7
// * 30 + 3 * 20) / 10 = 27.
LevelStats SevenWonThreeLost() {
    LevelStats s;
    s.Level = 312;
    s.TargetScore = 250;
    for (int i = 0; i < 7; ++i) s.AddGame(true, 260, 30);
    for (int score : {40, 50, 60}) s.AddGame(false, score, 20);
    return s;
}

TEST(LevelStats, SevenWinsThreeLossesLine) {
    // Separated as the line has always been: tab, tab and space before the losses, tabs after.
    EXPECT_EQ(SevenWonThreeLost().RecordLine(), "312\t7\t 3\t50\t60\t250");
}

TEST(LevelStats, MeansAndInterval) {
    const LevelStats s = SevenWonThreeLost();
    // The seven winning scores of 260 do not enter this mean.
    EXPECT_DOUBLE_EQ(s.MeanScoreLose(), 50.0);
    EXPECT_DOUBLE_EQ(s.MeanMoves(), 27.0);
    const LevelStats::Interval ci = s.WinRateInterval();
    // Wilson's 95 % interval for 7 of 10.
    EXPECT_NEAR(ci.Low, 0.3968, 1e-4);
    EXPECT_NEAR(ci.High, 0.8922, 1e-4);
}

TEST(LevelStats, NoLossWritesZeroAndAFractionIsExact) {
    LevelStats won;
    won.Level = 300;
    won.TargetScore = 100;
    won.AddGame(true, 120, 10);
    // With no lost game there is nothing to divide by, and the losing scores are written as 0.
    EXPECT_EQ(won.RecordLine(), "300\t1\t 0\t0\t0\t100");
    LevelStats odd;
    odd.Level = 301;
    for (int score : {40, 50, 50}) odd.AddGame(false, score, 5);
    // 140 / 3 in single precision, hence the final 8. Whole values such as 50 get no decimals, and
    // the last 0 is the target, which was not set.
    EXPECT_EQ(odd.RecordLine(), "301\t0\t 3\t46.666668\t50\t0");
}

TEST(LevelStats, FailedLevelIsWrittenAsFailed) {
    LevelStats s;
    s.Level = 305;
    s.Failed = true;
    s.Error = "no map 99";
    EXPECT_EQ(s.RecordLine(), "305\tfailed\tno map 99");
    const std::string csv = StatsCsv({s, SevenWonThreeLost()});
    // The newline in front pins the match to the start of a row. A failed row keeps all the
    // columns, with the figures blank and the quoted reason in the last one.
    EXPECT_NE(csv.find("\n305,failed,,,,,,,,,,,\"no map 99\"\n"), std::string::npos) << csv;
    // Here the reason column is empty, so the row ends with a comma. Unlike the tab-separated
    // line, the table writes a fixed number of decimals.
    EXPECT_NE(csv.find("\n312,ok,7,3,10,50.00,60,250,27.00,0.7000,0.3968,0.8922,\n"),
              std::string::npos)
        << csv;
}

TEST(WinRatePlot, OneBarPerLevelPlayedAndACrossPerFailure) {
    LevelStats failed;
    failed.Level = 313;
    failed.Failed = true;
    LevelStats empty;  // no game played: nothing to plot
    empty.Level = 314;
    // The title holds angle brackets on purpose: unescaped, they would break the SVG markup.
    const std::string svg =
        WinRatePlotSvg({SevenWonThreeLost(), failed, empty}, "Win rate <by> level");
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    EXPECT_NE(svg.find("Win rate &lt;by&gt; level"), std::string::npos);
    size_t bars = 0;
    for (size_t at = svg.find("class=\"rate\""); at != std::string::npos;
         at = svg.find("class=\"rate\"", at + 1))
        ++bars;
    // Three levels go in and one bar comes out: 313 gets a mark of another class and 314 adds no
    // bar.
    EXPECT_EQ(bars, 1u);
    EXPECT_NE(svg.find("class=\"failed\""), std::string::npos);
    EXPECT_NE(svg.find("level 312: 7/10 won"), std::string::npos);
}

TEST(BatchCommandLine, FlagsAndDefaults) {
    std::string error;
    // The 8 is the number of jobs used when no flag gives one; "--jobs 3" overrides it here, and
    // the empty command line below falls back to it.
    const auto line = ParseBatchCommandLine({"--levels", "310-320", "--games", "5", "--seed", "42",
                                             "--jobs", "3", "--out", "runs/stats.txt"},
                                            8, &error);
    ASSERT_TRUE(line.has_value()) << error;
    EXPECT_EQ(line->Batch.FirstLevel, 310);
    EXPECT_EQ(line->Batch.LastLevel, 320);
    EXPECT_EQ(line->Batch.Games, 5);
    EXPECT_EQ(line->Batch.Seed, 42u);
    EXPECT_EQ(line->Batch.Jobs, 3);
    // Neither path was given, so both follow --out with its extension replaced.
    EXPECT_EQ(line->Csv, "runs/stats.csv");
    EXPECT_EQ(line->Plot, "runs/stats.svg");
    const auto defaults = ParseBatchCommandLine({}, 8, &error);
    ASSERT_TRUE(defaults.has_value());
    EXPECT_EQ(defaults->Batch.FirstLevel, 300);
    EXPECT_EQ(defaults->Batch.LastLevel, 499);
    EXPECT_EQ(defaults->Batch.Jobs, 8);
    EXPECT_EQ(defaults->Out, "data.txt");
}

TEST(BatchCommandLine, BadFlagsAreRefusedWithAReason) {
    // Covers a reversed range, values that are not numbers or lie out of range, an unknown rule, a
    // flag without its value, an unknown flag, and two outputs naming one file, where one would
    // overwrite the other.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--levels", "320-310"},
                                               {"--levels", "a-b"},
                                               {"--games", "-1"},
                                               {"--jobs", "0"},
                                               {"--seed", "x"},
                                               {"--rule", "fast"},
                                               {"--out"},
                                               {"--out", "a.csv", "--csv", "a.csv"},
                                               {"--frobnicate", "1"}}) {
        // Declared inside the loop, so a reason left by an earlier case cannot satisfy the check
        // for this one.
        std::string error;
        EXPECT_FALSE(ParseBatchCommandLine(args, 4, &error).has_value()) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

}  // namespace
}  // namespace hexolo::testing
