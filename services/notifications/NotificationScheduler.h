#pragma once

#include <string>

#include "engine/platform/WallClock.h"

namespace hexolo {

enum class NotificationImportance { Low, Default, High };

// A channel the app's notifications are posted on (registered with the platform at start).
// The lock-screen visibility is the platform's default.
struct NotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    NotificationImportance Importance = NotificationImportance::Default;
    bool CanBypassDnd = false;
    bool CanShowBadge = false;
    bool EnableLights = false;
    bool EnableVibration = false;
};

// A local notification to be shown at a time of the device's local clock.
struct Reminder {
    std::string Title;
    std::string Text;
    std::string ChannelId;
    DateTime FireTime;

    bool operator==(const Reminder&) const = default;
};

enum class NotificationPermission { NotAsked, Granted, Denied };

// The platform's local notifications. An Android build uses the system's notification manager;
// the desktop's is DesktopNotificationScheduler. Called on the frame loop, never blocking it.
class NotificationScheduler {
  public:
    virtual ~NotificationScheduler() = default;

    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Every notification of the app, pending or shown, is gone.
    virtual void CancelAll() = 0;
    virtual void Schedule(const Reminder& reminder) = 0;
    virtual NotificationPermission Permission() const = 0;
    // Asks the player (where the platform asks at all); the answer comes later.
    virtual void RequestPermission() = 0;
    // Once a second with the local time, for a platform that shows due notifications itself.
    virtual void Poll(const DateTime& /*now*/) {}
    // The app is about to close: what it would have shown itself must be left to the system.
    virtual void AppClosing() {}
};

}  // namespace hexolo
