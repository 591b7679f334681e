#pragma once

#include <filesystem>
#include <memory>
#include <thread>

#include "net/protocol/messages/TournamentMessages.h"
#include "server/app/ServerApp.h"
#include "server/clock/ServerClock.h"
#include "tests/support/net/RawSocket.h"

namespace hexolo::testing {

// Settings for a server inside a test: a free loopback port, a scratch data folder, the
// cheapest password hashing, no log on stderr.
server::ServerConfig TestServerConfig(const std::filesystem::path& dataDir);

// A whole hexolo-server running on its own thread in the test's process; stopped (cleanly)
// and joined by the destructor.
class InProcessServer {
  public:
    explicit InProcessServer(const server::ServerConfig& config);
    InProcessServer(const server::ServerConfig& config, const server::ServerClock& clock);
    ~InProcessServer();

    uint16_t Port() const { return app_->Port(); }
    server::ServerLog& Log() { return log_; }
    RawSocket Connect() const { return RawSocket::Connect(Port()); }
    // Stops and waits for the server to finish.
    void Stop();

  private:
    server::SystemServerClock systemClock_;
    server::ServerLog log_;
    std::unique_ptr<server::ServerApp> app_;
    std::thread thread_;
};

// Protocol steps against a server, as the game's client would take them.
struct TestAccount {
    std::string UserId;
    std::string Password;
    std::string UserName;
};
// Registers on this socket; the account, or empty fields when refused.
TestAccount Register(RawSocket& socket, std::string_view name = "");
// Sends a login; the result code (0 when no result came).
int32_t Login(RawSocket& socket, std::string_view userId, std::string_view password);
// Reports a tournament score; the result code (0 when no reply came).
int32_t ReportScore(RawSocket& socket, int32_t score);
// The player's ranking list (empty when no reply came).
std::vector<UserRankData> RankList(RawSocket& socket);

}  // namespace hexolo::testing
