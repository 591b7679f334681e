// Connect failures, replacement, close and teardown of the connection.
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "tests/net/connection/SocketFixture.h"

namespace hexolo::testing {
namespace {

using namespace std::chrono_literals;
using CSocketLifecycle = SocketFixture;

// A loopback port with nothing listening on it.
uint16_t ClosedPort() {
    // The system picks a free port for the listener. Closing it again leaves a number that was
    // valid a moment ago and now refuses connections.
    LoopbackListener listener;
    const uint16_t port = listener.Port();
    listener.Close();
    return port;
}

// The settings go in through the constructor, so each change of port needs a new socket from
// MakeSocket. The count of one at the end shows that the failed attempt did not run the connect
// callback.
TEST_F(CSocketLifecycle, AFailedConnectClearsTheFlagsAndTheNextAttemptConnects) {
    settings_.Port = ClosedPort();
    MakeSocket();
    StartLogin();
    ASSERT_TRUE(PumpUntil([&] { return LoginFlagsCleared(); }));
    EXPECT_TRUE(log_.Has("client closed before connected: "));
    EXPECT_FALSE(socket_->IsConnected());

    settings_.Port = listener_.Port();
    MakeSocket();
    RawSocket peer = Connect();
    EXPECT_TRUE(socket_->IsConnected());
    EXPECT_EQ(connects_, 1);
}

TEST_F(CSocketLifecycle, AConnectThatHangsTimesOut) {
    // A listener whose accept queue is full drops further connection attempts unanswered.
    LoopbackListener full(0);
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i) {
        // Non-blocking, because a connect that gets no answer would otherwise hold up the test
        // itself.
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(full.Port());
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        fillers.push_back(fd);
    }
    // Gives the fillers time to occupy the accept queue before the socket under test tries to
    // connect.
    std::this_thread::sleep_for(50ms);
    settings_.Port = full.Port();
    // Well below the 5 s that PumpUntil waits by default, so the timeout is seen before the wait
    // gives up.
    settings_.ConnectTimeout = 300ms;
    MakeSocket();
    StartLogin();
    ASSERT_TRUE(PumpUntil([&] { return LoginFlagsCleared(); }));
    EXPECT_TRUE(log_.Has("client closed before connected: timed out"));
    EXPECT_EQ(connects_, 0);
    for (int fd : fillers) ::close(fd);
}

TEST_F(CSocketLifecycle, AReplacedConnectionsLateCompletionsChangeNothing) {
    RawSocket first = Connect();
    first.SendBytes(PacketOf(5009).ToFrame());
    ASSERT_TRUE(WaitQueued(1));

    // Replacing drops what the first connection queued; its socket's pending read then
    // completes (aborted), which must neither raise a disconnect nor clear the new login.
    StartLogin("second", "pw2");
    EXPECT_EQ(socket_->QueuedPackets(), 0u);
    std::optional<RawSocket> second = listener_.Accept();
    ASSERT_TRUE(second);
    ASSERT_TRUE(PumpUntil([&] { return connects_ == 2; }));
    // Both login flags are up from here on, so a late completion of the first connection that
    // cleared them would show in the checks below.
    flags_.LoginSuccess();
    EXPECT_TRUE(first.WaitClosed());
    first.SendBytes(PacketOf(5008).ToFrame());
    // There is no event to wait for when nothing should happen, so a short pause gives stale
    // completions and the late packet their chance to do harm.
    std::this_thread::sleep_for(50ms);
    socket_->ProcessQueue(0.02);

    EXPECT_TRUE(flags_.IsLogined);
    EXPECT_TRUE(flags_.IsLoginRequest);
    EXPECT_TRUE(socket_->IsConnected());
    EXPECT_TRUE(handled_.empty());
    std::optional<CPacket> login = second->ReadPacketOfType(CCommon::MT_LOGIN);
    ASSERT_TRUE(login);
    EXPECT_EQ(ReadMessage<LoginRequest>(*login)->UserId, "second");

    // The second link must still be reading after the first one's leftovers have come in.
    second->Send(PacketOf(5004));
    ASSERT_TRUE(WaitQueued(1));
}

TEST_F(CSocketLifecycle, TwoQuickStartsConnectOnlyTheSecond) {
    socket_->StartSocket(CCommon::CT_AUTO_REGISTER, "", "");
    socket_->StartSocket(CCommon::CT_LOGIN, "again", "pw");
    ASSERT_TRUE(PumpUntil([&] { return connects_ >= 1; }));
    // A late connect from the first start would arrive during this pause, and the tick after it
    // would raise the count to two. The recorded type then tells which of the two starts won.
    std::this_thread::sleep_for(50ms);
    socket_->ProcessQueue(0.0);
    EXPECT_EQ(connects_, 1);
    EXPECT_EQ(lastConnectType_, CCommon::CT_LOGIN);
}

TEST_F(CSocketLifecycle, CloseDropsTheQueueAndTheLinkAndClearsTheFlags) {
    RawSocket peer = Connect();
    flags_.IsLogined = true;
    // Both frames go out in one write and stay queued, since WaitQueued does not tick. Close
    // therefore has something to drop.
    peer.SendBytes(Concat({PacketOf(1).ToFrame(), PacketOf(2).ToFrame()}));
    ASSERT_TRUE(WaitQueued(2));
    socket_->Close();
    EXPECT_EQ(socket_->QueuedPackets(), 0u);
    EXPECT_FALSE(socket_->IsConnected());
    EXPECT_TRUE(LoginFlagsCleared());
    EXPECT_TRUE(log_.Has("close socket"));
    EXPECT_TRUE(peer.WaitClosed());
    socket_->Send(PacketOf(231));  // lost, quietly
    socket_->ProcessQueue(0.02);
    EXPECT_TRUE(handled_.empty());
}

// This socket was never started, so Close has no link to end and must not log out a user whose
// flags were set elsewhere.
TEST_F(CSocketLifecycle, CloseWithoutAConnectionLeavesTheFlagsAlone) {
    flags_.LoginSuccess();
    socket_->Close();
    EXPECT_TRUE(flags_.IsLogined);
}

TEST_F(CSocketLifecycle, ThePeerHangingUpIsALostConnection) {
    RawSocket peer = Connect();
    flags_.LoginSuccess();
    peer.Close();
    // Waits without ticking: the loss is noticed and the flags are cleared even if ProcessQueue is
    // not called.
    ASSERT_TRUE(WaitUntil([&] { return LoginFlagsCleared(); }));
    EXPECT_FALSE(socket_->IsConnected());
    EXPECT_TRUE(log_.Has("connection closed by the server"));
}

TEST_F(CSocketLifecycle, WritingToAPeerThatHungUpIsALostConnectionNotASignal) {
    RawSocket peer = Connect();
    flags_.LoginSuccess();
    peer.Close();
    CPacket beat;
    beat.Create(CCommon::MT_HEART_BEAT);
    // Without MSG_NOSIGNAL the second write after the reset would raise SIGPIPE and end the
    // test program.
    for (int i = 0; i < 50 && socket_->IsConnected(); ++i) {
        socket_->Send(beat);
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(WaitUntil([&] { return LoginFlagsCleared(); }));
}

TEST_F(CSocketLifecycle, DestroyingTheSocketMidConnectEndsItsThread) {
    StartLogin();
    socket_.reset();
    // Destruction races with the connect, so the listener may or may not have seen a connection.
    // Both outcomes are fine, but one that did arrive must have been closed.
    std::optional<RawSocket> peer = listener_.Accept(500ms);
    if (peer) {
        EXPECT_TRUE(peer->WaitClosed());
    }
    EXPECT_EQ(CSocket::Instance(), nullptr);
}

TEST_F(CSocketLifecycle, TheFirstSocketIsTheInstance) {
    EXPECT_EQ(CSocket::Instance(), socket_.get());
}

}  // namespace
}  // namespace hexolo::testing
