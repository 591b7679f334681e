#include "server/store/SqliteServerStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "tests/support/net/NetTestSupport.h"

namespace hexolo::server {
namespace {

void Exec(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST(SqliteServerStore, ChangesSurviveReopeningTheFile) {
    const auto file = hexolo::testing::ScratchDir() / "server.db";
    {
        SqliteServerStore store(file);
        AccountRecord account;
        account.UserId = "keep";
        store.CreateAccount(account, 1);
        store.SetLevel("keep", 9);
    }
    SqliteServerStore again(file);
    EXPECT_EQ(again.FindAccount("keep")->Level, 9);
}

TEST(SqliteServerStore, ADatabaseOfANewerServerIsRefused) {
    const auto file = hexolo::testing::ScratchDir() / "server.db";
    { SqliteServerStore store(file); }
    Exec(file, "PRAGMA user_version = 99");
    EXPECT_THROW(SqliteServerStore{file}, StoreError);
}

// The first schema kept one list per season; its players keep their scores and go into
// groups of 50 in the order they first scored.
TEST(SqliteServerStore, AFirstSchemaDatabaseIsBroughtUpToDate) {
    const auto file = hexolo::testing::ScratchDir() / "server.db";
    std::string sql = R"sql(
        CREATE TABLE accounts (user_id TEXT PRIMARY KEY, password_hash TEXT NOT NULL,
            user_name TEXT NOT NULL, avatar_id INTEGER NOT NULL DEFAULT 0,
            level INTEGER NOT NULL DEFAULT 0, country TEXT NOT NULL DEFAULT '',
            created_at INTEGER NOT NULL) WITHOUT ROWID;
        CREATE TABLE season_scores (season_id INTEGER NOT NULL,
            user_id TEXT NOT NULL REFERENCES accounts (user_id), score INTEGER NOT NULL,
            reached_at INTEGER NOT NULL, PRIMARY KEY (season_id, user_id)) WITHOUT ROWID;
        CREATE INDEX season_scores_by_rank
            ON season_scores (season_id, score DESC, reached_at, user_id);
    )sql";
    for (int i = 0; i < 52; ++i) {
        const std::string id = "'p" + std::to_string(i) + "'";
        sql += "INSERT INTO accounts VALUES (" + id + ", 'h', 'Name', 0, 0, '', 1);";
        sql += "INSERT INTO season_scores VALUES (7, " + id + ", " + std::to_string(1000 - i) +
               ", " + std::to_string(100 + i) + ");";
    }
    sql += "PRAGMA user_version = 1;";
    Exec(file, sql.c_str());

    SqliteServerStore store(file);
    EXPECT_EQ(store.FindStanding(7, "p0")->Rank, 1);
    EXPECT_EQ(store.FindStanding(7, "p49")->GroupId, 0);
    EXPECT_EQ(store.FindStanding(7, "p50")->GroupId, 1);
    EXPECT_EQ(store.FindStanding(7, "p51")->Score, 949);
    EXPECT_EQ(store.OpenGroup(7, 50), 1);
    const ScoreOutcome next = store.AddSeasonScore(ScoreReport{7, "p51", 100, 500}, ScoreRules{});
    EXPECT_EQ(next.Score, 1049);
    EXPECT_EQ(store.FindStanding(7, "p51")->Rank, 1);
}

}  // namespace
}  // namespace hexolo::server
