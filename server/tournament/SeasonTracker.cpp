/*
 * Answers from the cached season while it runs; after that it reads the newest stored season,
 * computes the due one and appends it if it is new.
 */
#include "server/tournament/SeasonTracker.h"

namespace hexolo::server {
namespace {

// Each failed append means another server stored a season meanwhile; a few rounds settle it.
constexpr int kAttempts = 8;

}  // namespace

SeasonTracker::SeasonTracker(ServerStore& store, const ServerClock& clock, SeasonSettings settings)
    : store_(store), clock_(clock), schedule_(settings) {}

SeasonRecord SeasonTracker::Current() {
    const int64_t now = clock_.NowSeconds();
    {
        // Held only around the cache, not during store calls; threads that get there together are
        // sorted out by AppendSeason.
        std::lock_guard lock(mutex_);
        if (cached_ && cached_->StartsAt <= now && now < cached_->EndsAt) return *cached_;
    }
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::optional<SeasonRecord> latest = store_.LatestSeason();
        const SeasonRecord due = schedule_.At(latest, now);
        if (due.Id < 0) return due;
        // A season already stored needs no append. A lost append gives false, and the next round
        // reads what the winner stored.
        const bool stored =
            (latest && due == *latest) || store_.AppendSeason(latest ? latest->Id : -1, due);
        if (stored) {
            std::lock_guard lock(mutex_);
            cached_ = due;
            return due;
        }
    }
    throw StoreError("the running season could not be settled with the store");
}

}  // namespace hexolo::server
