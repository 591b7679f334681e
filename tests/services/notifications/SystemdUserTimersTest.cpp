/*
 * Checks the two halves of delivering reminders through systemd user timers: the argument vectors
 * built for systemd-run and systemctl, and the ChildProcess helper that runs programs. The command
 * builders are compared as plain vectors, so no timer is created or stopped here. The ChildProcess
 * tests do start real programs and need sh and sleep to be found on the machine.
 */
#include "services/notifications/SystemdUserTimers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "services/notifications/ChildProcess.h"

namespace hexolo::testing {
namespace {

using namespace std::chrono_literals;

const SystemdUserTimers::Programs kPrograms{"/usr/bin/systemd-run", "/usr/bin/systemctl",
                                            "/usr/bin/notify-send"};

TEST(SystemdUserTimers, TextsTravelAsArgumentsOfTheirOwn) {
    // The text is full of shell syntax, and it must come out as one unchanged argument. The
    // channel id "c" has no place in the command.
    const Reminder reminder{"Hey You,", "it's $(rm -rf ~); `x` \"q\" -n", "c",
                            DateTime{2026, 1, 2, 3, 4, 5}};
    const std::vector<std::string> argv = SystemdUserTimers::TimerCommand(
        kPrograms, reminder, "hexolo-reminder-1-1", "unix:path=/run/user/1000/bus");
    // The first "--" ends the options of systemd-run and the second those of notify-send, so a
    // title or text starting with a dash is not read as an option. Date and time fields are padded
    // to two digits: 2026, 1, 2, 3, 4, 5 becomes 2026-01-02 03:04:05.
    const std::vector<std::string> expected{"/usr/bin/systemd-run",
                                            "--user",
                                            "--quiet",
                                            "--collect",
                                            "--unit=hexolo-reminder-1-1",
                                            "--on-calendar=2026-01-02 03:04:05",
                                            "--timer-property=AccuracySec=1min",
                                            "--setenv=DBUS_SESSION_BUS_ADDRESS=unix:path=/run/"
                                            "user/1000/bus",
                                            "--",
                                            "/usr/bin/notify-send",
                                            "--app-name=Hexolo",
                                            "--",
                                            "Hey You,",
                                            "it's $(rm -rf ~); `x` \"q\" -n"};
    EXPECT_EQ(argv, expected);
    // With an empty bus address the --setenv argument is left out altogether, which makes the
    // vector one shorter.
    const std::vector<std::string> noBus =
        SystemdUserTimers::TimerCommand(kPrograms, reminder, "u", "");
    EXPECT_EQ(noBus.size(), expected.size() - 1);
}

TEST(SystemdUserTimers, CancellingStopsOnlyTheGamesTimers) {
    // The pattern matches the prefix of the unit names that the timers are created with, such as
    // hexolo-reminder-1-1. Changing one without the other would leave old timers running.
    EXPECT_EQ(SystemdUserTimers::CancelCommand(kPrograms),
              (std::vector<std::string>{"/usr/bin/systemctl", "--user", "--quiet", "stop",
                                        "hexolo-reminder-*.timer"}));
}

TEST(ChildProcess, RunsWithTheArgumentsAsGiven) {
    const auto sh = ChildProcess::Find("sh");
    ASSERT_TRUE(sh);
    // The script compares its two arguments: no shell ever expanded them on the way.
    const std::string odd = "a b; $(false) `false` *";
    // After -c and the script, sh takes the next argument as $0, so the extra "sh" fills that
    // place and the two odd strings become $1 and $2.
    EXPECT_EQ(ChildProcess::Run({sh->string(), "-c", "test \"$1\" = \"$2\"", "sh", odd, odd}, 5s),
              0);
    EXPECT_EQ(ChildProcess::Run({sh->string(), "-c", "exit 3"}, 5s), 3);
}

TEST(ChildProcess, RefusesWhatItCannotRunAndStopsWhatHangs) {
    EXPECT_FALSE(ChildProcess::Run({"sh", "-c", "true"}, 1s)) << "no PATH search";
    EXPECT_FALSE(ChildProcess::Run({}, 1s));
    // An absolute path that does not exist gives an empty result too, not an exit status.
    EXPECT_FALSE(ChildProcess::Run({"/nonexistent/program"}, 1s));
    EXPECT_FALSE(ChildProcess::Find("no-such-program-anywhere"));
    // Find takes a bare program name; one with a path in it is not resolved.
    EXPECT_FALSE(ChildProcess::Find("../sh"));
    const auto sleep = ChildProcess::Find("sleep");
    ASSERT_TRUE(sleep);
    const auto start = std::chrono::steady_clock::now();
    // The child would sleep 10 s but gets 100 ms. The 5 s bound below shows that Run did not wait
    // for it to end by itself, with ample room for a slow machine.
    EXPECT_FALSE(ChildProcess::Run({sleep->string(), "10"}, 100ms));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

}  // namespace
}  // namespace hexolo::testing
