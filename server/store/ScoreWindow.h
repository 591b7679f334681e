#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "server/store/ServerStore.h"

namespace hexolo::server {

// A player's score reports within the current window, as both stores keep it.
struct ScoreWindow {
    int64_t OpenedAt = 0;
    int64_t Reports = 0;
};

// The window after one more report at now, or nothing when the report is refused because the
// window is still open and full.
inline std::optional<ScoreWindow> CountReport(const std::optional<ScoreWindow>& window, int64_t now,
                                              const ScoreRules& rules) {
    if (!window || now - window->OpenedAt >= rules.WindowSeconds || now < window->OpenedAt) {
        return ScoreWindow{now, 1};
    }
    if (window->Reports >= rules.MaxReports) return std::nullopt;
    return ScoreWindow{window->OpenedAt, window->Reports + 1};
}

// score + points, never past the largest int; negative points add nothing.
inline int32_t AddCapped(int32_t score, int32_t points) {
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(
        std::min<int64_t>(int64_t{score} + std::max<int64_t>(points, 0), kMax));
}

}  // namespace hexolo::server
