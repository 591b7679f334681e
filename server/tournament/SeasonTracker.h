#pragma once

#include <mutex>
#include <optional>

#include "server/clock/ServerClock.h"
#include "server/store/ServerStore.h"
#include "server/tournament/SeasonSchedule.h"

namespace hexolo::server {

// The running season as the store has it. When the clock passes the end of the newest stored
// season, the next one is stored (which ends the old one); servers that share a store agree,
// since only one of them can append each season. Cached until its end, so most calls do not
// touch the store. Safe from several threads; blocking (the store).
class SeasonTracker {
  public:
    SeasonTracker(ServerStore& store, const ServerClock& clock, SeasonSettings settings);

    // Id -1 before the first season.
    SeasonRecord Current();

  private:
    ServerStore& store_;
    const ServerClock& clock_;
    SeasonSchedule schedule_;
    std::mutex mutex_;
    std::optional<SeasonRecord> cached_;
};

}  // namespace hexolo::server
