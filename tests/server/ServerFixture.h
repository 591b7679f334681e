#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

#include "server/account/AccountService.h"
#include "server/session/RequestHandler.h"
#include "server/store/SqliteServerStore.h"
#include "server/tournament/TournamentService.h"

namespace hexolo::server {

// Credentials drawn from a script (ids repeat to provoke clashes), then counted up.
class ScriptedCredentials : public CredentialSource {
  public:
    std::deque<std::string> Ids;
    std::string NewUserId() override {
        if (Ids.empty()) return "id" + std::to_string(next_++);
        std::string id = Ids.front();
        Ids.pop_front();
        return id;
    }
    std::string NewPassword() override { return "pw" + std::to_string(next_++); }
    std::string NewDefaultName() override { return "Player0000"; }

  private:
    int next_ = 1000;
};

// The server's logic on an in-memory store with a set clock and the cheapest hashing.
class ServerFixture : public ::testing::Test {
  public:
    static constexpr int64_t kNow = 1704067200 + 3 * 7 * 86400 + 3600;  // an hour into season 3

  protected:
    ServerFixture()
        : clock_(kNow),
          hasher_(HashCost::Minimum()),
          throttle_(store_, clock_, ThrottleSettings{5, 3600}),
          accounts_(store_, hasher_, credentials_, throttle_, log_, clock_, AccountSettings{}),
          tournament_(store_, clock_, TournamentSettings{}),
          handler_(accounts_, tournament_, log_) {
        log_.SetEcho(false);
        log_.StartCapture();
    }

    // Every log line so far, to check that no secret is in any.
    std::string AllLog() const {
        std::string all;
        for (const std::string& line : log_.CapturedLines()) all += line + "\n";
        return all;
    }

    SqliteServerStore store_{":memory:"};
    ManualServerClock clock_;
    ServerLog log_;
    ScriptedCredentials credentials_;
    PasswordHasher hasher_;
    LoginThrottle throttle_;
    AccountService accounts_;
    TournamentService tournament_;
    RequestHandler handler_;
};

}  // namespace hexolo::server
