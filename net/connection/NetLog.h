#pragma once

#include <string_view>

namespace hexolo {

// Where the connection writes its diagnostic lines. Called from the frame loop and from the
// connection's I/O thread, so an implementation must be thread-safe.
class NetLog {
  public:
    virtual ~NetLog() = default;
    virtual void Info(std::string_view message) = 0;
    virtual void Error(std::string_view message) = 0;
};

}  // namespace hexolo
