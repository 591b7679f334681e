/*
 * Keeps pending reminders in memory and passes them to the desktop when they fall due, or to
 * system timers when the game closes. The caller's side owns the channel, the pending list and
 * timersLeft_; the tasks posted to system_ use the probed flags, the presenter and the timers.
 * Tasks get copies of reminders, so the two sides share no list. A channel must be registered
 * before Schedule accepts anything.
 */
#include "services/notifications/DesktopNotificationScheduler.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/platform/Log.h"

namespace hexolo {

DesktopNotificationScheduler::DesktopNotificationScheduler(
    std::unique_ptr<NotificationPresenter> presenter, std::unique_ptr<ReminderTimers> timers)
    : presenter_(std::move(presenter)), timers_(std::move(timers)), system_("notifications") {
    // Posted before any other task, because Show, HandOver and the cancel task read the flags that
    // Probe sets.
    system_.Post([this] { Probe(); });
}

DesktopNotificationScheduler::~DesktopNotificationScheduler() {
    system_.Drain();
}

void DesktopNotificationScheduler::Probe() {
    canShow_ = presenter_ != nullptr && presenter_->Available();
    hasTimers_ = timers_ != nullptr && timers_->Available();
    if (canShow_ && hasTimers_) {
        Log::Info(
            "notifications: shown by the desktop's notification service, and by per-user "
            "timers once the game has closed");
    } else if (canShow_) {
        Log::Info(
            "notifications: shown by the desktop's notification service while the game "
            "runs; no per-user timer, so reminders due after the game has closed are lost");
    } else if (hasTimers_) {
        Log::Info(
            "notifications: no notification service answers; reminders are shown by "
            "per-user timers once the game has closed");
    } else {
        Log::Info(
            "notifications: no notification service answers and there is no per-user "
            "timer; reminders only reach the log");
    }
}

void DesktopNotificationScheduler::RegisterChannel(const NotificationChannel& channel) {
    channel_ = channel;
}

void DesktopNotificationScheduler::CancelAll() {
    pending_.clear();
    // timersLeft_ starts true, so the first call clears timers of an earlier run. Later calls skip
    // the system until AppClosing has handed reminders over again.
    if (!timersLeft_ || timers_ == nullptr) return;
    timersLeft_ = false;
    system_.Post([this] {
        // Checked inside the task, since hasTimers_ is known only on the system thread.
        if (hasTimers_) timers_->CancelAll();
    });
}

void DesktopNotificationScheduler::Schedule(const Reminder& reminder) {
    // Only the channel registered last is kept, so a reminder naming another one is refused.
    if (!channel_ || channel_->Id != reminder.ChannelId) {
        Log::Error("notifications: no channel " + reminder.ChannelId + "; the reminder is dropped");
        return;
    }
    pending_.push_back(reminder);
}

void DesktopNotificationScheduler::RequestPermission() {
    Log::Info("notifications: the desktop asks for no permission; granted");
    permission_ = NotificationPermission::Granted;
}

void DesktopNotificationScheduler::Poll(const DateTime& now) {
    const int64_t at = ToSeconds(now);
    // A reminder whose time equals now is already due.
    const auto due = [at](const Reminder& r) { return ToSeconds(r.FireTime) <= at; };
    for (const Reminder& reminder : pending_)
        if (due(reminder)) system_.Post([this, reminder] { Show(reminder); });
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), due), pending_.end());
}

void DesktopNotificationScheduler::Show(const Reminder& reminder) {
    // canShow_ is true only with a presenter, so the pointer needs no check of its own. A
    // presenter that reports failure leads to the log as well.
    if (canShow_ && presenter_->Show(reminder.Title, reminder.Text)) return;
    Log::Info("notification (no notification service): " + reminder.Title + " " + reminder.Text);
}

void DesktopNotificationScheduler::AppClosing() {
    if (pending_.empty()) return;
    // Set on the caller's side even if no timer ends up being added, so the next CancelAll asks
    // the system to cancel.
    timersLeft_ = true;
    // Copies the list; pending_ itself stays as it was.
    system_.Post([this, reminders = pending_] { HandOver(reminders); });
}

void DesktopNotificationScheduler::HandOver(const std::vector<Reminder>& reminders) {
    if (!hasTimers_) {
        Log::Info("notifications: no per-user timer; " + std::to_string(reminders.size()) +
                  " reminders due after the game has closed will not be shown");
        return;
    }
    int added = 0;
    for (const Reminder& reminder : reminders)
        if (timers_->Add(reminder)) ++added;
    Log::Info("notifications: " + std::to_string(added) + " of " +
              std::to_string(reminders.size()) + " reminders left to per-user timers");
}

}  // namespace hexolo
