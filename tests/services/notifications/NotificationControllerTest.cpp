/*
 * Drives a NotificationController through the pause, resume and quit of a test world and checks
 * what it hands to its scheduler. That scheduler is a RecordingScheduler writing into the
 * fixture's record, so a test reads the calls and pending reminders there and sets the permission
 * the controller will be told. SetUp creates the controller and steps once, so a test body begins
 * with one cancel and one channel already recorded. Reminder times follow the fixture's clock,
 * which tests advance by hand between departures.
 */
#include "services/notifications/NotificationController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "tests/services/notifications/RecordingScheduler.h"
#include "tests/support/WorldFixture.h"

namespace hexolo::testing {
namespace {

class NotificationTest : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Log::SetEcho(false);
        notifications = world()
                            .CreateObject("NotificationController")
                            ->AddComponent<NotificationController>(
                                std::make_unique<RecordingScheduler>(record));
        Step();
    }
    void TearDown() override {
        // The base teardown runs first, so whatever it logs is still kept off the console before
        // echo is restored for later tests.
        WorldFixture::TearDown();
        Log::SetEcho(true);
    }

    // The scheduler holds a reference to this record, so a change made here is seen at its next
    // call.
    RecordingScheduler::Record record;
    NotificationController* notifications = nullptr;
};

TEST_F(NotificationTest, StartCancelsEverythingAndRegistersTheChannel) {
    EXPECT_EQ(record.Cancels, 1);
    ASSERT_EQ(record.Channels.size(), 1u);
    const NotificationChannel& channel = record.Channels[0];
    EXPECT_EQ(channel.Id, "sticker_notification_channel");
    EXPECT_EQ(channel.Name, "Sticker Notification Channel");
    EXPECT_EQ(channel.Description, "Generic Notification Channel");
    EXPECT_EQ(channel.Importance, NotificationImportance::High);
    EXPECT_FALSE(channel.CanBypassDnd || channel.CanShowBadge || channel.EnableLights ||
                 channel.EnableVibration);
    EXPECT_TRUE(record.Pending.empty());
}

TEST_F(NotificationTest, LeavingSchedulesTheThreeReminders) {
    world().Pause();
    ASSERT_EQ(record.Pending.size(), 3u);
    struct Expected {
        DateTime at;
        const char* title;
    };
    const Expected expected[] = {{{2026, 12, 23, 10, 0, 0}, "Hey You,"},
                                 {{2026, 12, 24, 10, 0, 0}, "Hey You,"},
                                 {{2026, 12, 29, 10, 0, 0}, "We miss you"}};
    for (size_t i = 0; i < 3; ++i) {
        const Reminder& reminder = record.Pending[i];
        EXPECT_EQ(reminder.FireTime, expected[i].at) << i;
        EXPECT_EQ(reminder.Title, expected[i].title) << i;
        EXPECT_EQ(reminder.ChannelId, NotificationController::ChannelId);
        // The text is drawn from a pool, so only membership can be checked, while title and time
        // are fixed by the reminder's position.
        const auto& texts = NotificationController::notiMsg;
        EXPECT_NE(std::find(texts.begin(), texts.end(), reminder.Text), texts.end())
            << reminder.Text;
    }
}

// A departure replaces the pending set instead of adding to it, otherwise six reminders would wait
// after the second one. The clock has moved 600 s + 5 h by then, so the first reminder shifts by
// the same 5:10, from 10:00 to 15:10.
TEST_F(NotificationTest, LeavingAndReturningTwiceInADayLeavesExactlyThree) {
    world().Pause();
    clock.AdvanceSeconds(600);
    world().Resume();
    EXPECT_EQ(record.Pending.size(), 3u) << "coming back cancels nothing";
    clock.AdvanceSeconds(5 * 3600);
    world().Pause();
    clock.AdvanceSeconds(600);
    world().Resume();
    ASSERT_EQ(record.Pending.size(), 3u);
    EXPECT_EQ(record.Pending[0].FireTime, (DateTime{2026, 12, 23, 15, 10, 0}))
        << "the second departure replaced the first";
    EXPECT_EQ(notifications->Pending().size(), 3u);
}

TEST_F(NotificationTest, QuittingSchedulesAndLeavesThemToTheSystem) {
    world().Quit();
    EXPECT_EQ(record.Pending.size(), 3u);
    EXPECT_EQ(record.Closings, 1);
}

TEST_F(NotificationTest, TextsAreDrawnForEachReminderFromTheFive) {
    std::vector<std::string> seen;
    // Twenty departures with three reminders each give 60 draws. If the draws are even, the chance
    // that one of five texts never appears is below 1 in 100,000.
    for (int i = 0; i < 20; ++i) {
        world().Pause();
        world().Resume();
        for (const Reminder& reminder : record.Pending) seen.push_back(reminder.Text);
    }
    std::sort(seen.begin(), seen.end());
    // unique() drops only neighbouring duplicates, so the sort has to come first.
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    EXPECT_EQ(seen.size(), NotificationController::notiMsg.size());
}

TEST_F(NotificationTest, PermissionIsAskedOnlyWhileNotGranted) {
    notifications->RequestAuthNoti();
    EXPECT_EQ(record.Asks, 1);
    record.Permission = NotificationPermission::Granted;
    notifications->RequestAuthNoti();
    EXPECT_EQ(record.Asks, 1);
    record.Permission = NotificationPermission::Denied;
    notifications->RequestAuthNoti();
    EXPECT_EQ(record.Asks, 2);
    // The counter goes up with each call, also with the one that asked nothing because permission
    // was granted: three calls, two asks.
    EXPECT_EQ(notifications->CountRequestAuth, 3);
}

TEST_F(NotificationTest, PendingDropsTheRemindersWhoseTimeHasCome) {
    world().Pause();
    world().Resume();
    // Two days on, the first two reminders have come due and the third is still five days off. The
    // recorder knows no clock and keeps all three, so the filtering is the controller's own.
    clock.AdvanceSeconds(2 * NotificationController::Day);
    const std::vector<Reminder> pending = notifications->Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].Title, "We miss you");
}

}  // namespace
}  // namespace hexolo::testing
