#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

namespace hexolo::testing {

// Runs `body` in a forked child that then kills itself with SIGKILL, as a phone ends an app:
// no destructors, no flushing. True when the child did die that way. The parent must not
// hold the store file open while the child writes it.
inline bool RunAndKill(const std::function<void()>& body) {
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        body();
        std::raise(SIGKILL);
        ::_exit(3);  // not reached
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace hexolo::testing
