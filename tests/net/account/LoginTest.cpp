// The account's login against a fake server on loopback: what it sends when, and what each
// outcome does to the stored account and the login flags.
#include <gtest/gtest.h>

#include "net/connection/SteadyClock.h"
#include "net/protocol/messages/AccountMessages.h"
#include "net/protocol/messages/ScoreMessages.h"
#include "tests/net/account/FakeServerFixture.h"

namespace hexolo::testing {
namespace {

using LoginTest = FakeServerFixture;

TEST_F(LoginTest, AFirstStartRegistersWithAnEmptyIdAndTheStoredName) {
    // An unset name and "Kim" both go out exactly as stored, so a missing name does not hold up
    // the registration.
    for (const char* name : {"", "Kim"}) {
        store.SetString(UserController::KeyUserName, name);
        const CPacket request = Start();
        ASSERT_EQ(request.Id(), CCommon::MT_AUTO_REGISTER) << name;
        const auto message = Decode<AutoRegisterRequest>(request);
        EXPECT_EQ(message.UserId, "");
        EXPECT_EQ(message.UserName, name);
        EXPECT_EQ(user->Socket()->ConnectType(), CCommon::CT_AUTO_REGISTER);
        EXPECT_TRUE(user->IsLoginRequest());
        EXPECT_FALSE(user->IsLogined());
        // The account is started afresh for each name, because the stored name is looked at on a
        // first start.
        Restart();
    }
}

TEST_F(LoginTest, AShortIdIsNoAccountButTheRegistrationLogsInWithTheStoredPair) {
    // Two characters are too few for the id to count as an account, so the connect type is a
    // registration. The stored pair still decides the message, and it is a login. Connect type and
    // first message can therefore differ: an empty id gives CT_AUTO_REGISTER with
    // MT_AUTO_REGISTER, "ab" gives CT_AUTO_REGISTER with MT_LOGIN.
    StoreAccount("ab", "secret");
    const CPacket request = Start();
    EXPECT_EQ(user->Socket()->ConnectType(), CCommon::CT_AUTO_REGISTER);
    ASSERT_EQ(request.Id(), CCommon::MT_LOGIN);
    const auto login = Decode<LoginRequest>(request);
    EXPECT_EQ(login.UserId, "ab");
    EXPECT_EQ(login.Password, "secret");
    EXPECT_EQ(login.Platform, "Android");
    EXPECT_EQ(login.Version, "4.9.0");
}

TEST_F(LoginTest, ARegistrationStoresTheCredentialsApartAndLogsInOnTheSameConnection) {
    ASSERT_EQ(Start().Id(), CCommon::MT_AUTO_REGISTER);
    Reply(AutoRegisterReply{CCommon::RESULT_OK, "u123456789", "pw0123456", "Player123"});
    // Read stays on the accepted connection. NextRequest would wait for a second one and so could
    // not show that the login follows on the same socket.
    const std::optional<CPacket> login = Read();
    ASSERT_TRUE(login);
    ASSERT_EQ(login->Id(), CCommon::MT_LOGIN);
    EXPECT_EQ(Decode<LoginRequest>(*login).UserId, "u123456789");
    EXPECT_EQ(Decode<LoginRequest>(*login).Password, "pw0123456");

    EXPECT_EQ(store.GetString(UserController::KeyUserId), "u123456789");
    EXPECT_EQ(credentials.GetSecret(UserController::KeyUserPassWord), "pw0123456");
    // The password is a secret: not in the plain store, not in any log line.
    EXPECT_FALSE(store.HasKey(UserController::KeyUserPassWord));
    for (const std::string& line : log) EXPECT_EQ(line.find("pw0123456"), std::string::npos);
    for (const std::string& line : netLog.Lines())
        EXPECT_EQ(line.find("pw0123456"), std::string::npos);
    // The name the server chose arrives with the login result.
    EXPECT_EQ(store.GetString(UserController::KeyUserName), "");
    // A successful registration is only half the way: the request stays pending through the login
    // that follows, and only the login result sets IsLogined.
    EXPECT_TRUE(user->IsLoginRequest());
    EXPECT_FALSE(user->IsLogined());

    Reply(Success("Player123"));
    EXPECT_TRUE(FrameUntil([&] { return user->IsLogined(); }));
    EXPECT_EQ(store.GetString(UserController::KeyUserName), "Player123");
}

TEST_F(LoginTest, ARefusedRegistrationClosesTheConnection) {
    ASSERT_EQ(Start().Id(), CCommon::MT_AUTO_REGISTER);
    // A reply left at its defaults counts as a refusal, since its result is not RESULT_OK. The
    // other tests here use LoginResult{} in the same way.
    Reply(AutoRegisterReply{});
    EXPECT_TRUE(PeerClosed());
    EXPECT_TRUE(FrameUntil([&] { return !user->IsLoginRequest(); }));
    EXPECT_TRUE(Logged("Lỗi đăng ký"));
    EXPECT_EQ(store.GetString(UserController::KeyUserId), "");
}

TEST_F(LoginTest, ALoginResultStoresANameOfThreeOrMoreCharacters) {
    struct Case {
        const char* name;
        const char* stored;
    };
    // "Al" has two characters, so the stored "Kim" stays. "Ali" is exactly at the limit of three
    // and replaces it, as does "Ngọc" with four. The login itself succeeds in all three cases.
    for (const Case& c : {Case{"Al", "Kim"}, Case{"Ali", "Ali"}, Case{"Ngọc", "Ngọc"}}) {
        StoreAccount("u123456789", "secret");
        store.SetString(UserController::KeyUserName, "Kim");
        ASSERT_EQ(Start().Id(), CCommon::MT_LOGIN);
        Reply(Success(c.name));
        EXPECT_TRUE(FrameUntil([&] { return user->IsLogined(); }));
        // IsLoginRequest is not cleared by success. Both flags are true while logged in, so code
        // that wants to know whether a login is still pending has to look at IsLogined too.
        EXPECT_TRUE(user->IsLoginRequest());
        EXPECT_EQ(store.GetString(UserController::KeyUserName), c.stored) << c.name;
        Restart();
    }
}

TEST_F(LoginTest, TheLevelIsReportedOnlyWhenTheServerHasAnotherOne) {
    // The game is at level 7. A server that also has 7 needs no report; one that has 3 is sent an
    // update carrying 7.
    for (const int32_t serverLevel : {7, 3}) {
        StoreAccount("u123456789", "secret");
        host.Level = 7;
        ASSERT_EQ(Start().Id(), CCommon::MT_LOGIN);
        Reply(Success("Robin", serverLevel));
        ASSERT_TRUE(FrameUntil([&] { return user->IsLogined(); }));
        // Read skips heartbeats, so an empty result after 300 ms means that no other request was
        // sent in that time.
        const std::optional<CPacket> next = Read(std::chrono::milliseconds(300));
        if (serverLevel == 7) {
            EXPECT_FALSE(next.has_value()) << "nothing but heartbeats";
        } else {
            ASSERT_TRUE(next.has_value());
            ASSERT_EQ(next->Id(), CCommon::MT_UPDATE_SCORE);
            EXPECT_EQ(Decode<UpdateScoreRequest>(*next).Level, 7);
        }
        Restart();
    }
}

TEST_F(LoginTest, TheSeasonOfTheLoginResultIsThePlayersOwn) {
    StoreAccount("u123456789", "secret");
    ASSERT_EQ(Start().Id(), CCommon::MT_LOGIN);
    // The last argument is the season: 12 here, and -1 further down for a result that has none.
    Reply(Success("Robin", 0, 12));
    ASSERT_TRUE(FrameUntil([&] { return user->IsLogined(); }));
    EXPECT_EQ(user->Tournament().CurrentMySeasonId(), 12);
    // A later result without a season leaves it as it was.
    Reply(Success("Robin", 0, -1));
    // The account is logged in already, so the second result changes no flag that could be waited
    // for. Frames simply run for a while to let it be handled.
    FrameFor(0.2f);
    EXPECT_EQ(user->Tournament().CurrentMySeasonId(), 12);
}

TEST_F(LoginTest, AnUnknownAccountIsForgottenAndTheNextPassRegisters) {
    StoreAccount("u123456789", "secret");
    ASSERT_EQ(Start().Id(), CCommon::MT_LOGIN);
    LoginResult unknown;
    unknown.Result = CCommon::RESULT_UNKNOWN_ACCOUNT;
    Reply(unknown);
    // The pending flag has to drop before another pass can start a login, because Login does
    // nothing while one is pending.
    EXPECT_TRUE(FrameUntil([&] { return !user->IsLoginRequest(); }));
    EXPECT_EQ(store.GetString(UserController::KeyUserId), "");
    // The registration comes on a new connection, and its empty id shows that the forgotten one is
    // not sent again.
    const CPacket next = NextRequest();
    EXPECT_EQ(next.Id(), CCommon::MT_AUTO_REGISTER);
    EXPECT_EQ(Decode<AutoRegisterRequest>(next).UserId, "");
}

TEST_F(LoginTest, ARefusedLoginClosesAndTheNextPassLogsInAgain) {
    StoreAccount("u123456789", "secret");
    ASSERT_EQ(Start().Id(), CCommon::MT_LOGIN);
    Reply(LoginResult{});
    EXPECT_TRUE(PeerClosed());
    EXPECT_FALSE(user->IsLoginRequest());
    EXPECT_TRUE(Logged("Login failed"));
    EXPECT_EQ(NextRequest().Id(), CCommon::MT_LOGIN);
    // A plain refusal keeps the stored id, unlike RESULT_UNKNOWN_ACCOUNT, which erases it. That is
    // why the retry is a login and not a registration.
    EXPECT_EQ(store.GetString(UserController::KeyUserId), "u123456789");
}

// A password the server keeps refusing is of no use: after three refusals in a row the game
// registers a new account. A throttled login was not checked and does not count.
TEST_F(LoginTest, ALoginRefusedThreeTimesInARowRegistersANewAccount) {
    StoreAccount("u123456789", "secret");
    ASSERT_EQ(Start().Id(), CCommon::MT_LOGIN);
    LoginResult throttled;
    throttled.Result = CCommon::RESULT_THROTTLED;
    // The count goes 1, still 1 after the throttled reply, then 2, and each time the game comes
    // back with a login. If the throttled reply counted, the third round would already bring a
    // registration and fail here. It does not break the row either: the refusal after the loop is
    // the third and tips it over.
    for (const LoginResult& refusal : {LoginResult{}, throttled, LoginResult{}}) {
        Reply(refusal);
        ASSERT_TRUE(PeerClosed());
        ASSERT_EQ(NextRequest().Id(), CCommon::MT_LOGIN);
    }
    Reply(LoginResult{});
    ASSERT_TRUE(PeerClosed());
    EXPECT_EQ(NextRequest().Id(), CCommon::MT_AUTO_REGISTER);
}

TEST_F(LoginTest, ALoginWithNoReplyTimesOutAndIsRetried) {
    StoreAccount("u123456789", "secret");
    ManualSteadyClock steady;
    UserSettings settings = Online(listener.Port(), 2.0);
    // The login timeout is measured on this clock, which the test moves by hand, so 21 seconds
    // pass at once and not in real waiting.
    settings.Clock = &steady;
    ASSERT_EQ(Start(settings).Id(), CCommon::MT_LOGIN);
    FrameFor(1.f);
    EXPECT_TRUE(user->IsLoginRequest());
    steady.Advance(std::chrono::seconds(21));
    Step(2);  // a fixed-rate tick
    EXPECT_FALSE(user->IsLoginRequest());
    EXPECT_TRUE(PeerClosed());
    EXPECT_TRUE(netLog.Has("login timed out"));
    EXPECT_EQ(NextRequest().Id(), CCommon::MT_LOGIN);
}

TEST_F(LoginTest, LoginWhilePendingOrDoneDoesNothing) {
    StoreAccount("u123456789", "secret");
    ASSERT_EQ(Start().Id(), CCommon::MT_LOGIN);
    user->Login();
    // No connection arriving within 200 ms shows that the second Login call opened nothing while
    // the first was pending.
    EXPECT_FALSE(listener.Accept(std::chrono::milliseconds(200)));
    Reply(Success());
    ASSERT_TRUE(FrameUntil([&] { return user->IsLogined(); }));
    user->Login();
    FrameFor(1.f);
    EXPECT_FALSE(listener.Accept(std::chrono::milliseconds(100)));
    EXPECT_TRUE(user->IsLogined());
}

TEST_F(LoginTest, ALostConnectionIsFollowedByANewLogin) {
    StoreAccount("u123456789", "secret");
    ASSERT_EQ(Start().Id(), CCommon::MT_LOGIN);
    Reply(Success());
    ASSERT_TRUE(FrameUntil([&] { return user->IsLogined(); }));
    peer.Close();
    // Both flags must fall. With either still set, the next pass would find a login pending or
    // done and would not connect again.
    EXPECT_TRUE(FrameUntil([&] { return !user->IsLogined() && !user->IsLoginRequest(); }));
    EXPECT_EQ(NextRequest().Id(), CCommon::MT_LOGIN);
}

// A login result that was still waiting in the queue when its connection went away must not
// mark the account logged in on no connection.
TEST_F(LoginTest, ALoginResultOfALostConnectionLogsNobodyIn) {
    StoreAccount("u123456789", "secret");
    UserSettings settings = Online(listener.Port(), 60);
    ASSERT_EQ(Start(settings).Id(), CCommon::MT_LOGIN);
    Reply(Success());
    // No frame runs between the reply and the close, so the game can meet the result and the loss
    // of its connection together.
    peer.Close();
    FrameFor(0.3f);
    EXPECT_FALSE(user->IsLogined());
    EXPECT_FALSE(user->IsLoginRequest());
}

TEST_F(LoginTest, OfflineNothingIsStarted) {
    Build();
    FrameFor(2.f);
    EXPECT_FALSE(user->Online());
    EXPECT_FALSE(user->IsLoginRequest());
    // Without a server the login log line must be absent as well, which rules out an attempt that
    // began and failed quickly.
    EXPECT_FALSE(Logged(UserController::LoginLogLine));
}

}  // namespace
}  // namespace hexolo::testing
