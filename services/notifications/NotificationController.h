#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/Random.h"
#include "services/notifications/NotificationScheduler.h"

namespace hexolo {

// Reminder notifications. At start every notification of the app is cancelled and the channel
// registered; whenever the app leaves the foreground or quits, they are cancelled again and the
// three reminders scheduled (+1 day, +2 days, +7 days, each with a freshly drawn text). Coming
// back cancels nothing: the next start or departure replaces them.
class NotificationController : public Component {
  public:
    static NotificationController* Instance;

    static constexpr const char* ChannelId = "sticker_notification_channel";
    static constexpr const char* ChannelName = "Sticker Notification Channel";
    static constexpr const char* ChannelDescription = "Generic Notification Channel";
    static constexpr const char* PermissionName = "android.permission.POST_NOTIFICATIONS";
    static constexpr std::array<const char*, 5> notiMsg{
        "Have a nice day! Come and play Hexolo now!!",
        "More difficult levels for you to challenge. Try it now!!",
        "Long time no challenge will make your skills worse. Come and train yourself now!",
        "Don't forget to take a break after working! Relax now by Hexolo!",
        "More levels for you to challenge! Are you still the winner?"};
    struct Delay {
        int64_t Seconds;
        const char* Title;
    };
    static constexpr int64_t Day = 86400;
    static constexpr std::array<Delay, 3> ReminderSchedule{
        {{Day, "Hey You,"}, {2 * Day, "Hey You,"}, {7 * Day, "We miss you"}}};
    static constexpr float PollSeconds = 1;

    // Permission requests made by the level flow (asked or not).
    int32_t CountRequestAuth = 0;

    // Without a scheduler the desktop's is used, writing to the log only.
    explicit NotificationController(std::unique_ptr<NotificationScheduler> scheduler = nullptr);
    ~NotificationController() override;

    static NotificationChannel Channel();

    void Start() override;
    void Update(float dt) override;
    void OnPause() override;
    void OnQuit() override;

    // Asks for the permission to post notifications unless it is granted already.
    void RequestAuthNoti();

    NotificationScheduler& Scheduler() const { return *scheduler_; }
    // The reminders of the last departure whose time has not come (for the driver).
    std::vector<Reminder> Pending() const;

  private:
    void ScheduleReminders();

    std::unique_ptr<NotificationScheduler> scheduler_;
    // Texts are drawn from a source of their own, so leaving the app changes no game draw.
    Random rng_{0};
    std::vector<Reminder> scheduled_;
    float untilPoll_ = 0;
};

}  // namespace hexolo
