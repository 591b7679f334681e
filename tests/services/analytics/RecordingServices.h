#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "services/analytics/AnalyticsSink.h"
#include "services/analytics/AttributionSdk.h"

namespace hexolo::testing {

// An analytics service that keeps what it was sent, and fails while told to.
class RecordingAnalyticsSink : public AnalyticsSink {
  public:
    RecordingAnalyticsSink(std::vector<AnalyticsEvent>& sent, const bool& fail)
        : sent_(sent), fail_(fail) {}
    void Send(const AnalyticsEvent& event) override {
        if (fail_) throw std::runtime_error("the service is down");
        sent_.push_back(event);
    }

  private:
    std::vector<AnalyticsEvent>& sent_;
    const bool& fail_;
};

// An attribution service that keeps its calls, and fails while told to.
class RecordingAttribution : public AttributionSdk {
  public:
    struct Calls {
        std::vector<std::string> Starts;  // the environment of each start
        std::vector<std::string> Events;
        std::vector<AdRevenueRecord> Revenue;
        bool Fail = false;
    };
    explicit RecordingAttribution(Calls& calls) : calls_(calls) {}

    void Start(const std::string& /*appToken*/, AttributionEnvironment environment) override {
        calls_.Starts.push_back(environment == AttributionEnvironment::Production ? "production"
                                                                                  : "sandbox");
    }
    void TrackEvent(std::string_view eventToken) override {
        if (calls_.Fail) throw std::runtime_error("the service is down");
        calls_.Events.emplace_back(eventToken);
    }
    void TrackAdRevenue(const AdRevenueRecord& record) override {
        calls_.Revenue.push_back(record);
    }
    std::string MediationSource() const override { return "test_mediation"; }

  private:
    Calls& calls_;
};

}  // namespace hexolo::testing
