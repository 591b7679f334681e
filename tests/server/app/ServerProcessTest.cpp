// The hexolo-server program itself, started and stopped as an operator would.
#include <gtest/gtest.h>
#include <signal.h>

#include <ctime>
#include <fstream>
#include <string>

#include "net/protocol/messages/AccountMessages.h"
#include "net/protocol/messages/TournamentMessages.h"
#include "tests/server/TestStores.h"
#include "tests/server/app/ServerProcess.h"
#include "tests/support/net/InProcessServer.h"
#include "tests/support/net/NetTestSupport.h"

namespace hexolo::testing {
namespace {

std::vector<std::string> TestArgs(const std::filesystem::path& dir) {
    return {"--port",        "0", "--data-dir",        dir.string(),
            "--hash-passes", "1", "--hash-memory-kib", "8",
            "--quiet"};
}

TEST(ServerProcess, ServesAndStopsCleanlyOnTermAndInt) {
    const auto dir = ScratchDir();
    TestAccount account;
    {
        ServerProcess server(TestArgs(dir));
        const uint16_t port = server.ReadPort();
        ASSERT_NE(port, 0);
        RawSocket client = RawSocket::Connect(port);
        account = Register(client, "Gale");
        ASSERT_FALSE(account.UserId.empty());
        EXPECT_EQ(server.StopWith(SIGTERM), 0);
        EXPECT_TRUE(client.WaitClosed());
    }
    ServerProcess again(TestArgs(dir));
    RawSocket client = RawSocket::Connect(again.ReadPort());
    EXPECT_EQ(Login(client, account.UserId, account.Password), CCommon::RESULT_OK);
    EXPECT_EQ(again.StopWith(SIGINT), 0);

    // The log in the data folder names the account and holds no password.
    std::ifstream log(dir / "server.log");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("registered account " + account.UserId), std::string::npos);
    EXPECT_EQ(text.find(account.Password), std::string::npos);
}

TEST(ServerProcess, HelpAndBadFlags) {
    ServerProcess help({"--help"});
    EXPECT_NE(help.ReadAll().find("--data-dir"), std::string::npos);
    EXPECT_EQ(help.Wait(), 0);
    ServerProcess bad({"--port", "nope"});
    EXPECT_EQ(bad.Wait(), 2);
}

TEST(ServerProcess, AnAddressInUseIsAnError) {
    LoopbackListener taken;
    const auto dir = ScratchDir();
    std::vector<std::string> args = TestArgs(dir);
    args[1] = std::to_string(taken.Port());
    ServerProcess server(args);
    EXPECT_EQ(server.Wait(), 1);
}

// Two server processes on one PostgreSQL database serve one player base: players of either
// see the same groups, and a season reward claimed on both at once is paid once.
TEST(ServerProcess, TwoServersOnOnePostgresDatabaseAgree) {
    server::TestDatabase database(server::StoreKind::Postgres);
    HEXOLO_REQUIRE_DATABASE(database);
    // A short first season from now, so that it ends during the test.
    constexpr int kSeasonSeconds = 8;
    const std::string start = std::to_string(std::time(nullptr));
    std::vector<std::unique_ptr<ServerProcess>> servers;
    std::vector<uint16_t> ports;
    for (const char* name : {"a", "b"}) {
        std::vector<std::string> args = TestArgs(database.Folder() / name);
        for (const std::string& arg :
             {std::string("--store"), std::string("postgres"), std::string("--pg"),
              database.ConnInfo(), std::string("--season-start"), start,
              std::string("--season-length"), std::to_string(kSeasonSeconds),
              std::string("--season-check-interval"), std::string("50")}) {
            args.push_back(arg);
        }
        servers.push_back(std::make_unique<ServerProcess>(args));
        ports.push_back(servers.back()->ReadPort());
        ASSERT_NE(ports.back(), 0);
    }

    // 60 players, every other one on each server, first score in turn: groups of 50 and 10.
    constexpr int kPlayers = 60;
    std::vector<RawSocket> clients;
    std::vector<TestAccount> accounts;
    for (int i = 0; i < kPlayers; ++i) {
        clients.push_back(RawSocket::Connect(ports[i % 2]));
        accounts.push_back(Register(clients.back(), "P" + std::to_string(100 + i)));
        ASSERT_FALSE(accounts.back().UserId.empty());
        ASSERT_EQ(ReportScore(clients.back(), 100 + i), CCommon::RESULT_OK);
    }
    const auto ids = [](const std::vector<UserRankData>& list) {
        std::vector<std::string> out;
        for (const UserRankData& entry : list)
            out.push_back(entry.UserId + ":" + std::to_string(entry.Score));
        return out;
    };
    // The same player, logged in on the other server as well.
    std::vector<RawSocket> elsewhere;
    for (int i : {0, 49, 50, 59}) {
        elsewhere.push_back(RawSocket::Connect(ports[(i + 1) % 2]));
        ASSERT_EQ(Login(elsewhere.back(), accounts[i].UserId, accounts[i].Password),
                  CCommon::RESULT_OK);
        const std::vector<UserRankData> here = RankList(clients[i]);
        EXPECT_EQ(here.size(), i < 50 ? 50u : 10u) << i;
        EXPECT_EQ(ids(here), ids(RankList(elsewhere.back()))) << i;
    }
    // Player 49 tops the first group; both of its connections hear of the new season.
    RawSocket& home = clients[49];
    RawSocket& away = elsewhere[1];
    for (RawSocket* socket : {&home, &away}) {
        std::optional<CPacket> reward =
            socket->ReadPacketOfType(CCommon::MT_REWARD_TOP_IN_TOURNAMENT, 3s * kSeasonSeconds);
        ASSERT_TRUE(reward);
        EXPECT_EQ(ReadMessage<RewardTopInTournament>(*reward)->Rank, 1);
    }
    const CPacket claim = BuildPacket(GetRewardTournamentRequest{4, 0});
    home.Send(claim);
    away.Send(claim);
    int paid = 0;
    for (RawSocket* socket : {&home, &away}) {
        std::optional<CPacket> reply =
            socket->ReadPacketOfType(CCommon::MT_GET_REWARD_IN_TOURNAMENT);
        ASSERT_TRUE(reply);
        const GetRewardTournamentReply answer = *ReadMessage<GetRewardTournamentReply>(*reply);
        if (answer.Result == CCommon::RESULT_OK) {
            ++paid;
            EXPECT_EQ(answer.Rank, 1);
        }
    }
    EXPECT_EQ(paid, 1);
}

}  // namespace
}  // namespace hexolo::testing
