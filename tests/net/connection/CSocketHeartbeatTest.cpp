// The heartbeat, timed on the injected steady clock and the ticks' elapsed time.
#include "tests/net/connection/SocketFixture.h"

namespace hexolo::testing {
namespace {

using namespace std::chrono_literals;
using CSocketHeartbeat = SocketFixture;

// A beat falls due once more than 1 s of ticks has added up, so with 0.1 s ticks the eleventh
// sends it. Tick 12 takes the reply and already counts towards the next beat, which gives 22 and
// then 33.
TEST_F(CSocketHeartbeat, GoesOutAboutOnceASecondWhileRepliesComeBack) {
    RawSocket peer = Connect();
    std::vector<int> sentAt;
    for (int tick = 1; tick <= 40; ++tick) {
        const bool before = socket_->HeartBeatReceived();
        socket_->ProcessQueue(0.1);
        clock_.Advance(100ms);
        // The flag going from true to false within one tick means this tick sent a beat.
        if (before && !socket_->HeartBeatReceived()) {
            sentAt.push_back(tick);
            ASSERT_TRUE(peer.ReadPacketOfType(CCommon::MT_HEART_BEAT));
            peer.Send(PacketOf(CCommon::MT_HEART_BEAT));
            // The reply must be queued before the next tick runs, or the later send ticks would
            // shift.
            ASSERT_TRUE(WaitQueued(1));
        }
    }
    // Each beat waits for more than 1 s of ticks, counted from the tick that took the reply.
    EXPECT_EQ(sentAt, (std::vector<int>{11, 22, 33}));
    EXPECT_TRUE(socket_->IsConnected());
}

TEST_F(CSocketHeartbeat, NoNewBeatWhileOneIsOutstanding) {
    RawSocket peer = Connect();
    socket_->ProcessQueue(1.1);
    ASSERT_TRUE(peer.ReadPacketOfType(CCommon::MT_HEART_BEAT));
    for (int i = 0; i < 3; ++i) {
        // Three seconds pass in all, short of the five that would close the link, while every tick
        // is long enough to make a beat due.
        clock_.Advance(1s);
        socket_->ProcessQueue(1.1);
    }
    EXPECT_FALSE(peer.ReadPacket(50ms));
}

TEST_F(CSocketHeartbeat, ALinkSilentForMoreThanFiveSecondsAfterABeatIsClosed) {
    RawSocket peer = Connect();
    flags_.IsLogined = true;
    socket_->ProcessQueue(1.1);
    ASSERT_TRUE(peer.ReadPacketOfType(CCommon::MT_HEART_BEAT));
    // Exactly 5 s after the beat is still in time; the 10 ms added below pass the limit.
    clock_.Advance(5s);
    socket_->ProcessQueue(5.0);
    EXPECT_TRUE(socket_->IsConnected());
    EXPECT_FALSE(log_.Has("connect timeout"));

    clock_.Advance(10ms);
    socket_->ProcessQueue(0.01);
    EXPECT_TRUE(log_.Has("connect timeout"));
    EXPECT_TRUE(log_.Has("close socket"));
    EXPECT_FALSE(socket_->IsConnected());
    // Closing also forgets the unanswered beat.
    EXPECT_TRUE(socket_->HeartBeatReceived());
    EXPECT_TRUE(LoginFlagsCleared());
    EXPECT_TRUE(peer.WaitClosed());
}

TEST_F(CSocketHeartbeat, NoBeatIsSentWithoutAConnection) {
    socket_->ProcessQueue(1.1);
    EXPECT_TRUE(socket_->HeartBeatReceived());

    RawSocket peer = Connect();
    peer.Close();
    ASSERT_TRUE(WaitUntil([&] { return !socket_->IsConnected(); }));
    socket_->ProcessQueue(1.1);
    EXPECT_TRUE(socket_->HeartBeatReceived());
}

TEST_F(CSocketHeartbeat, ANewConnectionStartsWithNoBeatOutstanding) {
    RawSocket first = Connect();
    socket_->ProcessQueue(1.1);
    ASSERT_FALSE(socket_->HeartBeatReceived());
    first.Close();
    ASSERT_TRUE(WaitUntil([&] { return !socket_->IsConnected(); }));
    // If the first link's beat still counted as outstanding, 30 s of silence would close the
    // second link on its first tick.
    clock_.Advance(30s);

    RawSocket second = Connect();
    EXPECT_TRUE(socket_->HeartBeatReceived());
    socket_->ProcessQueue(0.02);
    EXPECT_FALSE(log_.Has("connect timeout"));
    EXPECT_TRUE(socket_->IsConnected());
}

}  // namespace
}  // namespace hexolo::testing
