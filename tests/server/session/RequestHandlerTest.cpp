/*
 * Drives the request handler directly, without sockets, and checks the packets it returns and the
 * session state it leaves behind. Send passes a message to Handle together with session_, and As
 * parses one of the replies. The session lasts from one Send to the next, so whether a test has
 * registered or logged in decides how later requests are answered. The base fixture supplies the
 * handler, the store and a clock that is moved to end a season. The last test wires up its own
 * services over a store that throws.
 */
#include "server/session/RequestHandler.h"

#include <gtest/gtest.h>

#include "tests/server/ServerFixture.h"

namespace hexolo::server {
namespace {

class RequestHandlerTest : public ServerFixture {
  protected:
    // Copies the id and body into a second packet, so the handler reads one assembled from bytes,
    // much as it would be after arriving from a client.
    template <class Message>
    std::vector<CPacket> Send(const Message& message) {
        CPacket packet = BuildPacket(message);
        CPacket received;
        received.Assign(packet.Id(), packet.PacketBuffer());
        return handler_.Handle(session_, received);
    }

    // A wrong id fails the check but lets the test go on. An unreadable body gives a default
    // message, so later checks run on its defaults and do not dereference an empty optional.
    template <class Message>
    static Message As(CPacket& packet) {
        EXPECT_EQ(packet.Id(), Message::Id);
        return ReadMessage<Message>(packet).value_or(Message{});
    }

    // Registers on the session; the issued id and password.
    std::pair<std::string, std::string> RegisterHere(std::string name = "Alice") {
        std::vector<CPacket> replies = Send(AutoRegisterRequest{"", std::move(name)});
        // at(0) throws on an empty reply list, which fails the test cleanly where plain indexing
        // would be undefined behaviour.
        const AutoRegisterReply reply = As<AutoRegisterReply>(replies.at(0));
        return {reply.UserId, reply.Password};
    }

    // Starts without a user id, which means not logged in; a successful registration or login
    // fills it in.
    SessionState session_{"10.0.0.1", std::nullopt, false};
};

TEST_F(RequestHandlerTest, HeartbeatIsAnsweredInKind) {
    std::vector<CPacket> replies = Send(HeartBeat{});
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].Id(), CCommon::MT_HEART_BEAT);
    EXPECT_EQ(replies[0].Length(), 8);
}

TEST_F(RequestHandlerTest, RegistrationIsFollowedByALoginResultAndTheSeason) {
    std::vector<CPacket> replies = Send(AutoRegisterRequest{"", "Alice"});
    // The order matters as well as the count: registration reply, login result, then season info.
    ASSERT_EQ(replies.size(), 3u);
    const AutoRegisterReply registered = As<AutoRegisterReply>(replies[0]);
    EXPECT_EQ(registered.Result, CCommon::RESULT_OK);
    EXPECT_EQ(registered.UserName, "Alice");
    EXPECT_FALSE(registered.Password.empty());

    const LoginResult login = As<LoginResult>(replies[1]);
    EXPECT_EQ(login.Result, CCommon::RESULT_OK);
    EXPECT_EQ(login.UserId, registered.UserId);
    EXPECT_EQ(login.SeasonId, 3);

    const TournamentInfo season = As<TournamentInfo>(replies[2]);
    EXPECT_EQ(season.SeasonId, 3);
    // The fixture's clock stands one hour into season 3: 604800 - 3600 leaves 601200 seconds.
    EXPECT_EQ(season.TimeRemain, 7 * 86400 - 3600);
    EXPECT_EQ(session_.UserId, registered.UserId);
}

TEST_F(RequestHandlerTest, AConnectionRegistersOnlyOnce) {
    RegisterHere();
    std::vector<CPacket> again = Send(AutoRegisterRequest{"", "Bob"});
    // A refusal is a single packet, with no login result or season info behind it.
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(As<AutoRegisterReply>(again[0]).Result, CCommon::RESULT_FAILED);
}

TEST_F(RequestHandlerTest, LoginResultsForEachOutcome) {
    const auto [id, password] = RegisterHere();
    SessionState fresh{"10.0.0.2", std::nullopt, false};
    // Stands in for a new connection: the user id is gone and the address differs, while the
    // account stays in the store.
    session_ = fresh;

    LoginRequest login;
    login.UserId = id;
    login.Password = password;
    std::vector<CPacket> ok = Send(login);
    // Login result and season info; there is no registration reply, and no reward is due.
    ASSERT_EQ(ok.size(), 2u);
    EXPECT_EQ(As<LoginResult>(ok[0]).Result, CCommon::RESULT_OK);
    EXPECT_EQ(session_.UserId, id);

    login.Password = "nope";
    std::vector<CPacket> refused = Send(login);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(As<LoginResult>(refused[0]).Result, CCommon::RESULT_FAILED);
    // A refused login carries just the 4-byte result code and none of the account fields.
    EXPECT_EQ(refused[0].BufferLength(), 4);
    // The earlier login had set the user id, so a failed attempt also logs the session out.
    EXPECT_FALSE(session_.UserId);

    login.UserId = "nobody";
    std::vector<CPacket> unknown = Send(login);
    EXPECT_EQ(As<LoginResult>(unknown.at(0)).Result, CCommon::RESULT_UNKNOWN_ACCOUNT);
}

