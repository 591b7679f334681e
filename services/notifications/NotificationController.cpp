/*
 * Schedules a fixed set of reminders each time the app is left, and drives the scheduler while it
 * runs. Start must come first, since it registers the channel that the reminders name. Update then
 * polls the scheduler at intervals, and OnPause and OnQuit replace the whole set. scheduled_
 * mirrors what was last given to the scheduler, so Pending can answer without asking it.
 */
#include "services/notifications/NotificationController.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "services/notifications/DesktopNotificationScheduler.h"

namespace hexolo {

NotificationController* NotificationController::Instance = nullptr;

NotificationController::NotificationController(std::unique_ptr<NotificationScheduler> scheduler)
    : scheduler_(std::move(scheduler)) {
    // From here on scheduler_ is never null, which the other methods and Scheduler() rely on.
    if (scheduler_ == nullptr) scheduler_ = std::make_unique<DesktopNotificationScheduler>();
    if (Instance == nullptr) Instance = this;
}

NotificationController::~NotificationController() {
    if (Instance == this) Instance = nullptr;
}

NotificationChannel NotificationController::Channel() {
    NotificationChannel channel;
    channel.Id = ChannelId;
    channel.Name = ChannelName;
    channel.Description = ChannelDescription;
    channel.Importance = NotificationImportance::High;
    return channel;
}

void NotificationController::Start() {
    // Seeded from the clock: texts vary between starts, and a set clock makes them repeatable.
    rng_.Seed(static_cast<uint64_t>(ToSeconds(GetWorld().Clock().Now())));
    scheduler_->CancelAll();
    scheduled_.clear();
    scheduler_->RegisterChannel(Channel());
}

void NotificationController::Update(float dt) {
    // untilPoll_ starts at 0, so the first update polls at once. The reset below drops any
    // overshoot, so polls are at least PollSeconds of dt apart.
    untilPoll_ -= dt;
    if (untilPoll_ > 0) return;
    untilPoll_ = PollSeconds;
    scheduler_->Poll(GetWorld().Clock().Now());
}

void NotificationController::OnPause() {
    ScheduleReminders();
}

void NotificationController::OnQuit() {
    ScheduleReminders();
    // Must follow the scheduling: AppClosing hands over what is pending at that moment.
    scheduler_->AppClosing();
}

void NotificationController::ScheduleReminders() {
    scheduler_->CancelAll();
    scheduled_.clear();
    const int64_t now = ToSeconds(GetWorld().Clock().Now());
    for (const Delay& delay : ReminderSchedule) {
        // The result is used as an index, so this relies on Range excluding its upper bound: with
        // five texts the last valid index is 4.
        const int text = rng_.Range(0, static_cast<int>(notiMsg.size()));
        // Fire times count from the same departure: leaving on 1 March at 10:00 gives 2, 3 and 8
        // March at 10:00.
        Reminder reminder{delay.Title, notiMsg[static_cast<size_t>(text)], ChannelId,
                          FromSeconds(now + delay.Seconds)};
        scheduler_->Schedule(reminder);
        scheduled_.push_back(std::move(reminder));
    }
    // front() needs a non-empty list, which holds as long as ReminderSchedule has an entry.
    Log::Info("notifications: " + std::to_string(scheduled_.size()) + " reminders scheduled, " +
              "the first at " + FormatDateTime(scheduled_.front().FireTime));
}

void NotificationController::RequestAuthNoti() {
    // Counted before the check, so requests made after the grant are included.
    ++CountRequestAuth;
    if (scheduler_->Permission() == NotificationPermission::Granted) return;
    Log::Info(std::string("notifications: asking for ") + PermissionName);
    scheduler_->RequestPermission();
}

std::vector<Reminder> NotificationController::Pending() const {
    const int64_t now = ToSeconds(GetWorld().Clock().Now());
    std::vector<Reminder> pending;
    for (const Reminder& reminder : scheduled_)
        if (ToSeconds(reminder.FireTime) > now) pending.push_back(reminder);
    return pending;
}

}  // namespace hexolo
