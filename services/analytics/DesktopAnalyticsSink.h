#pragma once

#include <memory>

#include "services/analytics/AnalyticsSink.h"

namespace hexolo {

class EventsFile;
class WallClock;

// The desktop's analytics service: every event becomes a line of the events file, stamped with
// the local time of `clock`.
class DesktopAnalyticsSink : public AnalyticsSink {
  public:
    DesktopAnalyticsSink(std::shared_ptr<EventsFile> file, const WallClock& clock);

    void Send(const AnalyticsEvent& event) override;
    void Flush() override;

  private:
    std::shared_ptr<EventsFile> file_;
    const WallClock& clock_;
};

}  // namespace hexolo
