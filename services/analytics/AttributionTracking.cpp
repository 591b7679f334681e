#include "services/analytics/AttributionTracking.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/store/KeyValueStore.h"

namespace hexolo {

AttributionTracking* AttributionTracking::instance_ = nullptr;

AttributionTracking::AttributionTracking() {
    if (instance_ == nullptr) instance_ = this;
}

AttributionTracking::~AttributionTracking() {
    if (instance_ == this) instance_ = nullptr;
}

void AttributionTracking::LogEvent(std::string_view eventToken) {
    Log::Info("attribution event " + std::string(eventToken));
}

void AttributionTracking::LogLevelMilestone(int32_t level) {
    if (std::find(Milestones.begin(), Milestones.end(), level) == Milestones.end()) return;
    KeyValueStore& store = GetWorld().Store();
    const std::string key = "done_level_1_" + std::to_string(level);
    if (store.GetInt(key, 0) != 0) return;
    // Marked before sending, so a failed send is not repeated.
    store.SetInt(key, 1);
    LogEvent("level_" + std::to_string(level));
}

}  // namespace hexolo
