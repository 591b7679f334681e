#pragma once

#include <cstdint>
#include <string_view>

#include "server/clock/ServerClock.h"
#include "server/store/ServerStore.h"

namespace hexolo::server {

struct ThrottleSettings {
    // Failed logins allowed per account and per source address within the window.
    int64_t MaxFailures = 100;
    int64_t WindowSeconds = 3600;
};

// Refuses logins, without checking them, once an account or a source address has failed too
// often within the window. The counts live in the store, so they hold across restarts and
// across server processes that share one store.
class LoginThrottle {
  public:
    LoginThrottle(ServerStore& store, const ServerClock& clock, ThrottleSettings settings);

    bool IsBlocked(std::string_view userId, std::string_view address);
    // userId empty when the login named no existing account.
    void RecordFailure(std::string_view userId, std::string_view address);

  private:
    ServerStore& store_;
    const ServerClock& clock_;
    ThrottleSettings settings_;
};

}  // namespace hexolo::server
