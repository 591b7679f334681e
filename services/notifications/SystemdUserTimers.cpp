/*
 * Shows a reminder after the game has gone by handing it to the user's systemd as a transient
 * timer that starts notify-send. Every public call first goes through Available, whose single
 * probe fills programs_ or leaves it empty for good. Add and CancelAll then build an argument
 * vector with the static helpers and run it as a child process, taking exit code 0 as success.
 */
#include "services/notifications/SystemdUserTimers.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/platform/Log.h"
#include "services/notifications/ChildProcess.h"

namespace hexolo {

namespace {

// Applies to each child run separately, so a first Add, which probes and then sets up its timer,
// can use it twice.
constexpr std::chrono::seconds kLimit{5};

// A run that yields no exit code counts as a failure, just like a nonzero one.
bool Succeeds(const std::vector<std::string>& argv) {
    const std::optional<int> status = ChildProcess::Run(argv, kLimit);
    return status && *status == 0;
}

}  // namespace

bool SystemdUserTimers::Available() {
    // The early returns below leave programs_ empty, so a failed probe is remembered as "no" and
    // not repeated.
    if (probed_) return programs_.has_value();
    probed_ = true;
    const auto run = ChildProcess::Find("systemd-run");
    const auto ctl = ChildProcess::Find("systemctl");
    const auto notify = ChildProcess::Find("notify-send");
    if (!run || !ctl) {
        Log::Info("notifications: no systemd here, so no per-user timers");
        return false;
    }
    if (!notify) {
        Log::Info("notifications: notify-send (libnotify-bin) is missing, so no per-user timers");
        return false;
    }
    // A user instance answers only where the session runs one.
    if (!Succeeds({ctl->string(), "--user", "--quiet", "show-environment"})) {
        Log::Info("notifications: no user instance of systemd answers, so no per-user timers");
        return false;
    }
    programs_ = Programs{*run, *ctl, *notify};
    return true;
}

std::string SystemdUserTimers::CalendarTime(const DateTime& t) {
    // A four-digit year gives 19 characters and the terminator; snprintf cuts off anything past
    // the buffer.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.Year, t.Month, t.Day,
                  t.Hour, t.Minute, t.Second);
    return text;
}

std::vector<std::string> SystemdUserTimers::TimerCommand(const Programs& programs,
                                                         const Reminder& reminder,
                                                         const std::string& unit,
                                                         const std::string& sessionBus) {
    // With --collect systemd unloads the unit even after a failure, and AccuracySec lets the timer
    // fire up to a minute late.
    std::vector<std::string> argv{programs.SystemdRun.string(),
                                  "--user",
                                  "--quiet",
                                  "--collect",
                                  "--unit=" + unit,
                                  "--on-calendar=" + CalendarTime(reminder.FireTime),
                                  "--timer-property=AccuracySec=1min"};
    // notify-send reaches the desktop through the session bus the game runs with.
    if (!sessionBus.empty()) argv.push_back("--setenv=DBUS_SESSION_BUS_ADDRESS=" + sessionBus);
    // The first "--" ends the options of systemd-run, the second those of notify-send, so a title
    // such as "-5 lives" is read as text.
    argv.insert(argv.end(), {"--", programs.NotifySend.string(), "--app-name=Hexolo", "--",
                             reminder.Title, reminder.Text});
    return argv;
}

std::vector<std::string> SystemdUserTimers::CancelCommand(const Programs& programs) {
    // systemctl matches the pattern against its loaded units itself; no shell is involved.
    return {programs.Systemctl.string(), "--user", "--quiet", "stop",
            std::string(UnitPrefix) + "*.timer"};
}

bool SystemdUserTimers::Add(const Reminder& reminder) {
    if (!Available()) return false;
    // Unique across runs: a timer that has fired and not yet been collected keeps its name.
    const std::string unit =
        UnitPrefix + std::to_string(std::time(nullptr)) + "-" + std::to_string(++added_);
    // getenv gives null for an unset variable; the empty string passed on instead makes
    // TimerCommand leave out --setenv.
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (Succeeds(TimerCommand(*programs_, reminder, unit, bus != nullptr ? bus : ""))) return true;
    Log::Error("notifications: systemd-run could not set up the timer " + unit);
    return false;
}

void SystemdUserTimers::CancelAll() {
    if (!Available()) return;
    if (!Succeeds(CancelCommand(*programs_)))
        Log::Error("notifications: systemctl could not stop the reminder timers");
}

}  // namespace hexolo
