/*
 * Passes named events to an optional sink and keeps a short history of them. Both LogEvent forms
 * and the ad revenue report end in the two-argument LogEvent, which checks readiness, logs, sends
 * and then records.
 */
#include "services/analytics/AnalyticsController.h"

#include <exception>
#include <utility>

#include "engine/platform/Log.h"
#include "services/remote/RemoteConfigController.h"

namespace hexolo {

AnalyticsController* AnalyticsController::Instance = nullptr;

AnalyticsController::AnalyticsController(std::unique_ptr<AnalyticsSink> sink)
    : sink_(std::move(sink)) {
    if (Instance == nullptr) Instance = this;
}

AnalyticsController::~AnalyticsController() {
    if (Instance == this) Instance = nullptr;
}

bool AnalyticsController::Ready() {
    return RemoteConfigController::isServicesReady;
}

void AnalyticsController::LogEvent(std::string_view eventName) {
    LogEvent(eventName, {});
}

void AnalyticsController::LogEvent(std::string_view eventName,
                                   std::vector<AnalyticsParameter> parameters) {
    // Checked first, so a dropped event leaves neither a log line nor a history entry.
    if (!Ready()) return;
    AnalyticsEvent event{std::string(eventName), std::move(parameters)};
    Log::Info("xxxxxx " + event.Name);
    if (sink_ != nullptr) {
        try {
            sink_->Send(event);
        } catch (const std::exception& e) {
            // The service's failure is not the game's: logged, and the event is gone.
            Log::Exception(e, "analytics event " + event.Name);
            // Returning here keeps a failed event out of the history, though its name is already
            // in the log.
            return;
        }
    }
    sent_.push_back(std::move(event));
    // One event is added per call, so removing one is enough: the 257th pushes out the oldest.
    if (sent_.size() > HistoryLength) sent_.pop_front();
}

void AnalyticsController::OnAdRevenuePaidEvent(const std::string& adUnitId, AdFormat format,
                                               const AdInfo& impressionData) {
    // Goes through LogEvent, so revenue reported before the services are ready is dropped too.
    LogEvent(AdImpressionEvent, {{"ad_platform", AdPlatform},
                                 {"ad_source", impressionData.NetworkName},
                                 {"ad_unit_name", adUnitId},
                                 {"ad_format", std::string(AdFormatName(format))},
                                 {"value", impressionData.Revenue},
                                 {"currency", std::string("USD")}});
}

void AnalyticsController::OnQuit() {
    if (sink_ == nullptr) return;
    // A failing flush is logged and must not interrupt closing the game.
    try {
        sink_->Flush();
    } catch (const std::exception& e) {
        Log::Exception(e, "analytics flush");
    }
}

}  // namespace hexolo
