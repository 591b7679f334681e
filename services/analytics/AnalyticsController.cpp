#include "services/analytics/AnalyticsController.h"

#include <fstream>
#include <string>

#include "engine/platform/Log.h"

namespace hexolo {

AnalyticsController* AnalyticsController::Instance = nullptr;

AnalyticsController::AnalyticsController() {
    if (Instance == nullptr) Instance = this;
}

AnalyticsController::~AnalyticsController() {
    if (Instance == this) Instance = nullptr;
}

void AnalyticsController::LogEvent(std::string_view eventName) {
    Log::Info("xxxxxx " + std::string(eventName));
    if (EventsFile.empty()) return;
    std::ofstream out(EventsFile, std::ios::app);
    if (!out) {
        Log::Error("analytics: cannot append to " + EventsFile.string());
        return;
    }
    // Event names are the game's own identifiers (letters, digits, '_'); no escaping needed.
    out << "{\"event\":\"" << eventName << "\"}\n";
}

}  // namespace hexolo
