#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "net/protocol/CCommon.h"

namespace hexolo {

struct CSocketSettings {
    // The ranking server's host (a build setting of the game) and port.
    std::string Host = "127.0.0.1";
    uint16_t Port = CCommon::SERVER_PORT;
    // A connect (name resolution included) that has not completed by then fails.
    std::chrono::milliseconds ConnectTimeout{10000};
    // Received packets waiting for the frame loop; more is treated as a lost connection.
    size_t MaxQueuedPackets = 256;
    // Frames waiting to be written; more is treated as a lost connection.
    size_t MaxQueuedSendBytes = 64 * 1024;
};

}  // namespace hexolo
