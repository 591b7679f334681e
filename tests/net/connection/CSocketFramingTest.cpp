// Received bytes over a real loopback socket: frames, the per-tick pump and bad lengths.
#include <thread>

#include "tests/net/connection/SocketFixture.h"

namespace hexolo::testing {
namespace {

using CSocketFraming = SocketFixture;

TEST_F(CSocketFraming, ConnectLogsAndSendsTheLoginRequest) {
    socket_->StartSocket(CCommon::CT_LOGIN, "abcdefghij", "secret");
    std::optional<RawSocket> peer = listener_.Accept();
    ASSERT_TRUE(peer);
    ASSERT_TRUE(PumpUntil([&] { return connects_ == 1; }));
    EXPECT_EQ(lastConnectType_, CCommon::CT_LOGIN);
    std::optional<CPacket> login = peer->ReadPacket();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->Id(), CCommon::MT_LOGIN);
    const LoginRequest request = *ReadMessage<LoginRequest>(*login);
    EXPECT_EQ(request.UserId, "abcdefghij");
    // The password does reach the peer, which gives the check at the end its meaning: it was used,
    // yet no log line shows it.
    EXPECT_EQ(request.Password, "secret");
    EXPECT_TRUE(socket_->IsConnected());
    for (const char* line : {"Public IPv4: 127.0.0.1", "Public IPv6: ", "IpAddress = 127.0.0.1",
                             "connect completed", "client connected", "OnConnect"}) {
        EXPECT_TRUE(log_.Has(line)) << line;
    }
    EXPECT_FALSE(log_.Has("secret"));
}

TEST_F(CSocketFraming, TwoFramesInOneReadAreQueuedOldestFirst) {
    // Both frames leave in one write: 8 header bytes and 8 of payload, then a bare 8-byte header,
    // 24 bytes in all. The receiver has to find the boundary from the lengths.
    RawSocket peer = Connect();
    peer.SendBytes(
        Concat({PacketOf(5009, {1, 0, 0, 0, 2, 0, 0, 0}).ToFrame(), PacketOf(5008).ToFrame()}));
    ASSERT_TRUE(WaitQueued(2));
    // Each call handles one packet, so two frames need two calls.
    socket_->ProcessQueue(0.02);
    socket_->ProcessQueue(0.02);
    ASSERT_EQ(handled_.size(), 2u);
    EXPECT_EQ(handled_[0].Id(), 5009);
    EXPECT_EQ(handled_[0].BufferLength(), 8);
    EXPECT_EQ(handled_[1].Id(), 5008);
}

TEST_F(CSocketFraming, AFrameSplitByteByByteIsQueuedWithItsLastByte) {
    RawSocket peer = Connect();
    const std::vector<uint8_t> frame = PacketOf(287, {1, 0, 0, 0, 'A', 'n', 'n'}).ToFrame();
    // The frame has 15 bytes, 8 of header and 7 of payload. The loop sends the first 14 one at a
    // time and holds back the last, with pauses so that they tend to arrive in separate reads.
    for (size_t i = 0; i + 1 < frame.size(); ++i) {
        peer.SendBytes(std::span(&frame[i], 1));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Gives the socket time to take in what was sent, so that the empty queue means an incomplete
    // frame and not bytes still on their way.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(socket_->QueuedPackets(), 0u);
    peer.SendBytes(std::span(&frame.back(), 1));
    ASSERT_TRUE(WaitQueued(1));
    socket_->ProcessQueue(0.02);
    ASSERT_EQ(handled_.size(), 1u);
    EXPECT_EQ(handled_[0].BufferLength(), 7);
}

TEST_F(CSocketFraming, AnEightByteFrameGivesAnEmptyPacket) {
    RawSocket peer = Connect();
    // The length in the header counts the header itself, so 8 is the smallest valid value and
    // means no payload.
    peer.SendBytes(FrameHeader(8, 5012));
    ASSERT_TRUE(WaitQueued(1));
    socket_->ProcessQueue(0.02);
    ASSERT_EQ(handled_.size(), 1u);
    EXPECT_EQ(handled_[0].Id(), 5012);
    EXPECT_EQ(handled_[0].BufferLength(), 0);
}

TEST_F(CSocketFraming, ThreePacketsTakeThreeTicks) {
    RawSocket peer = Connect();
    peer.SendBytes(Concat({PacketOf(1).ToFrame(), PacketOf(2).ToFrame(), PacketOf(3).ToFrame()}));
    ASSERT_TRUE(WaitQueued(3));
    // The queue goes from 3 to 2, 1 and 0 while the handled count goes 1, 2, 3. A burst is spread
    // over ticks and not worked off in one.
    for (size_t tick = 1; tick <= 3; ++tick) {
        socket_->ProcessQueue(0.02);
        EXPECT_EQ(handled_.size(), tick);
        EXPECT_EQ(socket_->QueuedPackets(), 3 - tick);
    }
    EXPECT_EQ(handled_[2].Id(), 3);
}

TEST_F(CSocketFraming, AFailingHandlerDoesNotHoldUpTheNextPacket) {
    // The exception must stay inside ProcessQueue: it is logged, and the next call goes on with
    // packet 8.
    dispatcher_.Register(7, [](CPacket&) { throw std::runtime_error("bad reply"); });
    RawSocket peer = Connect();
    peer.SendBytes(Concat({PacketOf(7).ToFrame(), PacketOf(8).ToFrame()}));
    ASSERT_TRUE(WaitQueued(2));
    socket_->ProcessQueue(0.02);
    EXPECT_TRUE(log_.Has("bad reply"));
    socket_->ProcessQueue(0.02);
    // The packet whose handler threw is counted as handled too, so packet 8 is the second entry.
    ASSERT_EQ(handled_.size(), 2u);
    EXPECT_EQ(handled_[1].Id(), 8);
}

TEST_F(CSocketFraming, AHandlerThatClosesTheConnectionLosesOnlyThePacketsBehindIt) {
    dispatcher_.Register(7, [this](CPacket&) { socket_->Close(); });
    RawSocket peer = Connect();
    peer.SendBytes(Concat({PacketOf(7).ToFrame(), PacketOf(8).ToFrame()}));
    // Both packets have to be waiting before the first is handled. Otherwise packet 8 might not be
    // in the queue when Close empties it.
    ASSERT_TRUE(WaitQueued(2));
    socket_->ProcessQueue(0.02);
    // The second call finds nothing left and must cope with a closed socket.
    socket_->ProcessQueue(0.02);
    ASSERT_EQ(handled_.size(), 1u);
    EXPECT_EQ(socket_->QueuedPackets(), 0u);
    EXPECT_TRUE(peer.WaitClosed());
}

class CSocketBadLength : public SocketFixture, public ::testing::WithParamInterface<int32_t> {};

TEST_P(CSocketBadLength, IsALostConnection) {
    RawSocket peer = Connect();
    // Starts out logged in, so that the clearing of the flags by the lost connection is a visible
    // change.
    flags_.IsLogined = true;
    // The parameter is the length written in the second header. No payload follows, so the
    // connection must be dropped on the header alone.
    peer.SendBytes(Concat({PacketOf(5008).ToFrame(), FrameHeader(GetParam(), 50)}));
    ASSERT_TRUE(WaitUntil([&] { return LoginFlagsCleared(); }));
    EXPECT_FALSE(socket_->IsConnected());
    EXPECT_TRUE(log_.Has("bad frame length"));
    EXPECT_TRUE(peer.WaitClosed());
    // The good frame before the bad header still arrives.
    socket_->ProcessQueue(0.02);
    // Losing the connection through a bad length keeps what was queued before it, unlike a Close
    // called by the game, which empties the queue.
    ASSERT_EQ(handled_.size(), 1u);
    EXPECT_EQ(handled_[0].Id(), 5008);
}

// -1, 0 and 7 are shorter than the 8-byte header; 8193 and 1 << 30 are longer than a frame may be.
// A huge length has to be refused at once and not waited for.
INSTANTIATE_TEST_SUITE_P(Lengths, CSocketBadLength, ::testing::Values(-1, 0, 7, 8193, 1 << 30),
                         [](const auto& info) {
                             // GoogleTest does not take a minus sign in a test name, so -1 is
                             // spelled out; 7, for example, becomes "Length7".
                             return info.param < 0 ? std::string("Minus1")
                                                   : "Length" + std::to_string(info.param);
                         });

class CSocketSmallQueue : public SocketFixture {
  protected:
    CSocketSmallQueue() : SocketFixture(Settings()) {}
    // Static because it is called to build the argument for the base class, before this object's
    // own part exists.
    static CSocketSettings Settings() {
        CSocketSettings settings;
        // Both limits are small so that a few packets are enough to pass them.
        settings.MaxQueuedPackets = 4;
        settings.MaxQueuedSendBytes = 16 * 1024;
        return settings;
    }
};

TEST_F(CSocketSmallQueue, MorePacketsThanTheQueueHoldsIsALostConnection) {
    RawSocket peer = Connect();
    std::vector<uint8_t> five;
    // Five frames go to a queue that holds four. Nothing calls ProcessQueue meanwhile, so no room
    // is made and the fifth is one too many.
    for (int i = 0; i < 5; ++i) five = Concat({five, PacketOf(i).ToFrame()});
    peer.SendBytes(five);
    ASSERT_TRUE(WaitUntil([&] { return LoginFlagsCleared(); }));
    EXPECT_TRUE(log_.Has("receive queue full"));
    EXPECT_TRUE(peer.WaitClosed());
}

TEST_F(CSocketSmallQueue, SendsToAPeerThatDoesNotReadNeverBlockAndEndInALostConnection) {
    // The peer stays open but is never read from, so whatever the kernel does not take piles up in
    // the send queue until its limit of 16 KiB is passed.
    RawSocket peer = Connect();
    CPacket big;
    big.Create(6000);
    big.WriteString("", 8000);
    // Far more than the kernel's buffers and the send queue together.
    for (int i = 0; i < 2000 && !LoginFlagsCleared(); ++i) socket_->Send(big);
    ASSERT_TRUE(WaitUntil([&] { return LoginFlagsCleared(); }));
    EXPECT_TRUE(log_.Has("send queue full"));
}

}  // namespace
}  // namespace hexolo::testing
