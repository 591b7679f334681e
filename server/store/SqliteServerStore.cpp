#include "server/store/SqliteServerStore.h"

#include <algorithm>
#include <limits>

namespace hexolo::server {
namespace {

constexpr int64_t kSchemaVersion = 1;
constexpr int kFailureByAccount = 0;
constexpr int kFailureByAddress = 1;

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
    user_id TEXT PRIMARY KEY,
    password_hash TEXT NOT NULL,
    user_name TEXT NOT NULL,
    avatar_id INTEGER NOT NULL DEFAULT 0,
    level INTEGER NOT NULL DEFAULT 0,
    country TEXT NOT NULL DEFAULT '',
    created_at INTEGER NOT NULL
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS login_failures (
    id INTEGER PRIMARY KEY,
    kind INTEGER NOT NULL,
    key TEXT NOT NULL,
    at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS login_failures_by_key ON login_failures (kind, key, at);
CREATE INDEX IF NOT EXISTS login_failures_by_time ON login_failures (at);
CREATE TABLE IF NOT EXISTS season_scores (
    season_id INTEGER NOT NULL,
    user_id TEXT NOT NULL REFERENCES accounts (user_id),
    score INTEGER NOT NULL,
    reached_at INTEGER NOT NULL,
    PRIMARY KEY (season_id, user_id)
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS season_scores_by_rank
    ON season_scores (season_id, score DESC, reached_at, user_id);
)sql";

constexpr std::string_view kStandingColumns =
    "s.user_id, a.user_name, a.country, a.avatar_id, s.score, s.reached_at";

SeasonStanding ReadStanding(const SqliteDb::Statement& row, int32_t rank) {
    SeasonStanding standing;
    standing.UserId = row.Text(0);
    standing.UserName = row.Text(1);
    standing.Country = row.Text(2);
    standing.AvatarId = static_cast<int32_t>(row.Int(3));
    standing.Score = static_cast<int32_t>(row.Int(4));
    standing.Rank = rank;
    return standing;
}

}  // namespace

SqliteServerStore::SqliteServerStore(const std::filesystem::path& file) : db_(file) {
    db_.Exec("PRAGMA journal_mode = WAL");
    db_.Exec("PRAGMA synchronous = FULL");
    db_.Exec("PRAGMA foreign_keys = ON");
    Migrate();
}

void SqliteServerStore::Migrate() {
    SqliteDb::Statement version = db_.Prepare("PRAGMA user_version");
    version.Step();
    const int64_t found = version.Int(0);
    if (found > kSchemaVersion) {
        throw StoreError("the database was written by a newer server (schema " +
                         std::to_string(found) + ")");
    }
    SqliteDb::Transaction transaction(db_);
    db_.Exec(kSchema);
    db_.Exec("PRAGMA user_version = 1");
    transaction.Commit();
}

bool SqliteServerStore::CreateAccount(const AccountRecord& account, int64_t now) {
    std::lock_guard lock(mutex_);
    SqliteDb::Transaction transaction(db_);
    db_.Prepare(
           "INSERT INTO accounts (user_id, password_hash, user_name, avatar_id, level, "
           "country, created_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) "
           "ON CONFLICT (user_id) DO NOTHING")
        .Bind(1, account.UserId)
        .Bind(2, account.PasswordHash)
        .Bind(3, account.UserName)
        .Bind(4, account.AvatarId)
        .Bind(5, account.Level)
        .Bind(6, account.Country)
        .Bind(7, now)
        .Step();
    const bool created = db_.Changes() == 1;
    transaction.Commit();
    return created;
}

std::optional<AccountRecord> SqliteServerStore::FindAccount(std::string_view userId) {
    std::lock_guard lock(mutex_);
    SqliteDb::Statement row = db_.Prepare(
        "SELECT user_id, password_hash, user_name, avatar_id, level, country FROM accounts "
        "WHERE user_id = ?1");
    row.Bind(1, userId);
    if (!row.Step()) return std::nullopt;
    AccountRecord account;
    account.UserId = row.Text(0);
    account.PasswordHash = row.Text(1);
    account.UserName = row.Text(2);
    account.AvatarId = static_cast<int32_t>(row.Int(3));
    account.Level = static_cast<int32_t>(row.Int(4));
    account.Country = row.Text(5);
    return account;
}

template <class Value>
void SqliteServerStore::UpdateAccount(std::string_view sql, std::string_view userId,
                                      Value value) {
    std::lock_guard lock(mutex_);
    SqliteDb::Transaction transaction(db_);
    db_.Prepare(sql).Bind(1, value).Bind(2, userId).Step();
    transaction.Commit();
}

void SqliteServerStore::SetUserName(std::string_view userId, std::string_view name) {
    UpdateAccount("UPDATE accounts SET user_name = ?1 WHERE user_id = ?2", userId, name);
}

void SqliteServerStore::SetAvatar(std::string_view userId, int32_t avatarId) {
    UpdateAccount("UPDATE accounts SET avatar_id = ?1 WHERE user_id = ?2", userId,
                  int64_t{avatarId});
}

void SqliteServerStore::SetLevel(std::string_view userId, int32_t level) {
    UpdateAccount("UPDATE accounts SET level = ?1 WHERE user_id = ?2", userId, int64_t{level});
}

void SqliteServerStore::SetCountry(std::string_view userId, std::string_view country) {
    UpdateAccount("UPDATE accounts SET country = ?1 WHERE user_id = ?2", userId, country);
}

void SqliteServerStore::SetPasswordHash(std::string_view userId, std::string_view hash) {
    UpdateAccount("UPDATE accounts SET password_hash = ?1 WHERE user_id = ?2", userId, hash);
}

void SqliteServerStore::RecordLoginFailure(std::string_view userId, std::string_view address,
                                           int64_t now, int64_t forgetBefore) {
    std::lock_guard lock(mutex_);
    SqliteDb::Transaction transaction(db_);
    db_.Prepare("DELETE FROM login_failures WHERE at < ?1").Bind(1, forgetBefore).Step();
    const auto insert = [&](int kind, std::string_view key) {
        db_.Prepare("INSERT INTO login_failures (kind, key, at) VALUES (?1, ?2, ?3)")
            .Bind(1, kind)
            .Bind(2, key)
            .Bind(3, now)
            .Step();
    };
    insert(kFailureByAddress, address);
    if (!userId.empty()) insert(kFailureByAccount, userId);
    transaction.Commit();
}

int64_t SqliteServerStore::CountFailures(int kind, std::string_view key, int64_t since) {
    std::lock_guard lock(mutex_);
    SqliteDb::Statement row = db_.Prepare(
        "SELECT COUNT(*) FROM login_failures WHERE kind = ?1 AND key = ?2 AND at >= ?3");
    row.Bind(1, kind).Bind(2, key).Bind(3, since).Step();
    return row.Int(0);
}

int64_t SqliteServerStore::CountAccountFailures(std::string_view userId, int64_t since) {
    return CountFailures(kFailureByAccount, userId, since);
}

int64_t SqliteServerStore::CountAddressFailures(std::string_view address, int64_t since) {
    return CountFailures(kFailureByAddress, address, since);
}

int32_t SqliteServerStore::AddSeasonScore(int32_t seasonId, std::string_view userId, int32_t points,
                                          int64_t now) {
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    std::lock_guard lock(mutex_);
    SqliteDb::Transaction transaction(db_);
    db_.Prepare(
           "INSERT INTO season_scores (season_id, user_id, score, reached_at) "
           "VALUES (?1, ?2, MIN(?3, ?4), ?5) ON CONFLICT (season_id, user_id) DO UPDATE SET "
           "score = MIN(score + excluded.score, ?4), "
           "reached_at = CASE WHEN excluded.score > 0 THEN excluded.reached_at "
           "ELSE reached_at END")
        .Bind(1, seasonId)
        .Bind(2, userId)
        .Bind(3, std::max<int64_t>(points, 0))
        .Bind(4, kMax)
        .Bind(5, now)
        .Step();
    SqliteDb::Statement row =
        db_.Prepare("SELECT score FROM season_scores WHERE season_id = ?1 AND user_id = ?2");
    row.Bind(1, seasonId).Bind(2, userId).Step();
    const auto score = static_cast<int32_t>(row.Int(0));
    transaction.Commit();
    return score;
}

std::vector<SeasonStanding> SqliteServerStore::SeasonTop(int32_t seasonId, int32_t limit) {
    std::lock_guard lock(mutex_);
    SqliteDb::Statement rows =
        db_.Prepare(std::string("SELECT ") + std::string(kStandingColumns) +
                    " FROM season_scores s JOIN accounts a ON a.user_id = s.user_id "
                    "WHERE s.season_id = ?1 ORDER BY s.score DESC, s.reached_at, s.user_id "
                    "LIMIT ?2");
    rows.Bind(1, seasonId).Bind(2, std::max(limit, 0));
    std::vector<SeasonStanding> standings;
    while (rows.Step()) {
        standings.push_back(ReadStanding(rows, static_cast<int32_t>(standings.size()) + 1));
    }
    return standings;
}

std::optional<SeasonStanding> SqliteServerStore::FindStanding(int32_t seasonId,
                                                              std::string_view userId) {
    std::lock_guard lock(mutex_);
    SqliteDb::Statement mine =
        db_.Prepare(std::string("SELECT ") + std::string(kStandingColumns) +
                    " FROM season_scores s JOIN accounts a ON a.user_id = s.user_id "
                    "WHERE s.season_id = ?1 AND s.user_id = ?2");
    mine.Bind(1, seasonId).Bind(2, userId);
    if (!mine.Step()) return std::nullopt;
    SqliteDb::Statement ahead = db_.Prepare(
        "SELECT COUNT(*) FROM season_scores WHERE season_id = ?1 AND (score > ?2 OR "
        "(score = ?2 AND (reached_at < ?3 OR (reached_at = ?3 AND user_id < ?4))))");
    ahead.Bind(1, seasonId).Bind(2, mine.Int(4)).Bind(3, mine.Int(5)).Bind(4, userId).Step();
    return ReadStanding(mine, static_cast<int32_t>(ahead.Int(0)) + 1);
}

}  // namespace hexolo::server
