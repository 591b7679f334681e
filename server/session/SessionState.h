#pragma once

#include <optional>
#include <string>

namespace hexolo::server {

// What the server knows about one connection between its messages.
struct SessionState {
    // The peer's address as text, for throttling and log lines.
    std::string Address;
    // The account logged in on this connection.
    std::optional<std::string> UserId;
    // A connection registers at most one account.
    bool Registered = false;
};

}  // namespace hexolo::server
