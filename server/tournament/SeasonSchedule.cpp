/*
 * Computes the season covering a given time from the end of the newest stored one, without using
 * the store.
 */
#include "server/tournament/SeasonSchedule.h"

#include <algorithm>
#include <limits>

namespace hexolo::server {

SeasonSchedule::SeasonSchedule(SeasonSettings settings) : settings_(settings) {
    // At divides by this length.
    settings_.LengthSeconds = std::max<int64_t>(settings_.LengthSeconds, 1);
}

SeasonRecord SeasonSchedule::At(const std::optional<SeasonRecord>& latest, int64_t now) const {
    const int64_t length = settings_.LengthSeconds;
    if (latest && now < latest->EndsAt) return *latest;
    const int64_t from = latest ? latest->EndsAt : settings_.FirstStart;
    const int64_t firstId = latest ? int64_t{latest->Id} + 1 : 0;
    if (now < from) return {};
    // With length 100, season 4 ending at 1000 and now 1250, two are skipped: season 7 runs from
    // 1200 to 1300.
    const int64_t skipped = (now - from) / length;
    const int64_t id = firstId + skipped;
    if (id > std::numeric_limits<int32_t>::max()) return {};
    const int64_t start = from + skipped * length;
    return {static_cast<int32_t>(id), start, start + length};
}

}  // namespace hexolo::server