TEST_F(RequestHandlerTest, AccountChangesNeedALogin) {
    std::vector<CPacket> rename = Send(RenameRequest{"Carol"});
    EXPECT_EQ(As<RenameReply>(rename.at(0)).Result, CCommon::RESULT_FAILED);
    std::vector<CPacket> avatar = Send(ReAvatarRequest{2});
    EXPECT_EQ(As<ReAvatarReply>(avatar.at(0)).Result, CCommon::RESULT_FAILED);
    // Nobody has registered in this test, so the refusal comes from the missing login and not from
    // the score.
    std::vector<CPacket> score = Send(UpdateScoreTournamentRequest{10});
    EXPECT_EQ(As<UpdateScoreTournamentReply>(score.at(0)).Result, CCommon::RESULT_FAILED);
    std::vector<CPacket> list = Send(GetRankTournamentRequest{});
    // A rank request without a login is still answered, with an empty list. The level update below
    // gets no packet, and that is also so after a login.
    EXPECT_TRUE(As<GetRankTournamentReply>(list.at(0)).Ranks.empty());
    EXPECT_TRUE(Send(UpdateScoreRequest{0, 5}).empty());
}

TEST_F(RequestHandlerTest, RenameAvatarAndLevelAreStoredAndEchoed) {
    const auto [id, password] = RegisterHere();
    std::vector<CPacket> rename = Send(RenameRequest{"Zo\xC3\xAB"});
    const RenameReply renamed = As<RenameReply>(rename.at(0));
    EXPECT_EQ(renamed.Result, CCommon::RESULT_OK);
    EXPECT_EQ(renamed.UserName, "Zo\xC3\xAB");
    // One letter is too short for a name. The stored record checked at the end still has the
    // earlier name, so a refused rename changes nothing; the same goes for avatar 999.
    EXPECT_EQ(As<RenameReply>(Send(RenameRequest{"X"}).at(0)).Result, CCommon::RESULT_FAILED);

    std::vector<CPacket> avatar = Send(ReAvatarRequest{4});
    EXPECT_EQ(As<ReAvatarReply>(avatar.at(0)).AvatarId, 4);
    EXPECT_EQ(As<ReAvatarReply>(Send(ReAvatarRequest{999}).at(0)).Result, CCommon::RESULT_FAILED);

    EXPECT_TRUE(Send(UpdateScoreRequest{0, 12}).empty());
    // The level update has no reply, so the store is the one place where its effect can be seen.
    const AccountRecord stored = *store_.FindAccount(id);
    EXPECT_EQ(stored.UserName, "Zo\xC3\xAB");
    EXPECT_EQ(stored.AvatarId, 4);
    EXPECT_EQ(stored.Level, 12);
}

TEST_F(RequestHandlerTest, ScoresAddUpAndTheListIncludesThePlayer) {
    const auto [id, password] = RegisterHere("Alice");
    EXPECT_EQ(As<UpdateScoreTournamentReply>(Send(UpdateScoreTournamentRequest{120}).at(0)).Result,
              CCommon::RESULT_OK);
    Send(UpdateScoreTournamentRequest{30});
    // The negative score is refused and must not be added: the list below shows 120 + 30 = 150,
    // not 149.
    EXPECT_EQ(As<UpdateScoreTournamentReply>(Send(UpdateScoreTournamentRequest{-1}).at(0)).Result,
              CCommon::RESULT_FAILED);

    std::vector<CPacket> list = Send(GetRankTournamentRequest{});
    const GetRankTournamentReply reply = As<GetRankTournamentReply>(list.at(0));
    ASSERT_EQ(reply.Ranks.size(), 1u);
    EXPECT_EQ(reply.Ranks[0].UserId, id);
    EXPECT_EQ(reply.Ranks[0].RealName, "Alice");
    EXPECT_EQ(reply.Ranks[0].Score, 150);

    LoginRequest login{id, password};
    session_ = SessionState{"10.0.0.1", std::nullopt, false};
    std::vector<CPacket> again = Send(login);
    const LoginResult result = As<LoginResult>(again.at(0));
    // Groups count from 0 but ranks from 1, so the only player has group 0 and rank 1.
    EXPECT_EQ(result.Season[0], 0);  // group
    EXPECT_EQ(result.Season[1], 150);
    EXPECT_EQ(result.Season[2], 1);  // rank
}

