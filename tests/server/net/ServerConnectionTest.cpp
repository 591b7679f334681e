// hexolo-server in the test's process, spoken to over real loopback sockets.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <thread>

#include "net/protocol/messages/AccountMessages.h"
#include "tests/support/net/InProcessServer.h"
#include "tests/support/net/NetTestSupport.h"

namespace hexolo::testing {
namespace {

using namespace std::chrono_literals;

// The server is built from config_ inside Start, so a test changes its limits before calling it.
class ServerConnection : public ::testing::Test {
  protected:
    void SetUp() override { config_ = TestServerConfig(ScratchDir()); }
    // Returns the server so that the first client can connect in the same statement; later clients
    // go through server_.
    InProcessServer& Start() {
        server_ = std::make_unique<InProcessServer>(config_);
        return *server_;
    }
    // Polls because the server runs alongside the test, and its log line may not be there yet when
    // the client sees the effect.
    bool LogHas(std::string_view text) {
        return WaitUntil([&] { return AnyLineHas(server_->Log().CapturedLines(), text); });
    }

    server::ServerConfig config_;
    std::unique_ptr<InProcessServer> server_;
};

// A message without a body, so its frame is the 8-byte header alone.
CPacket Empty(int32_t id) {
    CPacket packet;
    packet.Create(id);
    return packet;
}

TEST_F(ServerConnection, HeartbeatsAreAnswered) {
    RawSocket client = Start().Connect();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(client.Send(Empty(CCommon::MT_HEART_BEAT)));
        std::optional<CPacket> reply = client.ReadPacket();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->Id(), CCommon::MT_HEART_BEAT);
        EXPECT_EQ(reply->Length(), 8);
    }
}

// TCP is a byte stream, so one read may hold several frames or a piece of one. Two joined frames,
// 16 bytes, must give two replies, and 8 bytes sent singly must give one.
TEST_F(ServerConnection, TwoFramesInOneWriteAndAFrameByteByByteAreBothAnswered) {
    RawSocket client = Start().Connect();
    std::vector<uint8_t> two = Empty(CCommon::MT_HEART_BEAT).ToFrame();
    const std::vector<uint8_t> again = two;
    two.insert(two.end(), again.begin(), again.end());
    client.SendBytes(two);
    EXPECT_TRUE(client.ReadPacket());
    EXPECT_TRUE(client.ReadPacket());

    for (uint8_t byte : again) {
        client.SendBytes(std::span(&byte, 1));
        // The pause gives each byte a chance to travel alone and not be merged with the next.
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_TRUE(client.ReadPacket());
}

TEST_F(ServerConnection, UnknownMessagesAreSkipped) {
    RawSocket client = Start().Connect();
    CPacket odd;
    odd.Create(4242);
    // The body makes the server step over four bytes to find the heartbeat that follows. That the
    // first reply is the heartbeat's shows the unknown message got none.
    odd.WriteInt(7);
    client.Send(odd);
    client.Send(Empty(CCommon::MT_HEART_BEAT));
    std::optional<CPacket> reply = client.ReadPacket();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->Id(), CCommon::MT_HEART_BEAT);
}

// Adds a length parameter through WithParamInterface, because the fixture already derives from
// Test.
class ServerBadLength : public ServerConnection, public ::testing::WithParamInterface<int32_t> {};

TEST_P(ServerBadLength, ClosesTheConnectionAtOnce) {
    RawSocket client = Start().Connect();
    // Only a header is sent and no body follows, so the close has to come from the length field
    // alone.
    client.SendBytes(FrameHeader(GetParam(), CCommon::MT_HEART_BEAT));
    EXPECT_TRUE(client.WaitClosed(2s));
    EXPECT_TRUE(LogHas("bad frame length"));
    // The server goes on serving others.
    RawSocket other = server_->Connect();
    other.Send(Empty(CCommon::MT_HEART_BEAT));
    EXPECT_TRUE(other.ReadPacket());
}

