#include "server/tournament/SeasonSchedule.h"

#include <algorithm>
#include <limits>

namespace hexolo::server {

SeasonSchedule::SeasonSchedule(SeasonSettings settings) : settings_(settings) {
    settings_.LengthSeconds = std::max<int64_t>(settings_.LengthSeconds, 1);
}

SeasonSchedule::Season SeasonSchedule::At(int64_t now) const {
    if (now < settings_.FirstStart) return {};
    const int64_t index = (now - settings_.FirstStart) / settings_.LengthSeconds;
    if (index > std::numeric_limits<int32_t>::max()) return {};
    const int64_t end = settings_.FirstStart + (index + 1) * settings_.LengthSeconds;
    return {static_cast<int32_t>(index), end - now};
}

}  // namespace hexolo::server
