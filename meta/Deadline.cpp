/*
 * Converts deadlines between stored text and seconds, and cuts time spans into parts for display.
 */
#include "meta/Deadline.h"

#include <algorithm>

#include "engine/platform/WallClock.h"
#include "engine/store/KeyValueStore.h"

namespace hexolo::Deadline {

std::optional<int64_t> Read(const KeyValueStore& store, std::string_view key) {
    if (!store.HasKey(key)) return std::nullopt;
    // Unreadable text gives the same nullopt as a missing key.
    const std::optional<DateTime> time = ParseDateTime(store.GetString(key, ""));
    if (!time) return std::nullopt;
    return ToSeconds(*time);
}

void Write(KeyValueStore& store, std::string_view key, int64_t seconds) {
    store.SetString(key, FormatDateTime(FromSeconds(seconds)));
}

int64_t Clamp(int64_t deadline, int64_t now, int64_t period) {
    // With now 1000 and period 600, a deadline of 5000 becomes 1600 and 1200 stays.
    return std::min(deadline, now + period);
}

Parts Split(int64_t seconds) {
    const int64_t s = std::max<int64_t>(0, seconds);
    Parts parts;
    parts.Days = s / Day;
    // 90061 seconds give 1 day, 1 hour, 1 minute and 1 second, with TotalHours 25.
    parts.Hours = s / Hour % 24;
    parts.Minutes = s / Minute % 60;
    parts.Seconds = s % Minute;
    parts.TotalHours = s / Hour;
    parts.TotalMinutes = s / Minute;
    return parts;
}

std::string TwoDigits(int64_t value) {
    return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

}  // namespace hexolo::Deadline
