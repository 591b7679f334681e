#include "server/tournament/LevelTargets.h"

#include <gtest/gtest.h>

namespace hexolo::server {
namespace {

TEST(LevelTargets, TheLargestTargetIsTheSecondFieldOfTheBestRecord) {
    EXPECT_EQ(LargestLevelTarget("0;100;5;\n1;200;6;2,35\r\n2;150;7\n"), 200);
    EXPECT_EQ(LargestLevelTarget("0;100;5\nnot a record\n3;x;7\n4;-5;7\n5;\n"), 100);
    EXPECT_FALSE(LargestLevelTarget("garbage\n\n"));
}

TEST(LevelTargets, TheCompiledInCatalogueBoundsAReportAtTwiceItsLargestTarget) {
    EXPECT_EQ(LargestLevelTarget(kLevelCatalogue), 525);
    EXPECT_EQ(DefaultMaxScorePerReport(), 1050);
}

}  // namespace
}  // namespace hexolo::server
