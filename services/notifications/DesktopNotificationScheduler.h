#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "services/WorkQueue.h"
#include "services/notifications/NotificationPresenter.h"
#include "services/notifications/NotificationScheduler.h"
#include "services/notifications/ReminderTimers.h"

namespace hexolo {

// The desktop's notifications. While the game runs (also minimised), a reminder that falls due
// is shown through the desktop's notification service (the presenter); when the game closes, the
// reminders still pending go to per-user timers of the system, which the next start cancels. The
// log says which of the two this desktop has. Calls into the system run on a thread of their own.
// The desktop asks no permission: asking grants it.
class DesktopNotificationScheduler : public NotificationScheduler {
  public:
    // Without a presenter notifications go to the log; without timers nothing outlives the game.
    explicit DesktopNotificationScheduler(
        std::unique_ptr<NotificationPresenter> presenter = nullptr,
        std::unique_ptr<ReminderTimers> timers = nullptr);
    ~DesktopNotificationScheduler() override;

    void RegisterChannel(const NotificationChannel& channel) override;
    void CancelAll() override;
    void Schedule(const Reminder& reminder) override;
    NotificationPermission Permission() const override { return permission_; }
    void RequestPermission() override;
    void Poll(const DateTime& now) override;
    void AppClosing() override;

    const std::vector<Reminder>& Pending() const { return pending_; }
    const std::optional<NotificationChannel>& Channel() const { return channel_; }
    // Waits until the calls into the system made so far have returned (for tests).
    void Drain() { system_.Drain(); }

  private:
    void Probe();
    void Show(const Reminder& reminder);
    void HandOver(const std::vector<Reminder>& reminders);

    std::unique_ptr<NotificationPresenter> presenter_;  // may be null
    std::unique_ptr<ReminderTimers> timers_;            // may be null
    std::optional<NotificationChannel> channel_;
    std::vector<Reminder> pending_;
    NotificationPermission permission_ = NotificationPermission::NotAsked;
    bool timersLeft_ = true;  // an earlier run may have left timers
    // What the system offers, known on the system thread once probed.
    bool canShow_ = false;
    bool hasTimers_ = false;
    // Last: it stops (finishing its calls) before what they use goes.
    WorkQueue system_;
};

}  // namespace hexolo