// The lengths -1, 0 and 7 fall short of the 8-byte header, and the last two are too long.
// Accepting 1 << 30 would mean waiting for a gigabyte of body.
INSTANTIATE_TEST_SUITE_P(Lengths, ServerBadLength, ::testing::Values(-1, 0, 7, 8193, 1 << 30),
                         [](const auto& info) {
                             // A test name cannot contain a minus sign, so -1 is spelled out.
                             return info.param < 0 ? std::string("Minus1")
                                                   : "Length" + std::to_string(info.param);
                         });

TEST_F(ServerConnection, ASilentConnectionIsClosedAfterTheIdleTime) {
    config_.IdleTimeoutSeconds = 1;
    RawSocket silent = Start().Connect();
    RawSocket chatty = server_->Connect();
    const auto start = std::chrono::steady_clock::now();
    // Six beats 300 ms apart take at least 1.8 seconds, longer than the idle limit of 1 second.
    // The chatty client must still be answered, so its messages have to restart the idle time.
    for (int i = 0; i < 6; ++i) {
        std::this_thread::sleep_for(300ms);
        chatty.Send(Empty(CCommon::MT_HEART_BEAT));
        ASSERT_TRUE(chatty.ReadPacket()) << "beat " << i;
    }
    EXPECT_TRUE(silent.WaitClosed(0ms) || silent.WaitClosed(2s));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 1s);
}

TEST_F(ServerConnection, TooManyMessagesCloseTheConnection) {
    config_.MessagesPerSecond = 5;
    config_.MessageBurst = 10;
    RawSocket client = Start().Connect();
    std::vector<uint8_t> flood;
    // With 10 messages allowed at once and 5 more each second, 30 would need about 4 seconds to
    // fit; sent in one write they go over the limit.
    for (int i = 0; i < 30; ++i) {
        const std::vector<uint8_t> beat = Empty(CCommon::MT_HEART_BEAT).ToFrame();
        flood.insert(flood.end(), beat.begin(), beat.end());
    }
    client.SendBytes(flood);
    EXPECT_TRUE(client.WaitClosed());
    EXPECT_TRUE(LogHas("too many messages"));
}

TEST_F(ServerConnection, ConnectionsPerAddressAreLimited) {
    config_.MaxConnectionsPerAddress = 2;
    RawSocket first = Start().Connect();
    RawSocket second = server_->Connect();
    RawSocket third = server_->Connect();
    EXPECT_TRUE(third.WaitClosed());
    EXPECT_TRUE(LogHas("connection limit"));
    // The limit turns away the newcomer and leaves the connections already open working.
    first.Send(Empty(CCommon::MT_HEART_BEAT));
    EXPECT_TRUE(first.ReadPacket());

    first.Close();
    // The server notices the close in its own time. Each try opens a new connection, since one
    // refused at the limit stays closed.
    EXPECT_TRUE(WaitUntil([&] {
        RawSocket fourth = server_->Connect();
        fourth.Send(Empty(CCommon::MT_HEART_BEAT));
        return fourth.ReadPacket(200ms).has_value();
    }));
}

TEST_F(ServerConnection, APeerThatNeverReadsIsCutOffAtTheOutputLimit) {
    // The message limits are raised out of reach so that the output limit is what ends this
    // connection. 16 KiB holds 2048 heartbeat replies of 8 bytes.
    config_.MessagesPerSecond = 1000000;
    config_.MessageBurst = 1000000;
    config_.MaxOutputKiB = 16;
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Set before connecting, so that the small receive window applies from the handshake on and
    // replies soon back up on the server.
    const int small = 4096;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(Start().Port());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    RawSocket client(fd);
    std::vector<uint8_t> beats;
    // 8192 beats of 8 bytes make 64 KiB for each send.
    for (int i = 0; i < 8192; ++i) {
        const std::vector<uint8_t> beat = Empty(CCommon::MT_HEART_BEAT).ToFrame();
        beats.insert(beats.end(), beat.begin(), beat.end());
    }
    // Replies pile up on the server until it gives up on this peer and closes.
    for (int round = 0; round < 200 && client.SendBytes(beats); ++round) {
        // Ends the loop once the cut-off is logged; a failed send ends it too. The 200 rounds cap
        // the total at 12.5 MiB.
        if (AnyLineHas(server_->Log().CapturedLines(), "does not read its replies")) break;
    }
    EXPECT_TRUE(LogHas("does not read its replies"));
}

