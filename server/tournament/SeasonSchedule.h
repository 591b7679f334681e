#pragma once

#include <cstdint>
#include <optional>

#include "server/store/ServerStore.h"

namespace hexolo::server {

struct SeasonSettings {
    // Start of season 0, seconds since 1970: Monday 2024-01-01 00:00 UTC. Used only while the
    // store holds no season yet; afterwards seasons follow the stored ones.
    int64_t FirstStart = 1704067200;
    int64_t LengthSeconds = 7 * 24 * 3600;
};

// Seasons follow each other without gaps, each LengthSeconds long. A season's id is its number
// counted from season 0, so seasons that passed while no server ran keep their numbers.
class SeasonSchedule {
  public:
    explicit SeasonSchedule(SeasonSettings settings);

    // The season that covers now, given the newest stored one: that one while it runs (or
    // has not begun by this clock), else the one after it that covers now; without a stored
    // season, the one of the first start. Id -1 before the first start.
    SeasonRecord At(const std::optional<SeasonRecord>& latest, int64_t now) const;

  private:
    SeasonSettings settings_;
};

}  // namespace hexolo::server
