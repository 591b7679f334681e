#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "services/ads/AdProvider.h"
#include "services/analytics/AnalyticsSink.h"

namespace hexolo {

// Named analytics events: level starts and ends, ad views and ad revenue. Nothing is sent until
// the remote settings have found the services available (RemoteConfigController::
// isServicesReady); an event raised before is dropped, never queued or sent later. A sent event
// is written to the log as "xxxxxx " and its name. Without a sink the events are only logged.
class AnalyticsController : public Component {
  public:
    static AnalyticsController* Instance;
    static constexpr size_t HistoryLength = 256;
    static constexpr const char* AdImpressionEvent = "ad_impression";
    static constexpr const char* LoginEvent = "login";  // the service's standard login event

    // Build setting: the ad mediation platform's name in "ad_impression".
    std::string AdPlatform = "Hexolo desktop mediation";

    explicit AnalyticsController(std::unique_ptr<AnalyticsSink> sink = nullptr);
    ~AnalyticsController() override;

    void LogEvent(std::string_view eventName);
    void LogEvent(std::string_view eventName, std::vector<AnalyticsParameter> parameters);
    // "ad_impression" for one impression's revenue, reported by the ad network.
    void OnAdRevenuePaidEvent(const std::string& adUnitId, AdFormat format,
                              const AdInfo& impressionData);
    // What was sent is out of the game before it closes.
    void OnQuit() override;

    // Whether events are sent now.
    static bool Ready();
    // The last HistoryLength events sent, oldest first (for the driver).
    const std::deque<AnalyticsEvent>& Sent() const { return sent_; }

  private:
    std::unique_ptr<AnalyticsSink> sink_;
    std::deque<AnalyticsEvent> sent_;
};

}  // namespace hexolo
