#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"

namespace hexolo {

// One-time level milestones for the attribution service. Until an SDK is wired in, an event is
// only written to the debug log; the stored "sent" flags are real.
class AttributionTracking : public Component {
  public:
    static constexpr std::array<int32_t, 18> Milestones{1,  5,  6,  7,  8,  9,  10, 13, 15,
                                                        16, 17, 18, 19, 20, 25, 30, 40, 50};

    // The scene's instance; null before one is created.
    static AttributionTracking* GetInstance() { return instance_; }

    AttributionTracking();
    ~AttributionTracking() override;

    void LogEvent(std::string_view eventToken);
    // Called after every win with the level counter's new value.
    void LogLevelMilestone(int32_t level);

  private:
    static AttributionTracking* instance_;
};

}  // namespace hexolo
