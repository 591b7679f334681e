#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "net/protocol/CPacket.h"
#include "net/protocol/FrameCutter.h"

namespace hexolo::testing {

using namespace std::chrono_literals;

// A plain blocking loopback TCP socket for tests: writes raw bytes or packets, reads frames
// with a time-out.
class RawSocket {
  public:
    // Connected to 127.0.0.1:port; an invalid socket (Valid() false) when refused.
    static RawSocket Connect(uint16_t port);
    explicit RawSocket(int fd) : fd_(fd) {}
    RawSocket(RawSocket&& other) noexcept;
    RawSocket& operator=(RawSocket&& other) noexcept;
    ~RawSocket();

    bool Valid() const { return fd_ >= 0; }
    // False when the peer is gone.
    bool SendBytes(std::span<const uint8_t> bytes);
    bool Send(const CPacket& packet) { return SendBytes(packet.ToFrame()); }
    // The next frame, or nothing on time-out, close, or a bad frame.
    std::optional<CPacket> ReadPacket(std::chrono::milliseconds timeout = 5s);
    // The next frame of type id, skipping others.
    std::optional<CPacket> ReadPacketOfType(int32_t id, std::chrono::milliseconds timeout = 5s);
    // True once the peer has closed the connection (anything it still sends is skipped).
    bool WaitClosed(std::chrono::milliseconds timeout = 5s);
    void Close();

  private:
    // Bytes read into the cutter; 0 on time-out, -1 on close or error.
    int ReadSome(std::chrono::milliseconds timeout);

    int fd_ = -1;
    FrameCutter cutter_;
};

// A listening socket on 127.0.0.1 and a free port: a fake server for the client's tests.
class LoopbackListener {
  public:
    // backlog as for listen(2).
    explicit LoopbackListener(int backlog = 16);
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    uint16_t Port() const { return port_; }
    std::optional<RawSocket> Accept(std::chrono::milliseconds timeout = 5s);
    void Close();

  private:
    int fd_ = -1;
    uint16_t port_ = 0;
};

// Builds a raw frame header with any Length (valid or not) and an id.
std::vector<uint8_t> FrameHeader(int32_t length, int32_t id);

}  // namespace hexolo::testing
