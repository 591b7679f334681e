// The driver as a separate process, killed with SIGKILL between placements as a phone ends an
// app: the next start must resume the last saved placement exactly.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace hexolo::testing {
namespace {

// A running hexolo-sim with its standard input and output as pipes.
class SimProcess {
  public:
    explicit SimProcess(const std::string& store) {
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            if (FILE* quiet = std::fopen("/dev/null", "w")) ::dup2(::fileno(quiet), 2);
            ::close(in[1]);
            ::close(out[0]);
            ::execl(HEXOLO_SIM_BINARY, HEXOLO_SIM_BINARY, "--store", store.c_str(), "--seed", "3",
                    "--now", "01/01/2026 10:00:00", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        to_ = ::fdopen(in[1], "w");
        from_ = ::fdopen(out[0], "r");
    }
    ~SimProcess() {
        if (to_) std::fclose(to_);
        if (from_) std::fclose(from_);
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    // One command and its one-line answer.
    std::string Send(const std::string& line) {
        std::fputs((line + "\n").c_str(), to_);
        std::fflush(to_);
        std::string answer;
        int c;
        while ((c = std::fgetc(from_)) != EOF && c != '\n') answer += static_cast<char>(c);
        return answer;
    }
    // Kills the process at once; true when it died of the signal.
    bool Kill() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

  private:
    pid_t pid_ = -1;
    FILE* to_ = nullptr;
    FILE* from_ = nullptr;
};

// The part of a state answer between two keys.
std::string Between(const std::string& s, const std::string& from, const std::string& to) {
    size_t a = s.find("\"" + from + "\"");
    size_t b = s.find("\"" + to + "\"", a);
    return a == std::string::npos || b == std::string::npos ? "" : s.substr(a, b - a);
}

TEST(SimProcess, KilledBetweenPlacementsResumesTheLastSavedOne) {
    const char* tmp = std::getenv("HEXOLO_TEST_TMP");
    std::filesystem::path dir = std::filesystem::path(tmp ? tmp : "/tmp") / "sim-kill";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string store = (dir / "store.db").string();

    std::string before;
    {
        SimProcess sim(store);
        ASSERT_NE(sim.Send("record 1;300;6;2,35;5,45;10,L,50;11,W").find("\"ok\":true"),
                  std::string::npos);
        ASSERT_NE(sim.Send("level 5").find("\"ok\":true"), std::string::npos);
        sim.Send("tray 0 1214");
        sim.Send("tray 1 24");
        ASSERT_EQ(sim.Send("place 0 3 2"), "{\"ok\":true,\"placed\":true}");
        ASSERT_EQ(sim.Send("place 1 1 2"), "{\"ok\":true,\"placed\":true}");
        before = sim.Send("state");
        ASSERT_TRUE(sim.Kill());
    }
    SimProcess again(store);
    ASSERT_NE(again.Send("level 5").find("\"ok\":true"), std::string::npos);
    const std::string after = again.Send("state");
    EXPECT_NE(after.find("\"countMove\":2"), std::string::npos) << after;
    EXPECT_EQ(Between(after, "score", "rotation"), Between(before, "score", "rotation"));
    EXPECT_EQ(Between(after, "cells", "eat"), Between(before, "cells", "eat"));
    EXPECT_FALSE(Between(before, "cells", "eat").empty());
}

}  // namespace
}  // namespace hexolo::testing
