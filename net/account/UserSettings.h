#pragma once

#include <cstdint>
#include <optional>

#include "net/connection/CSocketSettings.h"

namespace hexolo {

class SteadyClock;
class NetLog;

// How the account reaches the ranking server. Without a server the game stays offline: no
// connection is ever started (the tests and the driver run so unless they ask for one).
struct UserSettings {
    std::optional<CSocketSettings> Server;
    // Seconds between two passes of the login loop.
    double LoginPeriod = 60.0;
    // A login or registration that has no result after this long is dropped (the connection is
    // closed) and left to the login loop. Longer than the connect time-out.
    double LoginReplyTimeout = 20.0;
    // Logins refused for a wrong password this many times in a row make the game register a new
    // account: the stored one is of no use any more.
    int32_t RejectedLoginsBeforeRegister = 3;
    // Tournament scores go one at a time, this many seconds apart at least: a server counts the
    // reports of a minute, and scores saved up offline must not run into its limit.
    double ScoreReportSpacing = 7.0;
    // Both may be null: the system's steady clock and the game's log.
    const SteadyClock* Clock = nullptr;
    NetLog* Log = nullptr;
};

}  // namespace hexolo
