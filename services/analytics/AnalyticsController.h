#pragma once

#include <filesystem>
#include <string_view>

#include "engine/core/Component.h"

namespace hexolo {

// Named analytics events. Until a service is wired in, each event goes to the debug log and,
// when EventsFile is set, is appended to that file as one JSON line.
class AnalyticsController : public Component {
  public:
    static AnalyticsController* Instance;

    std::filesystem::path EventsFile;

    AnalyticsController();
    ~AnalyticsController() override;

    void LogEvent(std::string_view eventName);
};

}  // namespace hexolo
