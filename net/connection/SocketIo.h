#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "net/connection/CSocketSettings.h"
#include "net/connection/LinkState.h"
#include "net/connection/NetLog.h"

namespace hexolo {

// The connection's I/O thread: resolve, connect with a time-out, read and cut frames, write
// queued frames. Every call only posts work to the thread, so it never blocks the caller;
// connects and replacements run one after the other there. The destructor stops the thread
// and joins it.
class SocketIo {
  public:
    SocketIo(const CSocketSettings& settings, NetLog& log, LinkState& state);
    ~SocketIo();
    SocketIo(const SocketIo&) = delete;
    SocketIo& operator=(const SocketIo&) = delete;

    // Replaces any earlier connection by a new one of this generation.
    void Connect(uint64_t generation);
    // Writes a frame on the connection of this generation; dropped if it is not current or
    // not connected.
    void Send(uint64_t generation, std::vector<uint8_t> frame);
    // Closes the connection if it is no longer current.
    void DropReplaced();

  private:
    class Thread;
    std::unique_ptr<Thread> thread_;
};

}  // namespace hexolo
