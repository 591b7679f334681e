/*
 * Checks how the desktop shows reminders while the game runs and hands them to system timers when
 * it closes. Schedule puts a reminder in the pending list, Poll shows those that are due, and
 * AppClosing gives the rest to the timers. The work on the notification service and the timers
 * runs on the scheduler's own thread, so tests call Drain before they look at what the fakes
 * recorded. Time is passed to Poll, so no test waits.
 */
#include "services/notifications/DesktopNotificationScheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "services/notifications/NotificationController.h"

namespace hexolo::testing {
namespace {

constexpr DateTime kNow{2026, 12, 22, 10, 0, 0};

// Both record on the scheduler's own thread; the test reads them after Drain().
struct Desktop {
    // Service and Timers are what the fakes report as available. A test that changes them does so
    // before Make, so the scheduler sees the values from its start.
    bool Service = true;
    bool Timers = true;
    std::vector<std::string> Shown;
    std::vector<Reminder> Timed;
    int TimerCancels = 0;
};

class FakePresenter : public NotificationPresenter {
  public:
    explicit FakePresenter(Desktop& d) : d_(d) {}
    bool Available() override { return d_.Service; }
    bool Show(const std::string& title, const std::string& text) override {
        d_.Shown.push_back(title + " " + text);
        return true;
    }

  private:
    Desktop& d_;
};

class FakeTimers : public ReminderTimers {
  public:
    explicit FakeTimers(Desktop& d) : d_(d) {}
    bool Available() override { return d_.Timers; }
    bool Add(const Reminder& reminder) override {
        d_.Timed.push_back(reminder);
        return true;
    }
    void CancelAll() override { ++d_.TimerCancels; }

  private:
    Desktop& d_;
};

// Builds a reminder due the given seconds after kNow, on the channel that Make registers; Schedule
// turns down reminders for an unknown channel.
Reminder At(int64_t secondsFromNow, std::string title) {
    return {std::move(title), "text", NotificationController::ChannelId,
            FromSeconds(ToSeconds(kNow) + secondsFromNow)};
}

class DesktopSchedulerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::SetCapture(&log);
    }
    void TearDown() override {
        // The scheduler goes first, since its thread may still write to desktop and log.
        scheduler.reset();
        Log::SetCapture(nullptr);
        Log::SetEcho(true);
    }
    void Make() {
        scheduler = std::make_unique<DesktopNotificationScheduler>(
            std::make_unique<FakePresenter>(desktop), std::make_unique<FakeTimers>(desktop));
        // This first CancelAll clears timers left by an earlier run and accounts for the one
        // cancel that the tests find before doing anything else.
        scheduler->CancelAll();
        scheduler->RegisterChannel(NotificationController::Channel());
    }
    bool Logged(const std::string& text) const {
        for (const std::string& line : log)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    Desktop desktop;
    std::vector<std::string> log;
    std::unique_ptr<DesktopNotificationScheduler> scheduler;
};

TEST_F(DesktopSchedulerTest, ADueReminderIsShownOnceWhileTheGameRuns) {
    Make();
    scheduler->Schedule(At(60, "soon"));
    scheduler->Schedule(At(3600, "later"));
    // The reminder is due at 60 s: 59 is too early, 60 shows it, and 61 must not show it again.
    // The one due after an hour stays pending.
    scheduler->Poll(FromSeconds(ToSeconds(kNow) + 59));
    scheduler->Poll(FromSeconds(ToSeconds(kNow) + 60));
    scheduler->Poll(FromSeconds(ToSeconds(kNow) + 61));
    scheduler->Drain();
    EXPECT_EQ(desktop.Shown, std::vector<std::string>{"soon text"});
    ASSERT_EQ(scheduler->Pending().size(), 1u);
    EXPECT_EQ(scheduler->Pending()[0].Title, "later");
}

TEST_F(DesktopSchedulerTest, ClosingLeavesThePendingRemindersToTheTimers) {
    Make();
    for (const char* title : {"a", "b", "c"}) scheduler->Schedule(At(86400, title));
    // Reminders that are not due yet go to the timers in the order they were scheduled, and none
    // is shown on the way out.
    scheduler->AppClosing();
    scheduler->Drain();
    ASSERT_EQ(desktop.Timed.size(), 3u);
    EXPECT_EQ(desktop.Timed[2].Title, "c");
    EXPECT_TRUE(desktop.Shown.empty());
}

TEST_F(DesktopSchedulerTest, TheTimersOfAnEarlierRunAreCancelledAtStartOnly) {
    Make();
    // The cancel in Make already cleared the timers and none were set since, so these two calls
    // reach no timer.
    scheduler->CancelAll();  // the next departure
    scheduler->CancelAll();
    scheduler->Drain();
    EXPECT_EQ(desktop.TimerCancels, 1) << "leaving the app spawns no system command";
    scheduler->Schedule(At(86400, "a"));
    // Closing sets a timer, so the next CancelAll has something to remove again: one cancel from
    // the start and this one make 2.
    scheduler->AppClosing();
    scheduler->CancelAll();  // back after all (the platform closed nothing)
    scheduler->Drain();
    EXPECT_EQ(desktop.TimerCancels, 2);
}

TEST_F(DesktopSchedulerTest, TheLogSaysWhenNeitherWayExists) {
    desktop.Service = false;
    desktop.Timers = false;
    Make();
    // With an offset of 0 the reminder is due exactly at kNow, so the Poll below takes it at once
    // and its text goes to the log instead of a notification.
    scheduler->Schedule(At(0, "now"));
    scheduler->Poll(kNow);
    scheduler->AppClosing();
    scheduler->Drain();
    EXPECT_TRUE(Logged("no notification service answers and there is no per-user timer"));
    EXPECT_TRUE(Logged("notification (no notification service): now text"));
    EXPECT_TRUE(desktop.Shown.empty());
    EXPECT_TRUE(desktop.Timed.empty());
}

TEST_F(DesktopSchedulerTest, ARemindersChannelMustBeRegistered) {
    Make();
    Reminder stray = At(60, "stray");
    // Make registers a different channel, so Schedule refuses this reminder at once and logs the
    // unknown name. It never enters the pending list.
    stray.ChannelId = "other";
    scheduler->Schedule(stray);
    EXPECT_TRUE(scheduler->Pending().empty());
    EXPECT_TRUE(Logged("no channel other"));
}

TEST_F(DesktopSchedulerTest, AskingForThePermissionGrantsIt) {
    Make();
    EXPECT_EQ(scheduler->Permission(), NotificationPermission::NotAsked);
    // The answer is there as soon as the call returns, with no frame or Drain in between.
    scheduler->RequestPermission();
    EXPECT_EQ(scheduler->Permission(), NotificationPermission::Granted);
}

}  // namespace
}  // namespace hexolo::testing
