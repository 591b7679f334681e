/*
 * Runs a real CSocket against a loopback listener in the test's own process. SetUp picks the port
 * and builds the socket, Connect takes it through a login, and the test then plays the server
 * through the returned RawSocket. Packets wait in the socket's queue until a tick hands them to
 * the dispatcher, so tests wait for the queue to fill and then call ProcessQueue themselves.
 * Callbacks leave their traces in handled_, connects_ and lastConnectType_.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/connection/CSocket.h"
#include "net/connection/PacketDispatcher.h"
#include "net/protocol/messages/AccountMessages.h"
#include "tests/support/net/NetTestSupport.h"
#include "tests/support/net/RawSocket.h"

namespace hexolo::testing {

// A CSocket wired as the game wires it (heartbeat replies to OnHeartBeat, a login request on
// connect), a fake server to talk to, an injected steady clock and recorded effects.
class SocketFixture : public ::testing::Test {
  protected:
    explicit SocketFixture(CSocketSettings settings = {}) : settings_(std::move(settings)) {}

    void SetUp() override {
        settings_.Host = "127.0.0.1";
        // Only the default port is replaced, so a port chosen through the constructor stays.
        if (settings_.Port == CCommon::SERVER_PORT) settings_.Port = listener_.Port();
        MakeSocket();
    }

    void MakeSocket() {
        // The old socket goes first; otherwise it would live until the assignment and overlap the
        // new one, which also has to become CSocket::Instance().
        socket_.reset();
        socket_ = std::make_unique<CSocket>(
            settings_, CSocket::Dependencies{log_, clock_, flags_,
                                             [this](CPacket& packet) {
                                                 // Recorded before dispatching, so packets without a
                                                 // handler are kept too, and in the state in which
                                                 // they arrived.
                                                 handled_.push_back(packet);
                                                 dispatcher_.Dispatch(packet);
                                             },
                                             [this](int32_t type, const std::string& userId,
                                                    const std::string& password) {
                                                 ++connects_;
                                                 lastConnectType_ = type;
                                                 LoginRequest request;
                                                 request.UserId = userId;
                                                 request.Password = password;
                                                 socket_->Send(BuildPacket(request));
                                             }});
        // The handler looks up socket_ when it runs, so it reaches the current socket even after
        // MakeSocket has replaced it.
        dispatcher_.Register(CCommon::MT_HEART_BEAT, [this](CPacket&) { socket_->OnHeartBeat(); });
    }

    // As the account does: start a connection and mark the login as requested.
    void StartLogin(const std::string& userId = "user", const std::string& password = "pass") {
        socket_->StartSocket(CCommon::CT_LOGIN, userId, password);
        flags_.IsLoginRequest = true;
    }

    // Ticks with no elapsed time until cond holds.
    bool PumpUntil(const std::function<bool()>& cond,
                   std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        return WaitUntil(
            [&] {
                // Zero elapsed time keeps the pumping from bringing a heartbeat closer.
                socket_->ProcessQueue(0.0);
                return cond();
            },
            timeout);
    }

    // A started login accepted by the fake server, with the login request read off the wire.
    RawSocket Connect() {
        // Compared with the count afterwards, so Connect also works for a second connection in the
        // same test.
        const int before = connects_;
        StartLogin();
        std::optional<RawSocket> peer = listener_.Accept();
        EXPECT_TRUE(peer.has_value());
        EXPECT_TRUE(PumpUntil([&] { return connects_ > before; }));
        // Takes the login request off the wire, so the next packet a test reads is one it caused
        // itself.
        EXPECT_TRUE(peer && peer->ReadPacketOfType(CCommon::MT_LOGIN));
        // The ASSERT macros cannot be used in a function that returns a value, so after a failed
        // accept the test goes on with an empty socket.
        return peer ? std::move(*peer) : RawSocket(-1);
    }

    // Waits for the exact count and does not tick, so the packets are still queued when it
    // returns.
    bool WaitQueued(size_t count) {
        return WaitUntil([&] { return socket_->QueuedPackets() == count; });
    }

    bool LoginFlagsCleared() const { return !flags_.IsLogined && !flags_.IsLoginRequest; }

    // Read when the socket is built, so a change takes effect with the next MakeSocket.
    CSocketSettings settings_;
    LoopbackListener listener_;
    CaptureNetLog log_;
    ManualSteadyClock clock_;
    AtomicLoginFlags flags_;
    PacketDispatcher dispatcher_;
    std::vector<CPacket> handled_;
    int connects_ = 0;
    int32_t lastConnectType_ = CCommon::CT_NONE;
    // Declared last and so destroyed first, while the log, clock, flags and dispatcher it uses
    // still exist.
    std::unique_ptr<CSocket> socket_;
};

inline CPacket PacketOf(int32_t id, std::vector<uint8_t> payload = {}) {
    CPacket packet;
    packet.Assign(id, payload);
    return packet;
}

// Joins frames for a single send, so that several can arrive in one read.
inline std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

}  // namespace hexolo::testing
