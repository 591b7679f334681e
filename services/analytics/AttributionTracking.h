#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "services/ads/AdProvider.h"
#include "services/analytics/AttributionSdk.h"

namespace hexolo {

// The attribution service: started once the ad network is up, it hears each ad impression's
// revenue and the one-time level milestones (each sent once per installation: the stored flag
// "done_level_1_<level>" is set before the send, so a failed send is not repeated). Without an
// SDK the calls are only logged. Tokens are identifiers of the build; they are never logged.
class AttributionTracking : public Component {
  public:
    static constexpr std::array<int32_t, 18> Milestones{1,  5,  6,  7,  8,  9,  10, 13, 15,
                                                        16, 17, 18, 19, 20, 25, 30, 40, 50};

    // Build settings: the app token (12 lowercase letters and digits) and one event token
    // (6 characters) per milestone, in the order of Milestones.
    std::string AppToken = "hx0l0desktop";
    std::array<std::string, Milestones.size()> EventTokens{
        "hxm001", "hxm005", "hxm006", "hxm007", "hxm008", "hxm009", "hxm010", "hxm013", "hxm015",
        "hxm016", "hxm017", "hxm018", "hxm019", "hxm020", "hxm025", "hxm030", "hxm040", "hxm050"};

    // The scene's instance; null before one is created.
    static AttributionTracking* GetInstance() { return instance_; }
    static std::string MilestoneKey(int32_t level);

    explicit AttributionTracking(std::unique_ptr<AttributionSdk> sdk = nullptr);
    ~AttributionTracking() override;

    // Configures the service with the app token for production and starts it.
    void StartSdk();
    void LogEvent(std::string_view eventToken);
    // Called after every win with the level counter's new value.
    void LogLevelMilestone(int32_t level);
    void TrackAdRevenue(const AdInfo& adInfo);
    // From now on the ad network's revenue notifications reach the service.
    void RegisterRevenueHandlers();
    // One revenue notification of the ad network; ignored until the handlers are registered.
    void OnAdRevenuePaid(AdFormat format, const AdInfo& adInfo);
    void OnQuit() override;

    bool Started() const { return started_; }
    bool RevenueHandlersRegistered() const { return revenueHandlers_; }
    // For the driver: the milestones sent in this run and the revenue records, in order.
    const std::vector<int32_t>& SentMilestones() const { return sentMilestones_; }
    int32_t CountAdRevenue() const { return countAdRevenue_; }

  private:
    // The milestone whose token this is, or -1.
    int32_t MilestoneOf(std::string_view eventToken) const;
    // Runs a call into the service; its failure is logged and ignored. False when it failed.
    template <class Call>
    bool Guarded(const char* what, Call call);

    static AttributionTracking* instance_;
    std::unique_ptr<AttributionSdk> sdk_;
    bool started_ = false;
    bool revenueHandlers_ = false;
    std::vector<int32_t> sentMilestones_;
    int32_t countAdRevenue_ = 0;
};

}  // namespace hexolo
