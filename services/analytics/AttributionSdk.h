#pragma once

#include <string>
#include <string_view>

namespace hexolo {

enum class AttributionEnvironment { Sandbox, Production };

// One ad impression's revenue, as the attribution service records it.
struct AdRevenueRecord {
    std::string Source;  // the attribution service's identifier of the ad mediation platform
    double Revenue = 0;
    std::string Currency;
    std::string Network;
    std::string AdUnit;
    std::string Placement;

    bool operator==(const AdRevenueRecord&) const = default;
};

// The attribution service: started once with the app's token, then events by token and ad
// revenue records. The desktop writes them to the events file (DesktopAttribution). Called on
// the frame loop, never blocking it; a failed call throws.
class AttributionSdk {
  public:
    virtual ~AttributionSdk() = default;
    virtual void Start(const std::string& appToken, AttributionEnvironment environment) = 0;
    virtual void TrackEvent(std::string_view eventToken) = 0;
    virtual void TrackAdRevenue(const AdRevenueRecord& record) = 0;
    // How this service names the ad mediation platform in revenue records.
    virtual std::string MediationSource() const = 0;
    virtual void Flush() {}
};

}  // namespace hexolo
