// The season rules, on SQLite and on PostgreSQL alike.
#include "server/tournament/TournamentService.h"

#include <gtest/gtest.h>

#include "tests/server/TestStores.h"

namespace hexolo::server {
namespace {

constexpr int64_t kStart = 1000000;
constexpr int64_t kLength = 1000;

class TournamentServiceTest : public ::testing::TestWithParam<StoreKind> {
  protected:
    void SetUp() override {
        HEXOLO_REQUIRE_DATABASE(database_);
        store_ = database_.Open();
        settings_.Seasons = {kStart, kLength};
        settings_.MaxScorePerReport = 1050;
        settings_.Scores.MaxReports = 1000;
        tournament_ = std::make_unique<TournamentService>(*store_, clock_, settings_);
    }

    AccountRecord Player(const std::string& id) {
        AccountRecord account;
        account.UserId = id;
        account.UserName = "N" + id;
        store_->CreateAccount(account, 1);
        return account;
    }
    int32_t Report(const std::string& id, int32_t score) {
        return tournament_->ReportScore(id, score).Result;
    }
    std::vector<std::string> ListOf(const AccountRecord& player) {
        std::vector<std::string> ids;
        for (const UserRankData& entry : tournament_->RankList(player).Ranks) {
            ids.push_back(entry.UserId);
        }
        return ids;
    }
    // The next season begins.
    void EndSeason() {
        const SeasonRecord season = tournament_->CurrentSeason();
        clock_.Set(season.EndsAt);
    }