TEST_F(RequestHandlerTest, AfterTheSeasonALoginOffersTheRewardUntilItIsClaimed) {
    const auto [id, password] = RegisterHere("Alice");
    Send(UpdateScoreTournamentRequest{120});
    // One hour into season 3 plus seven days is one hour into season 4, so the season just ended
    // is 3.
    clock_.Advance(7 * 86400);
    const LoginRequest login{id, password};

    std::vector<CPacket> replies = Send(login);
    // The third packet is the reward offer; it comes after the season info and only while a reward
    // is unclaimed.
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_EQ(As<LoginResult>(replies[0]).SeasonId, 4);
    EXPECT_EQ(As<TournamentInfo>(replies[1]).SeasonId, 4);
    const RewardTopInTournament due = As<RewardTopInTournament>(replies[2]);
    EXPECT_EQ(due.OldSeasonId, 3);
    EXPECT_EQ(due.Rank, 1);

    // 4 is the reward id and 3 the season that ended. The same claim sent again fails with rank 0.
    const GetRewardTournamentReply claimed =
        As<GetRewardTournamentReply>(Send(GetRewardTournamentRequest{4, 3}).at(0));
    EXPECT_EQ(claimed.Result, CCommon::RESULT_OK);
    EXPECT_EQ(claimed.Rank, 1);
    const GetRewardTournamentReply again =
        As<GetRewardTournamentReply>(Send(GetRewardTournamentRequest{4, 3}).at(0));
    EXPECT_EQ(again.Result, CCommon::RESULT_FAILED);
    EXPECT_EQ(again.Rank, 0);
    // With the reward claimed, a login is back to two packets.
    EXPECT_EQ(Send(login).size(), 2u);
}

TEST_F(RequestHandlerTest, RewardClaimsAreRefusedWithTheirRewardId) {
    RegisterHere();
    // The player registered during season 3 and has no score in season 2, so nothing is due. The
    // refusal still repeats reward id 4.
    std::vector<CPacket> replies = Send(GetRewardTournamentRequest{4, 2});
    const GetRewardTournamentReply reply = As<GetRewardTournamentReply>(replies.at(0));
    EXPECT_EQ(reply.Result, CCommon::RESULT_FAILED);
    EXPECT_EQ(reply.RewardId, 4);
}

TEST_F(RequestHandlerTest, MessagesTheGameDoesNotSendGetNoAnswer) {
    // Registering first shows that the silence below is not caused by a missing login.
    RegisterHere();
    EXPECT_TRUE(Send(GetRankScoreRequest{"VN"}).empty());
    EXPECT_TRUE(Send(GetTop3TournamentTotalRequest{1}).empty());
    EXPECT_TRUE(Send(SetUserDataRequest{}).empty());
    EXPECT_TRUE(Send(RecountryRequest{"VN"}).empty());
    CPacket unknown;
    unknown.Assign(9999, std::vector<uint8_t>{1, 2, 3});
    EXPECT_TRUE(handler_.Handle(session_, unknown).empty());
}

// A store whose season table has failed.
class BrokenScoreStore : public SqliteServerStore {
  public:
    // The in-memory database works as usual; only adding a season score throws, so the failure
    // strikes in the middle of a request.
    BrokenScoreStore() : SqliteServerStore(":memory:") {}
    ScoreOutcome AddSeasonScore(const ScoreReport&, const ScoreRules&) override {
        throw StoreError("disk I/O error");
    }
};

TEST(RequestHandlerStoreFailure, IsLoggedAndAnsweredAsARefusal) {
    BrokenScoreStore store;
    ManualServerClock clock(ServerFixture::kNow);
    ServerLog log;
    log.SetEcho(false);
    // Capture has to start before the request, or the line about the failure would not be kept for
    // the checks below.
    log.StartCapture();
    ScriptedCredentials credentials;
    PasswordHasher hasher(HashCost::Minimum());
    LoginThrottle throttle(store, clock, {});
    AccountService accounts(store, hasher, credentials, throttle, log, clock, {});
    TournamentService tournament(store, clock, {});
    RequestHandler handler(accounts, tournament, log);

    // The user id is set directly, without an account. Without it the request would be refused for
    // want of a login, giving the same failed result without ever reaching the store.
    SessionState session{"a", std::string("id1"), false};
    CPacket report = BuildPacket(UpdateScoreTournamentRequest{10});
    const std::vector<CPacket> replies = handler.Handle(session, report);
    ASSERT_EQ(replies.size(), 1u);
    // replies is const and reading needs a packet that is not, hence the copy.
    CPacket reply = replies[0];
    EXPECT_EQ(ReadMessage<UpdateScoreTournamentReply>(reply)->Result, CCommon::RESULT_FAILED);
    ASSERT_FALSE(log.CapturedLines().empty());
    // The exception text goes to the log as its last line, while the player gets just the failed
    // result.
    EXPECT_NE(log.CapturedLines().back().find("disk I/O error"), std::string::npos);
}

}  // namespace
}  // namespace hexolo::server
