// A season that ends while players are connected, on SQLite and on PostgreSQL alike.
#include <gtest/gtest.h>

#include "net/protocol/messages/TournamentMessages.h"
#include "tests/server/TestStores.h"
#include "tests/support/net/InProcessServer.h"
#include "tests/support/net/NetTestSupport.h"

namespace hexolo::server {
namespace {

using hexolo::testing::InProcessServer;
using hexolo::testing::RawSocket;

// Seasons count from 0 at this epoch second, so with kLength season 1 begins at 1800000600.
constexpr int64_t kStart = 1800000000;
constexpr int64_t kLength = 600;

// Runs a server on each store kind with a clock that the test sets by hand, so a season ends on
// command and not by waiting ten minutes.
class SeasonPush : public ::testing::TestWithParam<StoreKind> {
  protected:
    void SetUp() override {
        HEXOLO_REQUIRE_DATABASE(database_);
        ServerConfig config = hexolo::testing::TestServerConfig(database_.Folder());
        database_.Configure(config);
        config.SeasonStart = kStart;
        config.SeasonLengthSeconds = kLength;
        config.SeasonCheckMilliseconds = 20;
        server_ = std::make_unique<InProcessServer>(config, clock_);
    }

    // The message type supplies both the id to wait for and the parser. The result is empty when
    // no such packet was read, so a caller that goes on to use it asserts first where a miss is
    // likely.
    template <class Message>
    static std::optional<Message> Next(RawSocket& socket) {
        std::optional<CPacket> packet = socket.ReadPacketOfType(Message::Id);
        if (!packet) return std::nullopt;
        return ReadMessage<Message>(*packet);
    }

    // Members are destroyed in reverse order, so the server goes away before the clock and the
    // database it works with.
    TestDatabase database_{GetParam()};
    ManualServerClock clock_{kStart + 100};
    std::unique_ptr<InProcessServer> server_;
};

TEST_P(SeasonPush, ANewSeasonIsAnnouncedWithTheRewardOfTheSeasonThatEnded) {
    RawSocket winner = server_->Connect();
    RawSocket other = server_->Connect();
    ASSERT_FALSE(hexolo::testing::Register(winner, "Winner").UserId.empty());
    ASSERT_FALSE(hexolo::testing::Register(other, "Other").UserId.empty());
    // Takes the season info sent at registration off the socket, so that the next one read is the
    // announcement of season 1.
    EXPECT_EQ(Next<TournamentInfo>(winner)->SeasonId, 0);
    EXPECT_EQ(hexolo::testing::ReportScore(winner, 300), CCommon::RESULT_OK);
    EXPECT_EQ(hexolo::testing::ReportScore(other, 100), CCommon::RESULT_OK);
    RawSocket idle = server_->Connect();  // never logs in: told nothing

    // This is the first second of season 1, which is why the full 600 seconds remain in the
    // announcement.
    clock_.Set(kStart + kLength);
    const std::optional<TournamentInfo> next = Next<TournamentInfo>(winner);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->SeasonId, 1);
    EXPECT_EQ(next->TimeRemain, kLength);
    const std::optional<RewardTopInTournament> due = Next<RewardTopInTournament>(winner);
    ASSERT_TRUE(due);
    EXPECT_EQ(due->OldSeasonId, 0);
    EXPECT_EQ(due->Rank, 1);
    EXPECT_EQ(Next<RewardTopInTournament>(other)->Rank, 2);
    // Read after both players have had their pushes, so a packet wrongly sent to this socket would
    // have had time to arrive.
    EXPECT_FALSE(idle.ReadPacket(std::chrono::milliseconds(200)));

    // The second field is the season that ended, 0 here. Repeating the same claim below must fail,
    // as a reward is paid once.
    winner.Send(BuildPacket(GetRewardTournamentRequest{4, 0}));
    const std::optional<GetRewardTournamentReply> claimed = Next<GetRewardTournamentReply>(winner);
    EXPECT_EQ(claimed->Result, CCommon::RESULT_OK);
    EXPECT_EQ(claimed->Rank, 1);
    winner.Send(BuildPacket(GetRewardTournamentRequest{4, 0}));
    EXPECT_EQ(Next<GetRewardTournamentReply>(winner)->Result, CCommon::RESULT_FAILED);

    // Scores now go to the new season.
    EXPECT_EQ(hexolo::testing::ReportScore(other, 5), CCommon::RESULT_OK);
    // Season 0 scores do not carry over: the list shows 5 and not 105, and Winner is absent
    // without a score in season 1.
    const std::vector<UserRankData> list = hexolo::testing::RankList(other);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Score, 5);
}

INSTANTIATE_TEST_SUITE_P(Backends, SeasonPush,
                         ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres), StoreKindName);

}  // namespace
}  // namespace hexolo::server
