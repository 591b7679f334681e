/*
 * Stands in for the platform's scheduler by writing each request into a Record owned by the test,
 * which can still read it after the controller has taken ownership of the scheduler. Cancelling
 * empties the pending set but leaves the channels and counters, and reminders stay pending
 * whatever the time.
 */
#pragma once

#include <vector>

#include "services/notifications/NotificationScheduler.h"

namespace hexolo::testing {

// A scheduler that records what it is asked and keeps the pending set as a device would.
class RecordingScheduler : public NotificationScheduler {
  public:
    struct Record {
        std::vector<NotificationChannel> Channels;
        std::vector<Reminder> Pending;
        int Cancels = 0;
        int Asks = 0;
        int Closings = 0;
        // The one input among the results: tests set it to choose what Permission() reports.
        NotificationPermission Permission = NotificationPermission::NotAsked;
    };
    explicit RecordingScheduler(Record& record) : r_(record) {}

    void RegisterChannel(const NotificationChannel& channel) override {
        r_.Channels.push_back(channel);
    }
    void CancelAll() override {
        ++r_.Cancels;
        r_.Pending.clear();
    }
    void Schedule(const Reminder& reminder) override { r_.Pending.push_back(reminder); }
    NotificationPermission Permission() const override { return r_.Permission; }
    void RequestPermission() override { ++r_.Asks; }
    void AppClosing() override { ++r_.Closings; }

  private:
    // Must outlive the scheduler, which owns nothing of it.
    Record& r_;
};

}  // namespace hexolo::testing
