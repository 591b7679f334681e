/*
 * Converts between calendar fields, a count of seconds and the stored text, and supplies the
 * system and manual clocks. The arithmetic goes through a day number: ToSeconds and FromSeconds
 * split off the time of day and leave the date to a pair of inverse helpers. Those work in
 * 400-year eras of 146097 days, after which the Gregorian leap pattern repeats. Parsing checks the
 * ranges itself, while ToSeconds relies on its caller for a valid date.
 */
#include "engine/platform/WallClock.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace hexolo {
namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Rounds toward minus infinity where plain division truncates toward zero: -1 / 86400 gives -1
// here, not 0, so remainders taken from it stay non-negative.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 0001-01-01, counting years from March so the leap day falls at the end of a year.
int64_t DaysFromCivil(int64_t year, int month, int day) {
    // January and February count as months 10 and 11 of the previous March-based year.
    year -= month <= 2;
    const int64_t era = FloorDiv(year, 400);
    const int64_t yearOfEra = year - era * 400;
    // The integer formula gives the days before each month counted from March: 0 for March, 31 for
    // April, 61 for May. For 0001-01-01 it yields 306, which the final subtraction turns into day
    // 0.
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 306 = days from 0000-03-01 to 0001-01-01.
    return era * 146097 + dayOfEra - 306;
}

void CivilFromDays(int64_t days, DateTime& out) {
    days += 306;
    const int64_t era = FloorDiv(days, 146097);
    const int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days before dividing by 365. Day 1460 of an era is a 29 February: 1460 -
    // 1 = 1459 gives year 3, where a bare division would give 4.
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverts the month formula: day 31 gives (155 + 2) / 153 = 1, which is April, and the day
    // comes out as 31 - 31 + 1 = 1.
    const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    out.Day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    out.Month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    // Needs out.Month already set, since January and February move on to the next civil year.
    out.Year = static_cast<int>(yearOfEra + era * 400 + (out.Month <= 2));
}

// Reads minDigits..maxDigits decimal digits; no sign, no spaces.
bool ReadNumber(std::string_view text, size_t& pos, int minDigits, int maxDigits, int& value) {
    int digits = 0;
    value = 0;
    // The digit limit also keeps value far from overflow; callers ask for four digits at most.
    while (pos < text.size() && digits < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    return digits >= minDigits;
}

bool ReadChar(std::string_view text, size_t& pos, char expected) {
    if (pos >= text.size() || text[pos] != expected) return false;
    ++pos;
    return true;
}

}  // namespace

// The month is checked before DaysInMonth uses it as an array index.
bool IsValidDateTime(const DateTime& t) {
    return t.Year >= 1 && t.Year <= 9999 && t.Month >= 1 && t.Month <= 12 && t.Day >= 1 &&
           t.Day <= DaysInMonth(t.Year, t.Month) && t.Hour >= 0 && t.Hour <= 23 && t.Minute >= 0 &&
           t.Minute <= 59 && t.Second >= 0 && t.Second <= 59;
}

int64_t ToSeconds(const DateTime& t) {
    // The 64-bit day count makes the whole sum 64-bit; later years exceed 32 bits of seconds.
    return DaysFromCivil(t.Year, t.Month, t.Day) * kSecondsPerDay + t.Hour * 3600 + t.Minute * 60 +
           t.Second;
}

DateTime FromSeconds(int64_t seconds) {
    // Flooring keeps the second of the day in 0..86399: -1 becomes day -1 at 23:59:59.
    const int64_t days = FloorDiv(seconds, kSecondsPerDay);
    const int64_t secondOfDay = seconds - days * kSecondsPerDay;
    DateTime result;
    CivilFromDays(days, result);
    result.Hour = static_cast<int>(secondOfDay / 3600);
    result.Minute = static_cast<int>(secondOfDay / 60 % 60);
    result.Second = static_cast<int>(secondOfDay % 60);
    return result;
}

std::string FormatDateTime(const DateTime& t) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", t.Month, t.Day, t.Year,
                  t.Hour, t.Minute, t.Second);
    return buffer;
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
    DateTime t;
    size_t pos = 0;
    // Stops at the first piece that does not fit, so "3/7/25 9:05:09" fails at the four-digit
    // year.
    const bool read = ReadNumber(text, pos, 1, 2, t.Month) && ReadChar(text, pos, '/') &&
                      ReadNumber(text, pos, 1, 2, t.Day) && ReadChar(text, pos, '/') &&
                      ReadNumber(text, pos, 4, 4, t.Year) && ReadChar(text, pos, ' ') &&
                      ReadNumber(text, pos, 1, 2, t.Hour) && ReadChar(text, pos, ':') &&
                      ReadNumber(text, pos, 2, 2, t.Minute) && ReadChar(text, pos, ':') &&
                      ReadNumber(text, pos, 2, 2, t.Second);
    // The position test refuses trailing text; the validity test refuses dates such as 02/30/2025.
    if (!read || pos != text.size() || !IsValidDateTime(t)) return std::nullopt;
    return t;
}

void ManualWallClock::AdvanceSeconds(int64_t seconds) {
    // Going through seconds carries over minutes, days, months and leap years in one step.
    now_ = FromSeconds(std::min(ToSeconds(now_) + seconds, ToSeconds(Latest)));
}

DateTime SystemWallClock::Now() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the local buffer rather than static storage; years count from 1900 and months from 0,
    // hence the offsets below.
    localtime_r(&now, &local);
    // A leap second (tm_sec 60) is folded into the minute it belongs to.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec > 59 ? 59 : local.tm_sec};
}

}  // namespace hexolo
