// The game's connection against a real hexolo-server: registration, login, rename, avatar.
#include <gtest/gtest.h>

#include "net/connection/CSocket.h"
#include "net/connection/PacketDispatcher.h"
#include "net/protocol/messages/AccountMessages.h"
#include "net/protocol/messages/TournamentMessages.h"
#include "tests/support/net/InProcessServer.h"
#include "tests/support/net/NetTestSupport.h"

namespace hexolo::testing {
namespace {

// A stand-in for the account controller: just enough of it to drive the connection.
class CSocketAgainstServer : public ::testing::Test {
  protected:
    // Builds the server first, because its port goes into the socket's settings. The callbacks
    // reach socket_ through this when they run, which is after a start, so it is already set by
    // then.
    void SetUp() override {
        server::ServerConfig config = TestServerConfig(ScratchDir());
        // Three wrong passwords are checked and the fourth attempt is refused, as
        // RejectedLoginsAreThrottled counts out.
        config.MaxFailedLogins = 3;
        server_ = std::make_unique<InProcessServer>(config);
        CSocketSettings settings;
        settings.Port = server_->Port();
        socket_ = std::make_unique<CSocket>(
            settings, CSocket::Dependencies{
                          log_, clock_, flags_, [this](CPacket& p) { dispatcher_.Dispatch(p); },
                          [this](int32_t type, const std::string& id, const std::string& password) {
                              // The type given to StartSocket comes back here and decides which
                              // request opens the conversation.
                              if (type == CCommon::CT_AUTO_REGISTER) {
                                  socket_->Send(BuildPacket(AutoRegisterRequest{"", "Hana"}));
                              } else {
                                  LoginRequest login;
                                  login.UserId = id;
                                  login.Password = password;
                                  socket_->Send(BuildPacket(login));
                              }
                          }});
        dispatcher_.Register(CCommon::MT_HEART_BEAT, [this](CPacket&) { socket_->OnHeartBeat(); });
        // The reply to a registration brings the new id and password, which later logins reuse. A
        // LoginResult follows for the same request, so a registration also adds an entry to
        // results_.
        dispatcher_.On<AutoRegisterReply>([this](const AutoRegisterReply& reply) {
            userId_ = reply.UserId;
            password_ = reply.Password;
        });
        // Success stores the profile and raises the login flags. An unknown account forgets the id
        // but keeps the link, so that a registration could follow. Other results, such as 0 for a
        // wrong password or 3 for throttling, close the link.
        dispatcher_.On<LoginResult>([this](const LoginResult& result) {
            results_.push_back(result.Result);
            if (result.Result == CCommon::RESULT_OK) {
                name_ = result.UserName;
                seasonId_ = result.SeasonId;
                flags_.LoginSuccess();
            } else if (result.Result == CCommon::RESULT_UNKNOWN_ACCOUNT) {
                userId_.clear();
                flags_.LoginFail();
            } else {
                socket_->Close();
                flags_.LoginFail();
            }
        });
        dispatcher_.On<RenameReply>([this](const RenameReply& reply) {
            if (reply.Result == CCommon::RESULT_OK) name_ = reply.UserName;
        });
        dispatcher_.On<ReAvatarReply>([this](const ReAvatarReply& reply) {
            if (reply.Result == CCommon::RESULT_OK) avatar_ = reply.AvatarId;
        });
        dispatcher_.On<TournamentInfo>(
            [this](const TournamentInfo& info) { timeRemain_ = info.TimeRemain; });
    }

    // Sends whatever pair is stored at the time of the call, so a test changes userId_ or
    // password_ first and then calls this.
    void Login(int32_t type) {
        socket_->StartSocket(type, userId_, password_);
        flags_.IsLoginRequest = true;
    }

    // The handlers run inside ProcessQueue, so a condition on what they store can come true only
    // while ticks go on.
    bool Pump(const std::function<bool()>& until) {
        return WaitUntil([&] {
            socket_->ProcessQueue(0.02);
            return until();
        });
    }

