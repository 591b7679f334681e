/*
 * Checks the conversions between calendar fields, their text form and a count of seconds, then the
 * two clocks that hand out such fields. A DateTime is filled in the order year, month, day, hour,
 * minute, second, while the text puts the month first. Tables cover accepted and refused text, and
 * the seconds count is tested at fixed points, across leap days and against the C library. The
 * manual clock gives exact results, whereas the system clock can only be checked within a margin.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "engine/platform/WallClock.h"

namespace hexolo {
namespace {

// Each row is checked both ways, so writing and reading must agree. Output is padded to two
// digits, and the year to four, as in 01/01/0001. The last two rows are the first and last moments
// that four-digit years from 1 can express.
TEST(WallClock, FormatsTheStoredForm) {
    struct Case {
        DateTime Time;
        std::string Text;
    };
    const Case cases[] = {
        {{2025, 3, 7, 14, 5, 9}, "03/07/2025 14:05:09"},
        {{2026, 12, 22, 23, 59, 1}, "12/22/2026 23:59:01"},
        {{1, 1, 1, 0, 0, 0}, "01/01/0001 00:00:00"},
        {{9999, 12, 31, 23, 59, 59}, "12/31/9999 23:59:59"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatDateTime(c.Time), c.Text);
        EXPECT_EQ(ParseDateTime(c.Text), c.Time) << c.Text;
    }
}

// Month, day and hour may have a single digit on input, though they are written with two. Minutes
// and seconds keep two digits in all these rows.
TEST(WallClock, ParsesShortFields) {
    struct Case {
        std::string Text;
        DateTime Time;
    };
    const Case cases[] = {
        {"3/7/2025 4:05:09", {2025, 3, 7, 4, 5, 9}},
        {"12/1/2025 0:00:00", {2025, 12, 1, 0, 0, 0}},
        {"02/29/2024 23:59:59", {2024, 2, 29, 23, 59, 59}},
        {"2/29/2000 12:30:00", {2000, 2, 29, 12, 30, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseDateTime(c.Text), c.Time) << c.Text;
}

// The whole text must match: no spaces around it, no signs, no extra digits, a four-digit year,
// two-digit minutes and seconds. Ranges are checked against the real month, so 04/31 fails, as
// does 02/29 in 1900, a century year not divisible by 400. Hour 24 and second 60 are refused too.
TEST(WallClock, RejectsMalformedAndOutOfRangeText) {
    const char* rejected[] = {
        "",
        "garbage",
        "03/07/2025",
        "03/07/2025 14:05",
        "03/07/2025 14:05:09 ",
        " 03/07/2025 14:05:09",
        "03/07/2025 14:05:09 PM",
        "03/07/2025  14:05:09",
        "03-07-2025 14:05:09",
        "03/07/25 14:05:09",
        "03/07/02025 14:05:09",
        "003/07/2025 14:05:09",
        "03/07/2025 014:05:09",
        "03/07/2025 14:5:09",
        "03/07/2025 14:05:9",
        "+3/07/2025 14:05:09",
        "-3/07/2025 14:05:09",
        "00/07/2025 14:05:09",
        "13/07/2025 14:05:09",
        "03/00/2025 14:05:09",
        "03/32/2025 14:05:09",
        "04/31/2025 14:05:09",
        "02/29/2023 14:05:09",
        "02/29/1900 14:05:09",
        "03/07/0000 14:05:09",
        "03/07/2025 24:00:00",
        "03/07/2025 14:60:09",
        "03/07/2025 14:05:60",
    };
    for (const char* text : rejected) EXPECT_EQ(ParseDateTime(text), std::nullopt) << text;
}

TEST(WallClock, SecondsCountFromYearOne) {
    EXPECT_EQ(ToSeconds({1, 1, 1, 0, 0, 0}), 0);
    // One full day of 86400 seconds plus one.
    EXPECT_EQ(ToSeconds({1, 1, 2, 0, 0, 1}), 86401);
    // The Unix epoch lies 719162 days after the start of year 1, and 719162 * 86400 = 62135596800.
    // That is too big for 32 bits.
    EXPECT_EQ(ToSeconds({1970, 1, 1, 0, 0, 0}), 62135596800);
    EXPECT_EQ(FromSeconds(0), (DateTime{1, 1, 1, 0, 0, 0}));
    // Counting back past zero gives year 0, which ParseDateTime refuses as text. The division into
    // days must round down, so that -1 is the last second of the day before.
    EXPECT_EQ(FromSeconds(-1), (DateTime{0, 12, 31, 23, 59, 59}));
}

// One second before and after the end of February and of the year, leap and not.
TEST(WallClock, SecondsStepAcrossLeapDays) {
    struct Case {
        DateTime Before;
        DateTime After;
    };
    const Case cases[] = {
        {{2024, 2, 28, 23, 59, 59}, {2024, 2, 29, 0, 0, 0}},
        {{2024, 2, 29, 23, 59, 59}, {2024, 3, 1, 0, 0, 0}},
        {{2023, 2, 28, 23, 59, 59}, {2023, 3, 1, 0, 0, 0}},
        {{1900, 2, 28, 23, 59, 59}, {1900, 3, 1, 0, 0, 0}},
        {{2000, 2, 28, 23, 59, 59}, {2000, 2, 29, 0, 0, 0}},
        {{2100, 2, 28, 23, 59, 59}, {2100, 3, 1, 0, 0, 0}},
        {{2024, 12, 31, 23, 59, 59}, {2025, 1, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToSeconds(c.After) - ToSeconds(c.Before), 1) << FormatDateTime(c.Before);
        // The step is checked in both directions, as the two conversions could be wrong in
        // different ways.
        EXPECT_EQ(FromSeconds(ToSeconds(c.Before) + 1), c.After) << FormatDateTime(c.Before);
    }
    // Whole years catch a miscount that the single steps might miss: 2024 has 366 days, 2100 only
    // 365.
    EXPECT_EQ(ToSeconds({2025, 1, 1, 0, 0, 0}) - ToSeconds({2024, 1, 1, 0, 0, 0}), 366 * 86400);
    EXPECT_EQ(ToSeconds({2101, 1, 1, 0, 0, 0}) - ToSeconds({2100, 1, 1, 0, 0, 0}), 365 * 86400);
}

// Against the C library's own calendar arithmetic for every day of two centuries.
TEST(WallClock, SecondsAgreeWithTheCLibrary) {
    constexpr int64_t kUnixEpoch = 62135596800;
    // Days count from 1970-01-01: -25567 is 1900-01-01, and the end, 47482, is 2100-01-01, which
    // is left out. The range includes negative times.
    for (int64_t day = -25567; day < 47482; ++day) {
        // 3723 seconds is 01:02:03, so hour, minute and second all differ and a swap would be
        // noticed.
        const std::time_t unix = day * 86400 + 3723;
        std::tm utc{};
        gmtime_r(&unix, &utc);
        // The C library counts years from 1900 and months from 0.
        const DateTime expected{utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                                utc.tm_hour,        utc.tm_min,     utc.tm_sec};
        // ASSERT stops at the first bad day; otherwise one error could be reported for each of
        // 73049 days.
        ASSERT_EQ(FromSeconds(unix + kUnixEpoch), expected) << unix;
        ASSERT_EQ(ToSeconds(expected), unix + kUnixEpoch) << FormatDateTime(expected);
    }
}

TEST(WallClock, ManualClockMovesOnlyWhenTold) {
    ManualWallClock clock({2025, 3, 7, 14, 5, 9});
    EXPECT_EQ(clock.Now(), (DateTime{2025, 3, 7, 14, 5, 9}));
    clock.AdvanceSeconds(30 * 60);
    EXPECT_EQ(clock.Now(), (DateTime{2025, 3, 7, 14, 35, 9}));
    // 25 days after 7 March is 1 April, since March has 31 days. The time of day must not change.
    clock.AdvanceSeconds(24 * 3600 * 25);
    EXPECT_EQ(clock.Now(), (DateTime{2025, 4, 1, 14, 35, 9}));
    // A negative amount moves the clock back, here by exactly the sum of both advances.
    clock.AdvanceSeconds(-(24 * 3600 * 25 + 30 * 60));
    EXPECT_EQ(clock.Now(), (DateTime{2025, 3, 7, 14, 5, 9}));
    clock.Set({2024, 2, 29, 0, 0, 0});
    EXPECT_EQ(clock.Now(), (DateTime{2024, 2, 29, 0, 0, 0}));
}

TEST(WallClock, SystemClockGivesLocalTime) {
    // Read before the clock under test, so the difference cannot be negative while time runs
    // forward. The 2 seconds allow for a tick or a short pause between the two readings.
    const std::time_t before = std::time(nullptr);
    const DateTime now = SystemWallClock().Now();
    std::tm local{};
    localtime_r(&before, &local);
    const DateTime expected{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                            local.tm_hour,        local.tm_min,     local.tm_sec};
    EXPECT_TRUE(IsValidDateTime(now));
    EXPECT_LE(ToSeconds(now) - ToSeconds(expected), 2);
    EXPECT_GE(ToSeconds(now) - ToSeconds(expected), 0);
}

}  // namespace
}  // namespace hexolo
