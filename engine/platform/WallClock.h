#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hexolo {

// Local civil time as the player's device shows it; no time-zone arithmetic anywhere.
struct DateTime {
    int Year = 1;
    int Month = 1;
    int Day = 1;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;

    bool operator==(const DateTime&) const = default;
};

// Seconds since 0001-01-01 00:00:00 in the proleptic Gregorian calendar. Expects a valid date.
int64_t ToSeconds(const DateTime& time);
DateTime FromSeconds(int64_t seconds);

// The stored text form: "03/07/2025 14:05:09" (month/day/year, 24-hour clock, zero padded).
std::string FormatDateTime(const DateTime& time);
// Reads the stored form back; month, day and hour may have one digit. Anything else is rejected.
std::optional<DateTime> ParseDateTime(std::string_view text);

bool IsValidDateTime(const DateTime& time);

class WallClock {
  public:
    virtual ~WallClock() = default;
    virtual DateTime Now() const = 0;
};

class SystemWallClock : public WallClock {
  public:
    DateTime Now() const override;
};

// A clock that only moves when told to, for tests and the simulator. It never passes the last
// time the stored text form can hold.
class ManualWallClock : public WallClock {
  public:
    static constexpr DateTime Latest{9999, 12, 31, 23, 59, 59};

    explicit ManualWallClock(DateTime time) : now_(time) {}
    void Set(DateTime time) { now_ = time; }
    void AdvanceSeconds(int64_t seconds);
    DateTime Now() const override { return now_; }

  private:
    DateTime now_;
};

}  // namespace hexolo