TEST_F(ServerConnection, AStopLetsTheRequestInProgressFinishAndItsReplyOut) {
    // A costly hash keeps the registration on its worker while the server is told to stop.
    config_.HashPasses = 3;
    config_.HashMemoryKiB = 64 * 1024;
    RawSocket client = Start().Connect();
    client.Send(BuildPacket(AutoRegisterRequest{"", "Dana"}));
    // Gives the request time to reach the server and start hashing; the stop has to arrive while
    // that work is going on.
    std::this_thread::sleep_for(50ms);
    server_->Stop();
    std::optional<CPacket> reply = client.ReadPacketOfType(CCommon::MT_AUTO_REGISTER);
    ASSERT_TRUE(reply);
    const AutoRegisterReply registered = *ReadMessage<AutoRegisterReply>(*reply);
    ASSERT_EQ(registered.Result, CCommon::RESULT_OK);
    EXPECT_TRUE(client.WaitClosed());

    // What was acknowledged is in the store.
    InProcessServer again(config_);
    // The second server uses the same config_, hence the same data folder, so this login works
    // only if the account was stored.
    RawSocket next = again.Connect();
    EXPECT_EQ(Login(next, registered.UserId, registered.Password), CCommon::RESULT_OK);
}

TEST_F(ServerConnection, RegisterLoginRenameAvatarAndTheyLastAcrossARestart) {
    RawSocket first = Start().Connect();
    const TestAccount account = Register(first, "Erin");
    ASSERT_FALSE(account.UserId.empty());
    EXPECT_EQ(account.UserId.size(), 10u);
    EXPECT_EQ(account.Password.size(), 10u);

    RawSocket second = server_->Connect();
    ASSERT_EQ(Login(second, account.UserId, account.Password), CCommon::RESULT_OK);
    // The two escaped bytes are the UTF-8 form of c with a cedilla. The second escape ends by
    // itself because o is not a hex digit.
    second.Send(BuildPacket(RenameRequest{"Fran\xC3\xA7oise"}));
    std::optional<CPacket> renamed = second.ReadPacketOfType(CCommon::MT_RENAME);
    ASSERT_TRUE(renamed);
    EXPECT_EQ(ReadMessage<RenameReply>(*renamed)->UserName, "Fran\xC3\xA7oise");
    second.Send(BuildPacket(ReAvatarRequest{3}));
    std::optional<CPacket> avatar = second.ReadPacketOfType(CCommon::REPLACE_AVATAR);
    ASSERT_TRUE(avatar);
    EXPECT_EQ(ReadMessage<ReAvatarReply>(*avatar)->AvatarId, 3);

    // The first server is stopped before another one opens the same data folder.
    server_->Stop();
    InProcessServer again(config_);
    RawSocket third = again.Connect();
    // Sent by hand because the Login helper hands back just the result code, and the name inside
    // the reply is needed here.
    LoginRequest login;
    login.UserId = account.UserId;
    login.Password = account.Password;
    third.Send(BuildPacket(login));
    std::optional<CPacket> result = third.ReadPacketOfType(CCommon::MT_LOGIN_RESULT);
    ASSERT_TRUE(result);
    EXPECT_EQ(ReadMessage<LoginResult>(*result)->UserName, "Fran\xC3\xA7oise");
}

}  // namespace
}  // namespace hexolo::testing
