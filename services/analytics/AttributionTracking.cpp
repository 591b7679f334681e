/*
 * Relays level milestones and ad revenue to an attribution SDK that may be absent. Calls into the
 * SDK pass through Guarded, which turns a thrown std::exception into a log entry and a false
 * result, so a failing service does not interrupt the caller. A level enters at LogLevelMilestone,
 * which consults the stored flag, and goes on through LogEvent, which sends the token and records
 * the milestone. Revenue notifications count only after RegisterRevenueHandlers has run.
 */
#include "services/analytics/AttributionTracking.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/store/KeyValueStore.h"

namespace hexolo {

AttributionTracking* AttributionTracking::instance_ = nullptr;

AttributionTracking::AttributionTracking(std::unique_ptr<AttributionSdk> sdk)
    : sdk_(std::move(sdk)) {
    // The first instance keeps the slot; a later one works but is not reachable through
    // GetInstance.
    if (instance_ == nullptr) instance_ = this;
}

AttributionTracking::~AttributionTracking() {
    if (instance_ == this) instance_ = nullptr;
}

std::string AttributionTracking::MilestoneKey(int32_t level) {
    return "done_level_1_" + std::to_string(level);
}

template <class Call>
bool AttributionTracking::Guarded(const char* what, Call call) {
    // A missing SDK counts as success, so callers still record milestones and revenue without one.
    if (sdk_ == nullptr) return true;
    try {
        call(*sdk_);
        return true;
    } catch (const std::exception& e) {
        Log::Exception(e, what);
        return false;
    }
}

void AttributionTracking::StartSdk() {
    if (started_) return;
    // Set before the call, so a start that throws is not attempted again.
    started_ = true;
    Guarded("attribution start", [this](AttributionSdk& sdk) {
        sdk.Start(AppToken, AttributionEnvironment::Production);
    });
    Log::Info("attribution: started (production)");
}

int32_t AttributionTracking::MilestoneOf(std::string_view eventToken) const {
    const auto it = std::find(EventTokens.begin(), EventTokens.end(), eventToken);
    // The two arrays are paired by index: "hxm013" is found at index 7, and Milestones[7] is 13.
    // Reordering one array alone would report the wrong level.
    return it == EventTokens.end() ? -1 : Milestones[static_cast<size_t>(it - EventTokens.begin())];
}

void AttributionTracking::LogEvent(std::string_view eventToken) {
    const int32_t milestone = MilestoneOf(eventToken);
    const bool sent = Guarded("attribution event",
                              [eventToken](AttributionSdk& sdk) { sdk.TrackEvent(eventToken); });
    if (!sent) return;
    // A token outside the table is sent all the same, but leaves no entry in sentMilestones_.
    if (milestone < 0) {
        Log::Info("attribution: event sent");
        return;
    }
    Log::Info("attribution: milestone " + std::to_string(milestone) + " sent");
    sentMilestones_.push_back(milestone);
}

void AttributionTracking::LogLevelMilestone(int32_t level) {
    const auto it = std::find(Milestones.begin(), Milestones.end(), level);
    if (it == Milestones.end()) return;
    KeyValueStore& store = GetWorld().Store();
    const std::string key = MilestoneKey(level);
    if (store.GetInt(key, 0) != 0) return;
    // Marked before sending, so a failed send is not repeated.
    store.SetInt(key, 1);
    LogEvent(EventTokens[static_cast<size_t>(it - Milestones.begin())]);
}

void AttributionTracking::TrackAdRevenue(const AdInfo& adInfo) {
    const bool sent = Guarded("attribution ad revenue", [&adInfo](AttributionSdk& sdk) {
        // MediationSource is asked inside the guarded call, so a throw there is caught too. The
        // currency is fixed, so adInfo.Revenue is taken to be in dollars.
        sdk.TrackAdRevenue(AdRevenueRecord{sdk.MediationSource(), adInfo.Revenue, "USD",
                                           adInfo.NetworkName, adInfo.AdUnitId, adInfo.Placement});
    });
    if (sent) ++countAdRevenue_;
}

void AttributionTracking::RegisterRevenueHandlers() {
    revenueHandlers_ = true;
}

void AttributionTracking::OnAdRevenuePaid(AdFormat format, const AdInfo& adInfo) {
    if (!revenueHandlers_) return;
    switch (format) {
        case AdFormat::Banner:
            Log::Info("Banner ad revenue paid");
            break;
        case AdFormat::Rewarded:
            Log::Info("Rewarded ad revenue paid");
            break;
        case AdFormat::Interstitial:
            Log::Info("Interstitial revenue paid");
            break;
    }
    TrackAdRevenue(adInfo);
}

void AttributionTracking::OnQuit() {
    Guarded("attribution flush", [](AttributionSdk& sdk) { sdk.Flush(); });
}

}  // namespace hexolo
