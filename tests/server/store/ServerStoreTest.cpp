// The storage rules, on SQLite and on PostgreSQL alike.
#include <gtest/gtest.h>

#include <limits>
#include <thread>

#include "tests/server/TestStores.h"

namespace hexolo::server {
namespace {

AccountRecord Account(std::string id, std::string name = "Name") {
    AccountRecord account;
    account.UserId = std::move(id);
    account.PasswordHash = "$argon2id$stand-in";
    account.UserName = std::move(name);
    return account;
}

const ScoreRules kRules{50, 1000, 60};

class ServerStoreTest : public ::testing::TestWithParam<StoreKind> {
  protected:
    void SetUp() override {
        HEXOLO_REQUIRE_DATABASE(database_);
        store_ = database_.Open();
    }

    // Creates the account and adds its points in season 1 at time `at`.
    ScoreOutcome Score(const std::string& id, int32_t points, int64_t at, int32_t season = 1,
                       const ScoreRules& rules = kRules) {
        store_->CreateAccount(Account(id), 1);
        return store_->AddSeasonScore(ScoreReport{season, id, points, at}, rules);
    }

    TestDatabase database_{GetParam()};
    std::unique_ptr<ServerStore> store_;
};

TEST_P(ServerStoreTest, AccountsAreCreatedOnceAndUpdatedField) {
    EXPECT_TRUE(store_->CreateAccount(Account("a1"), 100));
    EXPECT_FALSE(store_->CreateAccount(Account("a1", "Other"), 101));
    EXPECT_EQ(store_->FindAccount("a1")->UserName, "Name");
    EXPECT_FALSE(store_->FindAccount("a2"));

    store_->SetUserName("a1", "Zo\xC3\xAB");
    store_->SetAvatar("a1", 7);
    store_->SetLevel("a1", 42);
    store_->SetCountry("a1", "VN");
    store_->SetPasswordHash("a1", "$argon2id$new");
    const AccountRecord found = *store_->FindAccount("a1");
    EXPECT_EQ(found.UserName, "Zo\xC3\xAB");
    EXPECT_EQ(found.AvatarId, 7);
    EXPECT_EQ(found.Level, 42);
    EXPECT_EQ(found.Country, "VN");
    EXPECT_EQ(found.PasswordHash, "$argon2id$new");
}

TEST_P(ServerStoreTest, TextThatLooksLikeSqlIsStoredAsText) {
    const std::string id = "x'); DROP TABLE accounts; --";
    EXPECT_TRUE(store_->CreateAccount(Account(id), 1));
    EXPECT_TRUE(store_->FindAccount(id));
    EXPECT_FALSE(store_->FindAccount("x"));
}

TEST_P(ServerStoreTest, LoginFailuresCountWithinTheWindowAndOldOnesAreForgotten) {
    store_->RecordLoginFailure("a1", "10.0.0.1", 100, 0);
    store_->RecordLoginFailure("", "10.0.0.1", 200, 0);
    store_->RecordLoginFailure("a1", "10.0.0.2", 300, 0);
    EXPECT_EQ(store_->CountAccountFailures("a1", 0), 2);
    EXPECT_EQ(store_->CountAddressFailures("10.0.0.1", 0), 2);
    EXPECT_EQ(store_->CountAddressFailures("10.0.0.1", 150), 1);
    EXPECT_EQ(store_->CountAccountFailures("", 0), 0);

    store_->RecordLoginFailure("a2", "10.0.0.3", 500, 250);
    EXPECT_EQ(store_->CountAddressFailures("10.0.0.1", 0), 0);
    EXPECT_EQ(store_->CountAccountFailures("a1", 0), 1);
}

TEST_P(ServerStoreTest, SeasonsAreAppendedOnlyAfterTheNewestOne) {
    EXPECT_FALSE(store_->LatestSeason());
    EXPECT_TRUE(store_->AppendSeason(-1, {3, 1000, 2000}));
    EXPECT_FALSE(store_->AppendSeason(-1, {4, 2000, 3000}));
    EXPECT_FALSE(store_->AppendSeason(3, {3, 2000, 3000}));
    EXPECT_TRUE(store_->AppendSeason(3, {5, 3000, 4000}));
    EXPECT_EQ(store_->LatestSeason(), (SeasonRecord{5, 3000, 4000}));
}

TEST_P(ServerStoreTest, ScoresAddUpPerSeasonAndStopAtTheLargestInt) {
    EXPECT_EQ(Score("a1", 100, 10, 3).Score, 100);
    EXPECT_EQ(Score("a1", 50, 11, 3).Score, 150);
    EXPECT_EQ(Score("a1", 5, 12, 4).Score, 5);
    EXPECT_EQ(Score("a1", std::numeric_limits<int32_t>::max(), 13, 3).Score,
              std::numeric_limits<int32_t>::max());
    EXPECT_EQ(store_->FindStanding(3, "a1")->Score, std::numeric_limits<int32_t>::max());
    EXPECT_FALSE(store_->FindStanding(5, "a1"));
}

TEST_P(ServerStoreTest, AZeroReportIsAcceptedAndPlacesNoOne) {
    const ScoreOutcome zero = Score("a1", 0, 10);
    EXPECT_TRUE(zero.Accepted);
    EXPECT_EQ(zero.GroupId, -1);
    EXPECT_FALSE(store_->FindStanding(1, "a1"));
    EXPECT_FALSE(store_->OpenGroup(1, 50));
}

TEST_P(ServerStoreTest, GroupsFillUpToTheirSizeInTheOrderPlayersFirstScore) {
    const ScoreRules small{3, 1000, 60};
    std::vector<int32_t> groups;
    for (int i = 0; i < 7; ++i) {
        groups.push_back(Score("p" + std::to_string(i), 10 + i, 100 + i, 1, small).GroupId);
    }
    EXPECT_EQ(groups, (std::vector<int32_t>{0, 0, 0, 1, 1, 1, 2}));
    // A player keeps the group of the first score.
    EXPECT_EQ(Score("p0", 5, 200, 1, small).GroupId, 0);
    EXPECT_EQ(store_->GroupStandings(1, 1, 50).size(), 3u);
    EXPECT_EQ(store_->OpenGroup(1, 3), 2);
    Score("p7", 1, 300, 1, small);
    Score("p8", 1, 301, 1, small);
    EXPECT_FALSE(store_->OpenGroup(1, 3));
    // Another season starts from group 0 again.
    EXPECT_EQ(Score("p8", 1, 302, 2, small).GroupId, 0);
}

TEST_P(ServerStoreTest, AGroupRanksByScoreThenByWhoReachedItFirst) {
    Score("c", 300, 10);
    Score("a", 200, 20);
    Score("b", 150, 21);
    Score("b", 50, 22);  // reaches 200 after a
    Score("d", 50, 22);
    Score("e", 200, 22);  // the same second as b, but reported later
    const std::vector<SeasonStanding> group = store_->GroupStandings(1, 0, 50);
    ASSERT_EQ(group.size(), 5u);
    std::vector<std::string> order;
    for (const SeasonStanding& standing : group) order.push_back(standing.UserId);
    EXPECT_EQ(order, (std::vector<std::string>{"c", "a", "b", "e", "d"}));
    EXPECT_EQ(group[2].Rank, 3);
    EXPECT_EQ(group[0].UserName, "Name");
    EXPECT_EQ(store_->FindStanding(1, "e")->Rank, 4);
    EXPECT_EQ(store_->FindStanding(1, "d")->Rank, 5);
    EXPECT_EQ(store_->GroupStandings(1, 0, 2).size(), 2u);
}

TEST_P(ServerStoreTest, ReportsBeyondTheWindowsAllowanceAreRefusedUntilItPasses) {
    const ScoreRules rules{50, 3, 60};
    EXPECT_TRUE(Score("a", 10, 100, 1, rules).Accepted);
    EXPECT_TRUE(Score("a", 0, 110, 1, rules).Accepted);
    EXPECT_TRUE(Score("a", 10, 120, 1, rules).Accepted);
    const ScoreOutcome refused = Score("a", 10, 159, 1, rules);
    EXPECT_FALSE(refused.Accepted);
    EXPECT_EQ(refused.Score, 20);
    // Other players have windows of their own.
    EXPECT_TRUE(Score("b", 10, 159, 1, rules).Accepted);
    EXPECT_TRUE(Score("a", 10, 160, 1, rules).Accepted);
    EXPECT_EQ(store_->FindStanding(1, "a")->Score, 30);
}

TEST_P(ServerStoreTest, ARewardIsClaimedOnceWithTheFinalRankAndOnlyInTheTopRanks) {
    for (int i = 0; i < 5; ++i) Score("p" + std::to_string(i), 100 - i, 10 + i);
    EXPECT_FALSE(store_->HasClaimed(1, "p1"));
    EXPECT_EQ(store_->ClaimSeasonReward(1, "p1", 3, 100), 2);
    EXPECT_TRUE(store_->HasClaimed(1, "p1"));
    EXPECT_FALSE(store_->ClaimSeasonReward(1, "p1", 3, 101));
    EXPECT_FALSE(store_->ClaimSeasonReward(1, "p3", 3, 100));  // rank 4
    EXPECT_FALSE(store_->ClaimSeasonReward(1, "nobody", 3, 100));
    EXPECT_FALSE(store_->ClaimSeasonReward(2, "p0", 3, 100));
}

TEST_P(ServerStoreTest, TheLastStandingBeforeASeasonIsTheLatestSeasonPlayed) {
    Score("a", 10, 1, 2);
    Score("a", 20, 2, 4);
    Score("a", 30, 3, 6);
    EXPECT_EQ(store_->LastStandingBefore("a", 6)->SeasonId, 4);
    EXPECT_EQ(store_->LastStandingBefore("a", 6)->Score, 20);
    EXPECT_EQ(store_->LastStandingBefore("a", 4)->SeasonId, 2);
    EXPECT_FALSE(store_->LastStandingBefore("a", 2));
    EXPECT_FALSE(store_->LastStandingBefore("b", 9));
}

// Two stores on one database stand for two server processes: first scores placed at the same
// time never overfill a group, and a reward claimed on both is paid once.
TEST_P(ServerStoreTest, TwoStoresAtOnceKeepGroupsAndClaims) {
    std::unique_ptr<ServerStore> other = database_.Open();
    constexpr int kPlayers = 120;
    for (int i = 0; i < kPlayers; ++i) store_->CreateAccount(Account("p" + std::to_string(i)), 1);
    const auto place = [&](ServerStore* store, int first) {
        for (int i = first; i < kPlayers; i += 4) {
            store->AddSeasonScore(ScoreReport{1, "p" + std::to_string(i), 1 + i % 7, 10}, kRules);
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) threads.emplace_back(place, t % 2 ? other.get() : store_.get(), t);
    for (std::thread& thread : threads) thread.join();

    size_t placed = 0;
    for (int32_t group = 0; group < 3; ++group) {
        const size_t size = store_->GroupStandings(1, group, 100).size();
        EXPECT_EQ(size, group < 2 ? 50u : 20u) << "group " << group;
        placed += size;
    }
    EXPECT_EQ(placed, static_cast<size_t>(kPlayers));

    const std::string winner = store_->GroupStandings(1, 0, 1).at(0).UserId;
    std::atomic<int> paid{0};
    std::vector<std::thread> claims;
    for (int t = 0; t < 6; ++t) {
        claims.emplace_back([&, t] {
            ServerStore& store = t % 2 ? *other : *store_;
            if (store.ClaimSeasonReward(1, winner, 20, 100)) ++paid;
        });
    }
    for (std::thread& thread : claims) thread.join();
    EXPECT_EQ(paid, 1);
}

// One player's reports through two stores at once: none is lost, and the window counts all.
TEST_P(ServerStoreTest, ReportsOfOnePlayerThroughTwoStoresAtOnceAllCount) {
    std::unique_ptr<ServerStore> other = database_.Open();
    store_->CreateAccount(Account("busy"), 1);
    constexpr int kThreads = 4;
    constexpr int kReports = 25;
    const ScoreRules rules{50, kThreads * kReports, 3600};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            ServerStore& store = t % 2 ? *other : *store_;
            for (int i = 0; i < kReports; ++i) store.AddSeasonScore({1, "busy", 1, 10}, rules);
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(store_->FindStanding(1, "busy")->Score, kThreads * kReports);
    EXPECT_FALSE(store_->AddSeasonScore({1, "busy", 1, 11}, rules).Accepted);
}

INSTANTIATE_TEST_SUITE_P(Backends, ServerStoreTest,
                         ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres), StoreKindName);

}  // namespace
}  // namespace hexolo::server