    std::unique_ptr<InProcessServer> server_;
    CaptureNetLog log_;
    SystemSteadyClock clock_;
    AtomicLoginFlags flags_;
    PacketDispatcher dispatcher_;
    // Declared after the server, log, clock, flags and dispatcher, so it is destroyed before them
    // and does not outlive what it uses.
    std::unique_ptr<CSocket> socket_;
    std::string userId_;
    std::string password_;
    std::string name_;
    int32_t avatar_ = 0;
    // Starts below zero so that a season of 0 or more proves that a login result was read.
    int32_t seasonId_ = -1;
    double timeRemain_ = 0;
    std::vector<int32_t> results_;
};

TEST_F(CSocketAgainstServer, RegisterThenLoginRenameAndChangeAvatar) {
    // Nothing is stored yet, so the id, password and name checked below must have come from the
    // server.
    Login(CCommon::CT_AUTO_REGISTER);
    ASSERT_TRUE(Pump([&] { return flags_.IsLogined.load(); }));
    EXPECT_EQ(userId_.size(), 10u);
    EXPECT_EQ(password_.size(), 10u);
    EXPECT_EQ(name_, "Hana");
    EXPECT_GE(seasonId_, 0);
    ASSERT_TRUE(Pump([&] { return timeRemain_ > 0; }));

    // A later start logs in with the stored pair on a new connection.
    flags_.LoginFail();
    // LoginFail has just lowered IsLogined; otherwise the wait below would pass at once on the
    // first login's flag.
    Login(CCommon::CT_LOGIN);
    ASSERT_TRUE(Pump([&] { return flags_.IsLogined.load(); }));
    EXPECT_EQ(results_, (std::vector<int32_t>{1, 1}));

    // The name has 6 characters but 8 bytes in UTF-8, so it comes back whole only if neither side
    // cuts or replaces the accented letters.
    socket_->Send(BuildPacket(RenameRequest{"H\xC3\xA9l\xC3\xA8ne"}));
    ASSERT_TRUE(Pump([&] { return name_ == "H\xC3\xA9l\xC3\xA8ne"; }));
    socket_->Send(BuildPacket(ReAvatarRequest{6}));
    ASSERT_TRUE(Pump([&] { return avatar_ == 6; }));
    EXPECT_FALSE(log_.Has(password_));
}

TEST_F(CSocketAgainstServer, AnUnknownAccountEmptiesTheStoredIdAndKeepsTheConnection) {
    // The id has the ten characters of an issued one, but no account was registered under it.
    userId_ = "nobody1234";
    password_ = "whatever12";
    Login(CCommon::CT_LOGIN);
    ASSERT_TRUE(Pump([&] { return !results_.empty(); }));
    EXPECT_EQ(results_[0], CCommon::RESULT_UNKNOWN_ACCOUNT);
    EXPECT_TRUE(userId_.empty());
    EXPECT_TRUE(socket_->IsConnected());
}

TEST_F(CSocketAgainstServer, RejectedLoginsAreThrottled) {
    Login(CCommon::CT_AUTO_REGISTER);
    ASSERT_TRUE(Pump([&] { return flags_.IsLogined.load(); }));
    const std::string password = password_;

    password_ = "wrongwrong";
    for (int attempt = 0; attempt < 4; ++attempt) {
        flags_.LoginFail();
        Login(CCommon::CT_LOGIN);
        // The registration already left one result, so attempt 0 waits for two entries and attempt
        // 3 for five.
        ASSERT_TRUE(Pump([&] { return results_.size() == static_cast<size_t>(attempt + 2); }));
    }
    // One success for the registration, three wrong passwords that were checked, then the refusal.
    EXPECT_EQ(results_, (std::vector<int32_t>{1, 0, 0, 0, 3}));
    EXPECT_FALSE(flags_.IsLoginRequest);

    // Even the right password is refused now, without being checked.
    password_ = password;
    Login(CCommon::CT_LOGIN);
    ASSERT_TRUE(Pump([&] { return results_.size() == 6; }));
    EXPECT_EQ(results_.back(), CCommon::RESULT_THROTTLED);
    EXPECT_TRUE(AnyLineHas(server_->Log().CapturedLines(), "login refused without checking"));
}

}  // namespace
}  // namespace hexolo::testing
