// Demo players put on a real hexolo-server: another player of the season then sees them in its
// group with their names, avatars and scores; an unreachable or refusing server is an error
// that says so.
#include <gtest/gtest.h>

#include "app/hexolo-demo-players/DemoConnection.h"
#include "app/hexolo-demo-players/DemoSeeder.h"
#include "tests/support/net/InProcessServer.h"
#include "tests/support/net/NetTestSupport.h"

namespace hexolo::demo {
namespace {

using testing::InProcessServer;
using testing::ScratchDir;
using testing::TestServerConfig;

constexpr std::chrono::milliseconds kTimeout{5000};

// Turns a DemoError into its text. Success gives an empty string, in which no expected message can
// be found, so a seeding that wrongly works fails the caller's check. Other exception types pass
// through.
std::string ErrorOf(const ServerAddress& address, const DemoPlayer& player,
                    std::chrono::milliseconds timeout = kTimeout) {
    try {
        SeedPlayer(address, player, timeout);
    } catch (const DemoError& error) {
        return error.what();
    }
    return "";
}

TEST(DemoSeederTest, SeededPlayersFillTheGroupAnotherPlayerSees) {
    InProcessServer server(TestServerConfig(ScratchDir()));
    const ServerAddress address{"127.0.0.1", server.Port()};
    // The lowest planned score, 30, stays above the 10 that the watching player reports later,
    // which puts that player last in the ranking.
    const std::vector<DemoPlayer> plan =
        MakeDemoPlan({.Players = 6, .TopScore = 2500, .BottomScore = 30});
    for (const DemoPlayer& player : plan)
        EXPECT_EQ(SeedPlayer(address, player, kTimeout).size(), 10u);

    // The watching player registers, reports a score and then asks for the ranking, which holds
    // the six planned players and itself: seven rows.
    testing::RawSocket socket = server.Connect();
    ASSERT_FALSE(testing::Register(socket).UserId.empty());
    ASSERT_EQ(testing::ReportScore(socket, 10), CCommon::RESULT_OK);
    const std::vector<UserRankData> list = testing::RankList(socket);
    ASSERT_EQ(list.size(), plan.size() + 1);
    // Planned scores never rise from one player to the next, so index i means the same player in
    // the plan and in the ranking.
    for (size_t i = 0; i < plan.size(); ++i) {
        SCOPED_TRACE(plan[i].Name);
        EXPECT_EQ(list[i].RealName, plan[i].Name);
        EXPECT_EQ(list[i].AvatarId, plan[i].AvatarId);
        EXPECT_EQ(list[i].Score, plan[i].Score());
    }
    EXPECT_EQ(list.back().Score, 10);
}

TEST(DemoSeederTest, AServerThatIsNotThereOrRefusesIsAnErrorThatSaysSo) {
    const DemoPlayer player{"Mai", 7, {100}};
    // The port number outlives the block that owns the listener, so the connection below goes to a
    // port this listener has given up.
    uint16_t closedPort = 0;
    {
        testing::LoopbackListener listener;
        closedPort = listener.Port();
    }
    EXPECT_NE(
        ErrorOf({"127.0.0.1", closedPort}, player).find("cannot reach the server at 127.0.0.1:"),
        std::string::npos);
    {
        // Something listens and never answers.
        testing::LoopbackListener silent;
        // Here the wait for an answer runs out, which has a different message from a failed
        // connection. The 300 ms limit replaces the default five seconds.
        EXPECT_NE(ErrorOf({"127.0.0.1", silent.Port()}, player, std::chrono::milliseconds(300))
                      .find("cannot get an answer from the server at 127.0.0.1:"),
                  std::string::npos);
    }

    // The tight limits let each call fail for one reason: avatar 7 is outside the five allowed,
    // then avatar 2 passes but 100 exceeds 50, then 10 passes and only the one-letter name is left
    // to refuse.
    server::ServerConfig config = TestServerConfig(ScratchDir());
    config.Avatars = 5;
    config.MaxScorePerReport = 50;
    InProcessServer server(config);
    const ServerAddress address{"127.0.0.1", server.Port()};
    EXPECT_NE(ErrorOf(address, player).find("refused avatar 7"), std::string::npos);
    EXPECT_NE(ErrorOf(address, {"Mai", 2, {100}}).find("refused a score report of 100"),
              std::string::npos);
    EXPECT_NE(ErrorOf(address, {"M", 2, {10}}).find("refused the name 'M'"), std::string::npos);
}

}  // namespace
}  // namespace hexolo::demo
