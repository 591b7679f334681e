/*
 * Finds programs in PATH and runs them with a time limit, without a shell. Find yields a full path
 * of the kind Run demands as its first argument. Run blocks its caller until the child ends or the
 * limit passes, so it belongs on a thread that may wait.
 */
#include "services/notifications/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <thread>

#include "engine/platform/Log.h"

extern char** environ;

namespace hexolo::ChildProcess {

std::optional<std::filesystem::path> Find(std::string_view name) {
    if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
    const char* path = std::getenv("PATH");
    if (path == nullptr) return std::nullopt;
    std::string_view folders = path;
    while (!folders.empty()) {
        const size_t colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        // Takes one entry per pass: "/usr/bin:/bin" gives "/usr/bin" and leaves "/bin", which has
        // no colon, so the rest becomes empty and the loop ends after it.
        folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
        // An empty entry would mean the working folder: never searched.
        if (folder.empty() || folder.front() != '/') continue;
        std::filesystem::path candidate = std::filesystem::path(folder) / name;
        // The first folder with an executable match wins, as PATH order demands.
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

std::optional<int> Run(const std::vector<std::string>& argv, std::chrono::milliseconds limit) {
    // posix_spawn does not search PATH, so a bare name would be taken relative to the working
    // folder.
    if (argv.empty() || argv.front().empty() || argv.front().front() != '/') return std::nullopt;
    std::vector<char*> args;
    // The pointers refer to the strings in argv, which must stay unchanged until the spawn
    // returns; the list has to end with a null pointer.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        posix_spawn_file_actions_addopen(&files, fd, "/dev/null",
                                         fd == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, args.front(), &files, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    // posix_spawn returns the error number itself, with 0 for success.
    if (error != 0) {
        Log::Error("cannot start " + argv.front());
        return std::nullopt;
    }

    // A steady clock keeps the limit unaffected by changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        // WNOHANG returns 0 while the child still runs. Checking before the deadline means that
        // even a limit of zero polls once.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0) return std::nullopt;
        if (std::chrono::steady_clock::now() >= deadline) {
            Log::Error(argv.front() + " did not finish in time and was stopped");
            kill(pid, SIGKILL);
            // The killed child must still be waited for, or it would remain as a zombie process.
            waitpid(pid, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!WIFEXITED(status)) return std::nullopt;
    return WEXITSTATUS(status);
}

}  // namespace hexolo::ChildProcess
