/*
 * Stamps each event with the clock's current time and appends it to the shared events file; Flush
 * therefore also waits for lines that other holders of the file appended.
 */
#include "services/analytics/DesktopAnalyticsSink.h"

#include <utility>

#include "engine/platform/WallClock.h"
#include "services/analytics/EventsFile.h"

namespace hexolo {

DesktopAnalyticsSink::DesktopAnalyticsSink(std::shared_ptr<EventsFile> file, const WallClock& clock)
    : file_(std::move(file)), clock_(clock) {}

void DesktopAnalyticsSink::Send(const AnalyticsEvent& event) {
    file_->Append(clock_.Now(), "analytics", event.Name, event.Parameters);
}

void DesktopAnalyticsSink::Flush() {
    file_->Flush();
}

}  // namespace hexolo