    TestDatabase database_{GetParam()};
    std::unique_ptr<ServerStore> store_;
    ManualServerClock clock_{kStart + 10};
    TournamentSettings settings_;
    std::unique_ptr<TournamentService> tournament_;
};

TEST_P(TournamentServiceTest, SeasonsFollowEachOtherAndEveryServerOnTheStoreAgrees) {
    EXPECT_EQ(tournament_->Info().SeasonId, 0);
    EXPECT_EQ(tournament_->Info().TimeRemain, kLength - 10);
    clock_.Set(kStart + kLength);
    EXPECT_EQ(tournament_->Info().SeasonId, 1);
    EXPECT_EQ(tournament_->Info().TimeRemain, kLength);
    // A gap with no server running keeps the count.
    clock_.Set(kStart + 4 * kLength + 5);
    EXPECT_EQ(tournament_->CurrentSeason(),
              (SeasonRecord{4, kStart + 4 * kLength, kStart + 5 * kLength}));

    // A second server with another length follows the stored season, and its length applies
    // from the season it starts.
    std::unique_ptr<ServerStore> otherStore = database_.Open();
    TournamentSettings other = settings_;
    other.Seasons = {0, 50};
    TournamentService second(*otherStore, clock_, other);
    EXPECT_EQ(second.CurrentSeason().Id, 4);
    clock_.Set(kStart + 5 * kLength);
    EXPECT_EQ(second.CurrentSeason(),
              (SeasonRecord{5, kStart + 5 * kLength, kStart + 5 * kLength + 50}));
    EXPECT_EQ(tournament_->CurrentSeason().Id, 5);
}

TEST_P(TournamentServiceTest, BeforeTheFirstSeasonThereIsNoSeasonAndNoScore) {
    clock_.Set(kStart - 1);
    Player("a");
    EXPECT_EQ(tournament_->Info().SeasonId, -1);
    EXPECT_EQ(tournament_->Info().TimeRemain, 0);
    EXPECT_EQ(Report("a", 10), CCommon::RESULT_FAILED);
    EXPECT_TRUE(tournament_->RankList(*store_->FindAccount("a")).Ranks.empty());
}

struct ScoreCase {
    const char* Name;
    int32_t Score;
    int32_t Result;
};

TEST_P(TournamentServiceTest, ScoresAreCheckedAgainstTheBound) {
    Player("a");
    const ScoreCase cases[] = {{"negative", -1, CCommon::RESULT_FAILED},
                               {"zero", 0, CCommon::RESULT_OK},
                               {"at the bound", 1050, CCommon::RESULT_OK},
                               {"above the bound", 1051, CCommon::RESULT_FAILED},
                               {"the largest int", 2147483647, CCommon::RESULT_FAILED}};
    for (const ScoreCase& c : cases) EXPECT_EQ(Report("a", c.Score), c.Result) << c.Name;
    EXPECT_EQ(tournament_->Place("a").Score, 1050);
}

TEST_P(TournamentServiceTest, ReportsAreLimitedPerWindow) {
    settings_.Scores.MaxReports = 2;
    settings_.Scores.WindowSeconds = 30;
    tournament_ = std::make_unique<TournamentService>(*store_, clock_, settings_);
    Player("a");
    EXPECT_EQ(Report("a", 10), CCommon::RESULT_OK);
    EXPECT_EQ(Report("a", 10), CCommon::RESULT_OK);
    EXPECT_EQ(Report("a", 10), CCommon::RESULT_FAILED);
    clock_.Advance(30);
    EXPECT_EQ(Report("a", 10), CCommon::RESULT_OK);
    EXPECT_EQ(tournament_->Place("a").Score, 30);
}

TEST_P(TournamentServiceTest, PlayersAreGroupedByFiftyAndSeeTheirOwnGroup) {
    std::vector<AccountRecord> players;
    for (int i = 0; i < 51; ++i) {
        players.push_back(Player("p" + std::to_string(i)));
        Report(players.back().UserId, 10 + i);
    }
    const std::vector<std::string> first = ListOf(players[0]);
    ASSERT_EQ(first.size(), 50u);
    EXPECT_EQ(first.front(), "p49");  // the best of the group
    EXPECT_EQ(first.back(), "p0");
    EXPECT_EQ(ListOf(players[50]), (std::vector<std::string>{"p50"}));
    const GetRankTournamentReply list = tournament_->RankList(players[10]);
    EXPECT_EQ(list.Ranks[39].UserId, "p10");
    EXPECT_EQ(list.Ranks[39].Rank, 39);
    EXPECT_EQ(list.Ranks[39].RealName, "Np10");
    EXPECT_EQ(list.Ranks[39].Score, 20);
    EXPECT_EQ(tournament_->Place("p10").Rank, 40);
    EXPECT_EQ(tournament_->Place("p50").GroupId, 1);
}

TEST_P(TournamentServiceTest, TiesGoToWhoReachedTheScoreFirst) {
    const AccountRecord a = Player("a"), b = Player("b"), c = Player("c");
    Report("b", 100);
    Report("a", 60);
    Report("c", 100);
    Report("a", 40);  // a reaches 100 last
    EXPECT_EQ(ListOf(a), (std::vector<std::string>{"b", "c", "a"}));
    Report("c", 1);
    EXPECT_EQ(ListOf(b), (std::vector<std::string>{"c", "b", "a"}));
}

TEST_P(TournamentServiceTest, APlayerWithoutAScoreSeesTheGroupAFirstScoreWouldJoin) {
    settings_.Scores.GroupSize = 3;
    tournament_ = std::make_unique<TournamentService>(*store_, clock_, settings_);
    const AccountRecord newcomer = Player("new");
    EXPECT_EQ(ListOf(newcomer), (std::vector<std::string>{"new"}));
    for (const char* id : {"a", "b"}) {
        Player(id);
        Report(id, 5);
    }
    const GetRankTournamentReply list = tournament_->RankList(newcomer);
    ASSERT_EQ(list.Ranks.size(), 3u);
    EXPECT_EQ(list.Ranks[2].UserId, "new");
    EXPECT_EQ(list.Ranks[2].Score, 0);
    EXPECT_EQ(list.Ranks[2].Rank, 2);
    // A zero report places no one; once the group is full a newcomer sees only itself.
    EXPECT_EQ(Report("new", 0), CCommon::RESULT_OK);
    Player("c");
    Report("c", 1);
    EXPECT_EQ(ListOf(newcomer), (std::vector<std::string>{"new"}));
}

TEST_P(TournamentServiceTest, TheTopTwentyOfAnEndedSeasonClaimOnceWithTheirFinalRank) {
    for (int i = 0; i < 25; ++i) {
        Player("p" + std::to_string(i));
        Report("p" + std::to_string(i), 500 - i);  // p0 first ... p24 last
    }
    EXPECT_FALSE(tournament_->PendingReward("p0"));
    const GetRewardTournamentReply early = tournament_->ClaimReward("p0", {4, 0});
    EXPECT_EQ(early.Result, CCommon::RESULT_FAILED);  // the season still runs
    EndSeason();

    const std::optional<RewardTopInTournament> due = tournament_->PendingReward("p19");
    ASSERT_TRUE(due);
    EXPECT_EQ(due->OldSeasonId, 0);
    EXPECT_EQ(due->Rank, 20);
    EXPECT_FALSE(tournament_->PendingReward("p20"));

    EXPECT_EQ(tournament_->ClaimReward("p19", {3, 0}).Result, CCommon::RESULT_FAILED);
    const GetRewardTournamentReply claimed = tournament_->ClaimReward("p19", {4, 0});
    EXPECT_EQ(claimed.Result, CCommon::RESULT_OK);
    EXPECT_EQ(claimed.RewardId, 4);
    EXPECT_EQ(claimed.Rank, 20);
    const GetRewardTournamentReply again = tournament_->ClaimReward("p19", {4, 0});
    EXPECT_EQ(again.Result, CCommon::RESULT_FAILED);
    EXPECT_EQ(again.Rank, 0);
    EXPECT_FALSE(tournament_->PendingReward("p19"));
    EXPECT_EQ(tournament_->ClaimReward("p20", {4, 0}).Result, CCommon::RESULT_FAILED);
    EXPECT_EQ(tournament_->ClaimReward("p0", {4, 1}).Result, CCommon::RESULT_FAILED);

    // A player who skips seasons may still claim the last one played.
    clock_.Advance(3 * kLength);
    EXPECT_EQ(tournament_->PendingReward("p0")->OldSeasonId, 0);
    EXPECT_EQ(tournament_->ClaimReward("p0", {4, 0}).Rank, 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, TournamentServiceTest,
                         ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres), StoreKindName);

}  // namespace
}  // namespace hexolo::server
