#pragma once

#include "services/notifications/NotificationScheduler.h"

namespace hexolo {

// Timers of the system that show a reminder when the game is no longer running. Called on the
// notifications' own thread only, so each call may wait for the system.
class ReminderTimers {
  public:
    virtual ~ReminderTimers() = default;
    // Whether this system offers such timers (asked once).
    virtual bool Available() = 0;
    virtual bool Add(const Reminder& reminder) = 0;
    // Every timer the game left, in this run or an earlier one.
    virtual void CancelAll() = 0;
};

}  // namespace hexolo
