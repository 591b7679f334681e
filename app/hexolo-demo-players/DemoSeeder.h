#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "app/hexolo-demo-players/DemoPlan.h"

namespace hexolo::demo {

struct ServerAddress {
    std::string Host = "127.0.0.1";
    uint16_t Port = 4446;
};

// Puts one demo player on the server as the game would: registers a new account (which logs it
// in), takes the player's name and avatar, and reports its scores. Gives the account id (the
// issued password is dropped here). Throws DemoError when the server cannot be reached or
// refuses a step.
std::string SeedPlayer(const ServerAddress& server, const DemoPlayer& player,
                       std::chrono::milliseconds timeout);

}  // namespace hexolo::demo
