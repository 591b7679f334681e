#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "server/account/AccountService.h"
#include "server/account/CredentialSource.h"
#include "server/account/LoginThrottle.h"
#include "server/account/PasswordHasher.h"
#include "server/clock/ServerClock.h"
#include "server/config/ServerConfig.h"
#include "server/log/ServerLog.h"
#include "server/net/Server.h"
#include "server/session/RequestHandler.h"
#include "server/store/ServerStore.h"
#include "server/tournament/TournamentService.h"

namespace hexolo::server {

// One whole server built from its settings: the store in the data folder, the account and
// tournament services, and the listening server.
class ServerApp {
  public:
    // Throws when it cannot start (a damaged or newer database, an address in use, a bad
    // setting); the exception's text says why.
    ServerApp(
        const ServerConfig& config, ServerLog& log, const ServerClock& clock, bool handleSignals,
        std::unique_ptr<CredentialSource> credentials = std::make_unique<RandomCredentials>());

    uint16_t Port() const { return server_->Port(); }
    void Run() { server_->Run(); }
    void Stop() { server_->Stop(); }
    const std::filesystem::path& DataDir() const { return dataDir_; }

  private:
    std::filesystem::path dataDir_;
    std::unique_ptr<ServerStore> store_;
    PasswordHasher hasher_;
    std::unique_ptr<CredentialSource> credentials_;
    LoginThrottle throttle_;
    AccountService accounts_;
    TournamentService tournament_;
    RequestHandler handler_;
    std::unique_ptr<Server> server_;
};

// The store the settings name: SQLite in the data folder, or PostgreSQL.
std::unique_ptr<ServerStore> OpenServerStore(const ServerConfig& config,
                                             const std::filesystem::path& dataDir, ServerLog& log);

// The program: parses args, prints help or errors, serves until SIGINT or SIGTERM. The first
// line on out is "hexolo-server listening on ADDRESS:PORT". Returns the exit status.
int RunServerApp(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace hexolo::server
