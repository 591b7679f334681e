#pragma once

#include <string>
#include <variant>
#include <vector>

namespace hexolo {

// One parameter of an analytics event: a text or a number.
struct AnalyticsParameter {
    std::string Name;
    std::variant<std::string, double> Value;

    bool operator==(const AnalyticsParameter&) const = default;
};

struct AnalyticsEvent {
    std::string Name;
    std::vector<AnalyticsParameter> Parameters;  // in the order they were given

    bool operator==(const AnalyticsEvent&) const = default;
};

// The analytics service: named events with parameters. An Android build sends them to the
// platform's analytics service; the desktop writes them to a file (DesktopAnalyticsSink).
// Called on the frame loop; an implementation must not block it. A failed send throws.
class AnalyticsSink {
  public:
    virtual ~AnalyticsSink() = default;
    virtual void Send(const AnalyticsEvent& event) = 0;
    // Blocks until what was sent has left the game (at quit); the default has nothing to wait for.
    virtual void Flush() {}
};

}  // namespace hexolo
