#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hexolo {

class KeyValueStore;

// The stored deadlines of the reward features (daily reward, win streak): local date-times kept
// as text, handled here as seconds (ToSeconds) so that they can be compared and moved.
namespace Deadline {

inline constexpr int64_t Minute = 60;
inline constexpr int64_t Hour = 3600;
inline constexpr int64_t Day = 86400;

// The date-time stored under `key`; nullopt when it is absent or cannot be read.
std::optional<int64_t> Read(const KeyValueStore& store, std::string_view key);
void Write(KeyValueStore& store, std::string_view key, int64_t seconds);

// A deadline can never lie more than one `period` ahead: one that does was set under a clock
// that has since been put back, and would otherwise hold its feature for as long again.
int64_t Clamp(int64_t deadline, int64_t now, int64_t period);

// A span cut into whole days, hours, minutes and seconds; a negative span counts as zero.
// Total* are the whole hours and minutes of the entire span.
struct Parts {
    int64_t Days = 0;
    int64_t Hours = 0;  // 0 to 23
    int64_t Minutes = 0;
    int64_t Seconds = 0;
    int64_t TotalHours = 0;
    int64_t TotalMinutes = 0;
};
Parts Split(int64_t seconds);

// "07": two digits.
std::string TwoDigits(int64_t value);

}  // namespace Deadline
}  // namespace hexolo
