#include "server/store/SqliteServerStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <limits>

#include "tests/support/net/NetTestSupport.h"

namespace hexolo::server {
namespace {

AccountRecord Account(std::string id, std::string name = "Name") {
    AccountRecord account;
    account.UserId = std::move(id);
    account.PasswordHash = "$argon2id$stand-in";
    account.UserName = std::move(name);
    return account;
}

TEST(SqliteServerStore, AccountsAreCreatedOnceAndUpdatedField) {
    SqliteServerStore store(":memory:");
    EXPECT_TRUE(store.CreateAccount(Account("a1"), 100));
    EXPECT_FALSE(store.CreateAccount(Account("a1", "Other"), 101));
    EXPECT_EQ(store.FindAccount("a1")->UserName, "Name");
    EXPECT_FALSE(store.FindAccount("a2"));

    store.SetUserName("a1", "Zo\xC3\xAB");
    store.SetAvatar("a1", 7);
    store.SetLevel("a1", 42);
    store.SetCountry("a1", "VN");
    store.SetPasswordHash("a1", "$argon2id$new");
    const AccountRecord found = *store.FindAccount("a1");
    EXPECT_EQ(found.UserName, "Zo\xC3\xAB");
    EXPECT_EQ(found.AvatarId, 7);
    EXPECT_EQ(found.Level, 42);
    EXPECT_EQ(found.Country, "VN");
    EXPECT_EQ(found.PasswordHash, "$argon2id$new");
}

TEST(SqliteServerStore, TextThatLooksLikeSqlIsStoredAsText) {
    SqliteServerStore store(":memory:");
    const std::string id = "x'); DROP TABLE accounts; --";
    EXPECT_TRUE(store.CreateAccount(Account(id), 1));
    EXPECT_TRUE(store.FindAccount(id));
    EXPECT_FALSE(store.FindAccount("x"));
}

TEST(SqliteServerStore, LoginFailuresCountWithinTheWindowAndOldOnesAreForgotten) {
    SqliteServerStore store(":memory:");
    store.RecordLoginFailure("a1", "10.0.0.1", 100, 0);
    store.RecordLoginFailure("", "10.0.0.1", 200, 0);
    store.RecordLoginFailure("a1", "10.0.0.2", 300, 0);
    EXPECT_EQ(store.CountAccountFailures("a1", 0), 2);
    EXPECT_EQ(store.CountAddressFailures("10.0.0.1", 0), 2);
    EXPECT_EQ(store.CountAddressFailures("10.0.0.1", 150), 1);
    EXPECT_EQ(store.CountAccountFailures("", 0), 0);

    store.RecordLoginFailure("a2", "10.0.0.3", 500, 250);
    EXPECT_EQ(store.CountAddressFailures("10.0.0.1", 0), 0);
    EXPECT_EQ(store.CountAccountFailures("a1", 0), 1);
}

TEST(SqliteServerStore, SeasonScoresAddUpPerSeasonAndStopAtTheLargestInt) {
    SqliteServerStore store(":memory:");
    store.CreateAccount(Account("a1"), 1);
    EXPECT_EQ(store.AddSeasonScore(3, "a1", 100, 10), 100);
    EXPECT_EQ(store.AddSeasonScore(3, "a1", 50, 11), 150);
    EXPECT_EQ(store.AddSeasonScore(4, "a1", 5, 12), 5);
    EXPECT_EQ(store.AddSeasonScore(3, "a1", std::numeric_limits<int32_t>::max(), 13),
              std::numeric_limits<int32_t>::max());
    EXPECT_FALSE(store.FindStanding(5, "a1"));
}

TEST(SqliteServerStore, StandingsRankByScoreThenByWhoReachedItFirst) {
    SqliteServerStore store(":memory:");
    for (const char* id : {"a", "b", "c", "d"}) store.CreateAccount(Account(id), 1);
    store.AddSeasonScore(1, "c", 300, 10);
    store.AddSeasonScore(1, "a", 200, 20);
    store.AddSeasonScore(1, "b", 200, 15);
    store.AddSeasonScore(1, "d", 50, 5);
    store.AddSeasonScore(2, "d", 900, 5);

    const std::vector<SeasonStanding> top = store.SeasonTop(1, 3);
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0].UserId, "c");
    EXPECT_EQ(top[1].UserId, "b");
    EXPECT_EQ(top[2].UserId, "a");
    EXPECT_EQ(top[2].Rank, 3);
    EXPECT_EQ(top[0].UserName, "Name");
    EXPECT_EQ(store.FindStanding(1, "a")->Rank, 3);
    EXPECT_EQ(store.FindStanding(1, "d")->Rank, 4);
    EXPECT_EQ(store.FindStanding(2, "d")->Rank, 1);
}

TEST(SqliteServerStore, ChangesSurviveReopeningTheFile) {
    const auto file = hexolo::testing::ScratchDir() / "server.db";
    {
        SqliteServerStore store(file);
        store.CreateAccount(Account("keep"), 1);
        store.SetLevel("keep", 9);
    }
    SqliteServerStore again(file);
    EXPECT_EQ(again.FindAccount("keep")->Level, 9);
}

TEST(SqliteServerStore, ADatabaseOfANewerServerIsRefused) {
    const auto file = hexolo::testing::ScratchDir() / "server.db";
    { SqliteServerStore store(file); }
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_THROW(SqliteServerStore{file}, StoreError);
}

}  // namespace
}  // namespace hexolo::server
