#pragma once

#include <cstdint>

namespace hexolo::server {

struct SeasonSettings {
    // Start of season 0, seconds since 1970: Monday 2024-01-01 00:00 UTC.
    int64_t FirstStart = 1704067200;
    int64_t LengthSeconds = 7 * 24 * 3600;
};

// Seasons follow each other without gaps, each LengthSeconds long.
class SeasonSchedule {
  public:
    explicit SeasonSchedule(SeasonSettings settings);

    struct Season {
        int32_t Id = -1;  // -1 before the first season
        int64_t SecondsLeft = 0;
    };
    Season At(int64_t now) const;

  private:
    SeasonSettings settings_;
};

}  // namespace hexolo::server
