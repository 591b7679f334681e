#include "server/tournament/SeasonSchedule.h"

#include <gtest/gtest.h>

namespace hexolo::server {
namespace {

TEST(SeasonSchedule, SeasonsFollowEachOtherFromTheFirstStart) {
    const SeasonSchedule schedule(SeasonSettings{1000, 100});
    EXPECT_EQ(schedule.At(999).Id, -1);
    EXPECT_EQ(schedule.At(1000).Id, 0);
    EXPECT_EQ(schedule.At(1000).SecondsLeft, 100);
    EXPECT_EQ(schedule.At(1099).Id, 0);
    EXPECT_EQ(schedule.At(1099).SecondsLeft, 1);
    EXPECT_EQ(schedule.At(1100).Id, 1);
    EXPECT_EQ(schedule.At(1100).SecondsLeft, 100);
}

}  // namespace
}  // namespace hexolo::server
