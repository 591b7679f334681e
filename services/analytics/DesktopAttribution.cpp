/*
 * Turns each attribution call into one line of the shared events file, under a common service
 * name. The time is read when the call is made, not when the line is written, since Append only
 * queues the write.
 */
#include "services/analytics/DesktopAttribution.h"

#include <utility>

#include "engine/platform/WallClock.h"
#include "services/analytics/EventsFile.h"

namespace hexolo {

namespace {

constexpr const char* kService = "attribution";

}  // namespace

DesktopAttribution::DesktopAttribution(std::shared_ptr<EventsFile> file, const WallClock& clock)
    : file_(std::move(file)), clock_(clock) {}

void DesktopAttribution::Start(const std::string& /*appToken*/,
                               AttributionEnvironment environment) {
    const char* name = environment == AttributionEnvironment::Production ? "production" : "sandbox";
    file_->Append(clock_.Now(), kService, "start", {{"environment", std::string(name)}});
}

void DesktopAttribution::TrackEvent(std::string_view eventToken) {
    file_->Append(clock_.Now(), kService, "event", {{"event_token", std::string(eventToken)}});
}

void DesktopAttribution::TrackAdRevenue(const AdRevenueRecord& record) {
    // Revenue stays a number in the parameter's variant, so it is written as a JSON number while
    // the other fields become strings. The fields appear in the line in this order.
    file_->Append(clock_.Now(), kService, "ad_revenue",
                  {{"source", record.Source},
                   {"revenue", record.Revenue},
                   {"currency", record.Currency},
                   {"network", record.Network},
                   {"ad_unit", record.AdUnit},
                   {"placement", record.Placement}});
}

void DesktopAttribution::Flush() {
    file_->Flush();
}

}  // namespace hexolo
