#include "server/tournament/SeasonSchedule.h"

#include <gtest/gtest.h>

namespace hexolo::server {
namespace {

TEST(SeasonSchedule, TheFirstSeasonComesFromTheFirstStart) {
    const SeasonSchedule schedule(SeasonSettings{1000, 100});
    EXPECT_EQ(schedule.At(std::nullopt, 999).Id, -1);
    EXPECT_EQ(schedule.At(std::nullopt, 1000), (SeasonRecord{0, 1000, 1100}));
    EXPECT_EQ(schedule.At(std::nullopt, 1250), (SeasonRecord{2, 1200, 1300}));
}

TEST(SeasonSchedule, LaterSeasonsFollowTheStoredOneWithoutGaps) {
    const SeasonSchedule schedule(SeasonSettings{0, 100});
    const SeasonRecord stored{7, 5000, 5060};
    EXPECT_EQ(schedule.At(stored, 5059), stored);
    EXPECT_EQ(schedule.At(stored, 4990), stored);  // not begun by a clock that is behind
    EXPECT_EQ(schedule.At(stored, 5060), (SeasonRecord{8, 5060, 5160}));
    EXPECT_EQ(schedule.At(stored, 5365), (SeasonRecord{11, 5360, 5460}));
}

}  // namespace
}  // namespace hexolo::server
