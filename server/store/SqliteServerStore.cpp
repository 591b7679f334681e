/*
 * Keeps accounts, login failures, seasons, scores and reward claims in one SQLite database, over a
 * single connection. Calls take mutex_, directly or in a shared helper; it is not recursive, so a
 * method holding it may call only the helpers ending in Locked. Writes run inside a Transaction,
 * and an early return before Commit undoes them. A score passes the report window, then takes a
 * group place on the first gain and a fresh reaching number on each gain. Ranks are worked out
 * from score and reaching number when read; only a reward claim stores one.
 */
#include "server/store/SqliteServerStore.h"

#include <algorithm>

#include "server/store/ScoreWindow.h"

namespace hexolo::server {
namespace {

// Written to the file's user_version by Migrate. Raising it needs an upgrade step there for files
// that hold the previous number.
constexpr int64_t kSchemaVersion = 2;
// Stored in the kind column, so changing either number would misread rows already in a file. The
// same text under the two kinds is counted separately.
constexpr int kFailureByAccount = 0;
constexpr int kFailureByAddress = 1;

// Each statement has IF NOT EXISTS, so one script both fills an empty file and adds the missing
// tables to an older one. It does not alter a table that exists: a new column also needs an ALTER
// step, as in kFrom1. The index season_scores_by_group has the same order as the ranking, highest
// score first and then lowest reached_order; login_failures_by_time serves the pruning in
// RecordLoginFailure.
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
CREATE TABLE IF NOT EXISTS seasons (
    season_id INTEGER PRIMARY KEY,
    starts_at INTEGER NOT NULL,
    ends_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS season_scores (
    season_id INTEGER NOT NULL,
    user_id TEXT NOT NULL REFERENCES accounts (user_id),
    score INTEGER NOT NULL,
    reached_at INTEGER NOT NULL,
    group_id INTEGER NOT NULL,
    reached_order INTEGER NOT NULL,
    PRIMARY KEY (season_id, user_id)
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS season_scores_by_group
    ON season_scores (season_id, group_id, score DESC, reached_order);
CREATE INDEX IF NOT EXISTS season_scores_by_user ON season_scores (user_id, season_id);
CREATE TABLE IF NOT EXISTS season_groups (
    season_id INTEGER PRIMARY KEY,
    group_id INTEGER NOT NULL,
    members INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS score_windows (
    user_id TEXT PRIMARY KEY,
    opened_at INTEGER NOT NULL,
    reports INTEGER NOT NULL
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS reward_claims (
    season_id INTEGER NOT NULL,
    user_id TEXT NOT NULL,
    rank INTEGER NOT NULL,
    claimed_at INTEGER NOT NULL,
    PRIMARY KEY (season_id, user_id)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS counters (
    name TEXT PRIMARY KEY,
    value INTEGER NOT NULL
) WITHOUT ROWID;
)sql";

// Schema 1 kept one list per season: its players go into groups of 50 in the order they first
// scored, and that order becomes the order of reaching a score.
constexpr const char* kFrom1 = R"sql(
ALTER TABLE season_scores ADD COLUMN group_id INTEGER NOT NULL DEFAULT 0;
ALTER TABLE season_scores ADD COLUMN reached_order INTEGER NOT NULL DEFAULT 0;
DROP INDEX IF EXISTS season_scores_by_rank;
UPDATE season_scores SET group_id = ranked.group_id, reached_order = ranked.reached_order
FROM (SELECT season_id, user_id,
             (ROW_NUMBER() OVER (PARTITION BY season_id ORDER BY reached_at, user_id) - 1) / 50
                 AS group_id,
             ROW_NUMBER() OVER (ORDER BY reached_at, user_id) AS reached_order
      FROM season_scores) AS ranked
WHERE season_scores.season_id = ranked.season_id AND season_scores.user_id = ranked.user_id;
)sql";

// Rows that follow from the scores: each season's newest group, the reaching order.
constexpr const char* kFill = R"sql(
INSERT OR IGNORE INTO season_groups (season_id, group_id, members)
    SELECT season_id, MAX(group_id), 0 FROM season_scores GROUP BY season_id;
UPDATE season_groups SET members = (SELECT COUNT(*) FROM season_scores s
    WHERE s.season_id = season_groups.season_id AND s.group_id = season_groups.group_id);
INSERT OR IGNORE INTO counters (name, value)
    SELECT 'reached_order', COALESCE(MAX(reached_order), 0) FROM season_scores;
)sql";

// ReadStanding reads these columns by position, and StandingLocked also takes 4, 6 and 7 from
// them, so a change of order must be made in all three places. The trailing space lets callers
// append their WHERE clause.
constexpr std::string_view kStandingSelect =
    "SELECT s.user_id, a.user_name, a.country, a.avatar_id, s.score, s.season_id, s.group_id, "
    "s.reached_order FROM season_scores s JOIN accounts a ON a.user_id = s.user_id ";

// The rank comes from the caller because no column of the row holds it: StandingLocked counts the
// players ahead, GroupStandings uses the position in the sorted list.
SeasonStanding ReadStanding(const SqliteDb::Statement& row, int32_t rank) {
    SeasonStanding standing;
    standing.UserId = row.Text(0);
    standing.UserName = row.Text(1);
    standing.Country = row.Text(2);
    standing.AvatarId = static_cast<int32_t>(row.Int(3));
    standing.Score = static_cast<int32_t>(row.Int(4));
    standing.SeasonId = static_cast<int32_t>(row.Int(5));
    standing.GroupId = static_cast<int32_t>(row.Int(6));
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

// Brings the file to kSchemaVersion in one transaction, version number included. If a step throws,
// everything is rolled back and the next start finds the old version and begins again.
void SqliteServerStore::Migrate() {
    const int64_t found = [&] {
        // Finished before the schema changes: an open statement would lock its table.
        SqliteDb::Statement version = db_.Prepare("PRAGMA user_version");
        version.Step();
        return version.Int(0);
    }();
    if (found > kSchemaVersion) {
        throw StoreError("the database was written by a newer server (schema " +
                         std::to_string(found) + ")");
    }
    if (found == kSchemaVersion) return;
    SqliteDb::Transaction transaction(db_);
    // Must come before kSchema, whose index on group_id and reached_order would fail on a schema 1
    // table without those columns. A new file (version 0) has no table to alter and skips this
    // step.
    if (found == 1) db_.Exec(kFrom1);
    db_.Exec(kSchema);
    // Needs the tables of kSchema and the group numbers of kFrom1. With 120 players in a single
    // old season, the groups are 0, 1 and 2, the season's row says group 2 with 20 members, and
    // the counter stands at 120. In a new file the counter row starts at 0; NextReachedOrderLocked
    // relies on that row being there.
    db_.Exec(kFill);
    db_.Exec(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
    transaction.Commit();
}

// Relies on the primary key instead of a lookup first: for an id already taken the insert does
// nothing, the existing account keeps its data, and the result is false.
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
    // Read before any other write, which would replace the count: 1 for a new row, 0 when the id
    // was taken.
    const bool created = db_.Changes() == 1;
    transaction.Commit();
    return created;
}

// The fields are read by position, so the column list and the reads below must change together. An
// unknown id gives nullopt.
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

// Value selects the Bind overload, text or integer. An unknown user id matches no row and is not
// reported: the update commits with nothing changed.
template <class Value>
void SqliteServerStore::UpdateAccount(std::string_view sql, std::string_view userId, Value value) {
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

// Prunes old failures of both kinds, then stores the new one, in one transaction. The prune is
// strict while CountFailures includes its limit, so with both limits at 1000 a failure at 1000 is
// kept and counted. forgetBefore must not be later than the since of a count still to be made, or
// that count comes out too low.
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
    // An attempt without a user id counts against the address alone; otherwise all such attempts
    // would add up under one empty key.
    if (!userId.empty()) insert(kFailureByAccount, userId);
    transaction.Commit();
}

// Counts failures at or after since. COUNT returns a row even when nothing matches, so the result
// of Step needs no check.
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

// Newest means the highest id, not the latest start time. An empty table gives nullopt.
std::optional<SeasonRecord> SqliteServerStore::LatestSeason() {
    std::lock_guard lock(mutex_);
    SqliteDb::Statement row = db_.Prepare(
        "SELECT season_id, starts_at, ends_at FROM seasons ORDER BY season_id DESC LIMIT 1");
    if (!row.Step()) return std::nullopt;
    return SeasonRecord{static_cast<int32_t>(row.Int(0)), row.Int(1), row.Int(2)};
}

// Appends only if the newest stored id is still the one the caller saw. If two callers both saw 7
// and the first stores 8, the second finds 8 instead of 7, gets false and has to read again. Ids
// may jump, as from 7 to 10, but must grow.
bool SqliteServerStore::AppendSeason(int32_t expectedLatest, const SeasonRecord& next) {
    std::lock_guard lock(mutex_);
    SqliteDb::Transaction transaction(db_);
    // MAX over an empty table is NULL; -1 takes its place, and it is what SeasonTracker passes
    // when the store has no season.
    SqliteDb::Statement latest = db_.Prepare("SELECT COALESCE(MAX(season_id), -1) FROM seasons");
    latest.Step();
    if (latest.Int(0) != expectedLatest || next.Id <= expectedLatest) return false;
    db_.Prepare("INSERT INTO seasons (season_id, starts_at, ends_at) VALUES (?1, ?2, ?3)")
        .Bind(1, next.Id)
        .Bind(2, next.StartsAt)
        .Bind(3, next.EndsAt)
        .Step();
    transaction.Commit();
    return true;
}

// Loads the player's window, lets CountReport decide, and saves the window it returns. On a
// refusal nothing is written, so the stored window stays as it was. The window belongs to the
// player, not to a season, and is saved only if the caller commits.
bool SqliteServerStore::CountReportLocked(std::string_view userId, int64_t now,
                                          const ScoreRules& rules) {
    SqliteDb::Statement row =
        db_.Prepare("SELECT opened_at, reports FROM score_windows WHERE user_id = ?1");
    row.Bind(1, userId);
    std::optional<ScoreWindow> window;
    if (row.Step()) window = ScoreWindow{row.Int(0), row.Int(1)};
    const std::optional<ScoreWindow> counted = CountReport(window, now, rules);
    if (!counted) return false;
    db_.Prepare(
           "INSERT INTO score_windows (user_id, opened_at, reports) VALUES (?1, ?2, ?3) "
           "ON CONFLICT (user_id) DO UPDATE SET opened_at = excluded.opened_at, "
           "reports = excluded.reports")
        .Bind(1, userId)
        .Bind(2, counted->OpenedAt)
        .Bind(3, counted->Reports)
        .Step();
    return true;
}

// One counter serves all seasons: at 120 it becomes 121 and 121 is returned. SQLite makes the
// whole change in the first step of a RETURNING statement, so a single Step is enough. The
// increment is undone if the caller's transaction rolls back.
int64_t SqliteServerStore::NextReachedOrderLocked() {
    SqliteDb::Statement next = db_.Prepare(
        "UPDATE counters SET value = value + 1 WHERE name = 'reached_order' RETURNING value");
    next.Step();
    return next.Int(0);
}

// Window, group place and score change together or not at all. A player with 300 points who
// reports 50 goes to 350, stays in the same group and gets a new reaching number, so they rank
// behind a group member who already had 350.
ScoreOutcome SqliteServerStore::AddSeasonScore(const ScoreReport& report, const ScoreRules& rules) {
    std::lock_guard lock(mutex_);
    SqliteDb::Transaction transaction(db_);
    ScoreOutcome outcome;
    SqliteDb::Statement mine = db_.Prepare(
        "SELECT score, group_id FROM season_scores WHERE season_id = ?1 AND user_id = ?2");
    mine.Bind(1, report.SeasonId).Bind(2, report.UserId);
    const bool placed = mine.Step();
    if (placed) {
        outcome.Score = static_cast<int32_t>(mine.Int(0));
        outcome.GroupId = static_cast<int32_t>(mine.Int(1));
    }
    // A refused report still returns the score and group the player already has, with Accepted
    // left unset; leaving here rolls the transaction back.
    if (!CountReportLocked(report.UserId, report.Now, rules)) return outcome;
    outcome.Accepted = true;
    // A report of 0 points uses up a place in the window and is accepted, but creates no standing,
    // so it cannot take a group slot.
    if (report.Points > 0) {
        outcome.Score = AddCapped(outcome.Score, report.Points);
        // Only the first gain of a season takes a slot. The conflict branch below leaves group_id
        // alone, so a player keeps the same group for the whole season.
        if (!placed) outcome.GroupId = TakeGroupSlotLocked(report.SeasonId, rules.GroupSize);
        db_.Prepare(
               "INSERT INTO season_scores (season_id, user_id, score, reached_at, group_id, "
               "reached_order) VALUES (?1, ?2, ?3, ?4, ?5, ?6) "
               "ON CONFLICT (season_id, user_id) DO UPDATE SET score = excluded.score, "
               "reached_at = excluded.reached_at, reached_order = excluded.reached_order")
            .Bind(1, report.SeasonId)
            .Bind(2, report.UserId)
            .Bind(3, outcome.Score)
            .Bind(4, report.Now)
            .Bind(5, outcome.GroupId)
            .Bind(6, NextReachedOrderLocked())
            .Step();
    }
    transaction.Commit();
    return outcome;
}

// Finds and fills a place in one statement. Both CASE expressions see the row as it was before the
// update: with a size of 50, 49 members become 50 in the same group, and the next player gets the
// following group with members set to 1. A season's first scorer creates group 0. Groups that were
// left behind are not filled again.
int32_t SqliteServerStore::TakeGroupSlotLocked(int32_t seasonId, int32_t groupSize) {
    SqliteDb::Statement group = db_.Prepare(
        "INSERT INTO season_groups (season_id, group_id, members) VALUES (?1, 0, 1) "
        "ON CONFLICT (season_id) DO UPDATE SET "
        "group_id = CASE WHEN members >= ?2 THEN group_id + 1 ELSE group_id END, "
        "members = CASE WHEN members >= ?2 THEN 1 ELSE members + 1 END "
        "RETURNING group_id");
    group.Bind(1, seasonId).Bind(2, std::max(groupSize, 1)).Step();
    return static_cast<int32_t>(group.Int(0));
}

// The rank is one more than the number of players ahead in the same group, where equal scores go
// to the lower reached_order. With 500, 350 (order 8) and 350 (order 12), the last has two ahead
// and is rank 3. The rule must match the ORDER BY in GroupStandings, or the two would disagree on
// ranks.
std::optional<SeasonStanding> SqliteServerStore::StandingLocked(int32_t seasonId,
                                                                std::string_view userId) {
    SqliteDb::Statement mine =
        db_.Prepare(std::string(kStandingSelect) + "WHERE s.season_id = ?1 AND s.user_id = ?2");
    mine.Bind(1, seasonId).Bind(2, userId);
    if (!mine.Step()) return std::nullopt;
    SqliteDb::Statement ahead = db_.Prepare(
        "SELECT COUNT(*) FROM season_scores WHERE season_id = ?1 AND group_id = ?2 AND "
        "(score > ?3 OR (score = ?3 AND reached_order < ?4))");
    // The statement mine has to stay on its row: its columns are bound here and read again by
    // ReadStanding.
    ahead.Bind(1, seasonId).Bind(2, mine.Int(6)).Bind(3, mine.Int(4)).Bind(4, mine.Int(7)).Step();
    return ReadStanding(mine, static_cast<int32_t>(ahead.Int(0)) + 1);
}

std::optional<SeasonStanding> SqliteServerStore::FindStanding(int32_t seasonId,
                                                              std::string_view userId) {
    std::lock_guard lock(mutex_);
    return StandingLocked(seasonId, userId);
}

// The position in the result is the rank, which holds because the list starts at the top of the
// group. An unknown group gives an empty list.
std::vector<SeasonStanding> SqliteServerStore::GroupStandings(int32_t seasonId, int32_t groupId,
                                                              int32_t limit) {
    std::lock_guard lock(mutex_);
    SqliteDb::Statement rows = db_.Prepare(
        std::string(kStandingSelect) +
        "WHERE s.season_id = ?1 AND s.group_id = ?2 ORDER BY s.score DESC, s.reached_order "
        "LIMIT ?3");
    // SQLite takes a negative LIMIT as no limit, so it is raised to 0, which returns no rows.
    rows.Bind(1, seasonId).Bind(2, groupId).Bind(3, std::max(limit, 0));
    std::vector<SeasonStanding> standings;
    while (rows.Step()) {
        standings.push_back(ReadStanding(rows, static_cast<int32_t>(standings.size()) + 1));
    }
    return standings;
}

// Tells which group the next new scorer would join, without reserving the place. A season without
// scores and a full newest group both give nullopt; in either case the next scorer starts a group.
std::optional<int32_t> SqliteServerStore::OpenGroup(int32_t seasonId, int32_t groupSize) {
    std::lock_guard lock(mutex_);
    SqliteDb::Statement row =
        db_.Prepare("SELECT group_id, members FROM season_groups WHERE season_id = ?1");
    row.Bind(1, seasonId);
    if (!row.Step() || row.Int(1) >= groupSize) return std::nullopt;
    return static_cast<int32_t>(row.Int(0));
}

// Finds the latest earlier season in which the player scored, which may lie several seasons back.
std::optional<SeasonStanding> SqliteServerStore::LastStandingBefore(std::string_view userId,
                                                                    int32_t beforeSeason) {
    std::lock_guard lock(mutex_);
    SqliteDb::Statement row = db_.Prepare(
        "SELECT MAX(season_id) FROM season_scores WHERE user_id = ?1 AND season_id < ?2");
    row.Bind(1, userId).Bind(2, beforeSeason).Step();
    // MAX returns one row even without a match, so the missing season shows as NULL and not as a
    // missing row.
    if (row.Null(0)) return std::nullopt;
    return StandingLocked(static_cast<int32_t>(row.Int(0)), userId);
}

// Works out the rank and records the claim in one transaction; the primary key admits one claim
// per player and season. No standing, a rank past maxRank (4 when it is 3) and an earlier claim
// all give nullopt. Whether the season has ended is not checked here, so the caller must do that
// first.
std::optional<int32_t> SqliteServerStore::ClaimSeasonReward(int32_t seasonId,
                                                            std::string_view userId,
                                                            int32_t maxRank, int64_t now) {
    std::lock_guard lock(mutex_);
    SqliteDb::Transaction transaction(db_);
    const std::optional<SeasonStanding> standing = StandingLocked(seasonId, userId);
    if (!standing || standing->Rank > maxRank) return std::nullopt;
    db_.Prepare(
           "INSERT INTO reward_claims (season_id, user_id, rank, claimed_at) "
           "VALUES (?1, ?2, ?3, ?4) ON CONFLICT (season_id, user_id) DO NOTHING")
        .Bind(1, seasonId)
        .Bind(2, userId)
        .Bind(3, standing->Rank)
        .Bind(4, now)
        .Step();
    // 0 means the player had already claimed, and the earlier row keeps its rank and time.
    const bool claimed = db_.Changes() == 1;
    transaction.Commit();
    if (!claimed) return std::nullopt;
    return standing->Rank;
}

bool SqliteServerStore::HasClaimed(int32_t seasonId, std::string_view userId) {
    std::lock_guard lock(mutex_);
    SqliteDb::Statement row =
        db_.Prepare("SELECT 1 FROM reward_claims WHERE season_id = ?1 AND user_id = ?2");
    row.Bind(1, seasonId).Bind(2, userId);
    return row.Step();
}

}  // namespace hexolo::server
