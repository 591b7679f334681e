#pragma once

#include "engine/platform/Log.h"
#include "net/connection/NetLog.h"

namespace hexolo {

// The connection's diagnostics in the game's log (which is safe from any thread).
class GameNetLog : public NetLog {
  public:
    void Info(std::string_view message) override { Log::Info(message); }
    void Error(std::string_view message) override { Log::Error(message); }
};

}  // namespace hexolo
