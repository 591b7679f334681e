#pragma once

#include <memory>
#include <string>

#include "services/analytics/AttributionSdk.h"

namespace hexolo {

class EventsFile;
class WallClock;

// The desktop's attribution service: its start, events and revenue records become lines of the
// events file (service "attribution"). The app token is never written anywhere.
class DesktopAttribution : public AttributionSdk {
  public:
    static constexpr const char* MediationSourceName = "desktop_house_ads";

    DesktopAttribution(std::shared_ptr<EventsFile> file, const WallClock& clock);

    void Start(const std::string& appToken, AttributionEnvironment environment) override;
    void TrackEvent(std::string_view eventToken) override;
    void TrackAdRevenue(const AdRevenueRecord& record) override;
    std::string MediationSource() const override { return MediationSourceName; }
    void Flush() override;

  private:
    std::shared_ptr<EventsFile> file_;
    const WallClock& clock_;
};

}  // namespace hexolo
