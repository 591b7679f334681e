/*
 * Starts the server binary as a child and lets a test follow it through its standard output and
 * stop it with signals. Reads take the output in order, so ReadPort must come before any other
 * read that would consume the listening line. StopWith and Wait collect the child, and the
 * destructor kills it only if neither has.
 */
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace hexolo::testing {

// hexolo-server as a child process, its standard output read through a pipe.
class ServerProcess {
  public:
    explicit ServerProcess(std::vector<std::string> args) {
        int out[2];
        EXPECT_EQ(::pipe(out), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            // The program's own name comes first and a null pointer ends the list, as execv
            // requires. The pointers lead into `args`, which must stay unchanged until the call.
            std::vector<char*> argv{const_cast<char*>(HEXOLO_SERVER_BINARY)};
            for (std::string& arg : args) argv.push_back(arg.data());
            argv.push_back(nullptr);
            ::execv(HEXOLO_SERVER_BINARY, argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        out_ = ::fdopen(out[0], "r");
    }
    ~ServerProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_) std::fclose(out_);
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    std::string ReadLine() {
        char line[512];
        return std::fgets(line, sizeof line, out_) ? std::string(line) : std::string();
    }
    std::string ReadAll() {
        std::string all;
        // A blank line arrives as a newline character, so an empty string means the end of the
        // output. The loop therefore blocks until the child closes its end.
        for (std::string line = ReadLine(); !line.empty(); line = ReadLine()) all += line;
        return all;
    }
    // The port from "hexolo-server listening on ADDRESS:PORT".
    uint16_t ReadPort() {
        const std::string line = ReadLine();
        const auto colon = line.rfind(':');
        return colon == std::string::npos
                   ? 0
                   : static_cast<uint16_t>(std::stoi(line.substr(colon + 1)));
    }
    // Sends the signal and waits; the exit status, or -1 when killed by a signal.
    int StopWith(int signal) {
        ::kill(pid_, signal);
        return Wait();
    }
    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        // Once waited for, the id may be given to another process, so it is cleared to keep the
        // destructor from signalling it.
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
};

}  // namespace hexolo::testing
