#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "services/notifications/ReminderTimers.h"

namespace hexolo {

// Reminders after the game has closed through the user's own systemd instance: each is a
// transient timer unit "hexolo-reminder-…" (systemd-run --user --on-calendar) that runs
// notify-send with the title and text as arguments. CancelAll stops every timer with that name
// prefix. Available only when systemd-run, systemctl and notify-send exist and a user instance
// answers; nothing is assumed.
class SystemdUserTimers : public ReminderTimers {
  public:
    static constexpr const char* UnitPrefix = "hexolo-reminder-";

    struct Programs {
        std::filesystem::path SystemdRun;
        std::filesystem::path Systemctl;
        std::filesystem::path NotifySend;
    };

    bool Available() override;
    bool Add(const Reminder& reminder) override;
    void CancelAll() override;

    // The argument vector that sets up one reminder's timer.
    static std::vector<std::string> TimerCommand(const Programs& programs, const Reminder& reminder,
                                                 const std::string& unit,
                                                 const std::string& sessionBus);
    // The one that stops every timer the game left.
    static std::vector<std::string> CancelCommand(const Programs& programs);
    // "2026-12-23 10:00:00": local time, as systemd's calendar reads it.
    static std::string CalendarTime(const DateTime& time);

  private:
    std::optional<Programs> programs_;
    bool probed_ = false;
    int added_ = 0;
};

}  // namespace hexolo
