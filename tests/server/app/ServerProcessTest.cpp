// The hexolo-server program itself, started and stopped as an operator would.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "net/protocol/messages/AccountMessages.h"
#include "tests/support/net/InProcessServer.h"
#include "tests/support/net/NetTestSupport.h"

namespace hexolo::testing {
namespace {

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

    std::string ReadLine() {
        char line[512];
        return std::fgets(line, sizeof line, out_) ? std::string(line) : std::string();
    }
    std::string ReadAll() {
        std::string all;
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
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
};

std::vector<std::string> TestArgs(const std::filesystem::path& dir) {
    return {"--port",        "0", "--data-dir",        dir.string(),
            "--hash-passes", "1", "--hash-memory-kib", "8",
            "--quiet"};
}

TEST(ServerProcess, ServesAndStopsCleanlyOnTermAndInt) {
    const auto dir = ScratchDir();
    TestAccount account;
    {
        ServerProcess server(TestArgs(dir));
        const uint16_t port = server.ReadPort();
        ASSERT_NE(port, 0);
        RawSocket client = RawSocket::Connect(port);
        account = Register(client, "Gale");
        ASSERT_FALSE(account.UserId.empty());
        EXPECT_EQ(server.StopWith(SIGTERM), 0);
        EXPECT_TRUE(client.WaitClosed());
    }
    ServerProcess again(TestArgs(dir));
    RawSocket client = RawSocket::Connect(again.ReadPort());
    EXPECT_EQ(Login(client, account.UserId, account.Password), CCommon::RESULT_OK);
    EXPECT_EQ(again.StopWith(SIGINT), 0);

    // The log in the data folder names the account and holds no password.
    std::ifstream log(dir / "server.log");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("registered account " + account.UserId), std::string::npos);
    EXPECT_EQ(text.find(account.Password), std::string::npos);
}

TEST(ServerProcess, HelpAndBadFlags) {
    ServerProcess help({"--help"});
    EXPECT_NE(help.ReadAll().find("--data-dir"), std::string::npos);
    EXPECT_EQ(help.Wait(), 0);
    ServerProcess bad({"--port", "nope"});
    EXPECT_EQ(bad.Wait(), 2);
}

TEST(ServerProcess, AnAddressInUseIsAnError) {
    LoopbackListener taken;
    const auto dir = ScratchDir();
    std::vector<std::string> args = TestArgs(dir);
    args[1] = std::to_string(taken.Port());
    ServerProcess server(args);
    EXPECT_EQ(server.Wait(), 1);
}

}  // namespace
}  // namespace hexolo::testing
