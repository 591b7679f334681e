/*
 * Keeps accounts, login failures, seasons, scores and reward claims in PostgreSQL, with the rules
 * enforced in SQL rather than in process memory. A call borrows a connection from pool_, through
 * Use for plain reads and single statements, or through Transact, which may run its lambda again
 * from the start, for steps that must stand or fall together. The constructor runs Migrate before
 * other calls can reach the tables. AddSeasonScore writes the scores and reached_order numbers
 * from which the standings and reward ranks are later computed.
 */
#include "server/store/PostgresServerStore.h"

#include <algorithm>

#include "server/store/ScoreWindow.h"

namespace hexolo::server {
namespace {

constexpr int64_t kSchemaVersion = 1;
// Both values are stored in login_failures.kind, so changing one would detach the rows already
// written from their counts.
constexpr int kFailureByAccount = 0;
constexpr int kFailureByAddress = 1;
// Held while one server creates or updates the schema.
constexpr const char* kSchemaLock = "SELECT pg_advisory_xact_lock(44460001)";

// IF NOT EXISTS leaves an existing table as it is, so editing a definition here does not alter a
// database that already has it. The reached_order sequence settles ties that reached_at, in whole
// seconds, could not.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
    user_id TEXT PRIMARY KEY,
    password_hash TEXT NOT NULL,
    user_name TEXT NOT NULL,
    avatar_id INTEGER NOT NULL DEFAULT 0,
    level INTEGER NOT NULL DEFAULT 0,
    country TEXT NOT NULL DEFAULT '',
    created_at BIGINT NOT NULL
);
CREATE TABLE IF NOT EXISTS login_failures (
    id BIGSERIAL PRIMARY KEY,
    kind INTEGER NOT NULL,
    key TEXT NOT NULL,
    at BIGINT NOT NULL
);
CREATE INDEX IF NOT EXISTS login_failures_by_key ON login_failures (kind, key, at);
CREATE INDEX IF NOT EXISTS login_failures_by_time ON login_failures (at);
CREATE TABLE IF NOT EXISTS seasons (
    season_id INTEGER PRIMARY KEY,
    starts_at BIGINT NOT NULL,
    ends_at BIGINT NOT NULL
);
CREATE TABLE IF NOT EXISTS season_scores (
    season_id INTEGER NOT NULL,
    user_id TEXT NOT NULL REFERENCES accounts (user_id),
    score INTEGER NOT NULL,
    reached_at BIGINT NOT NULL,
    group_id INTEGER NOT NULL,
    reached_order BIGINT NOT NULL,
    PRIMARY KEY (season_id, user_id)
);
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
    opened_at BIGINT NOT NULL,
    reports BIGINT NOT NULL
);
CREATE TABLE IF NOT EXISTS reward_claims (
    season_id INTEGER NOT NULL,
    user_id TEXT NOT NULL,
    rank INTEGER NOT NULL,
    claimed_at BIGINT NOT NULL,
    PRIMARY KEY (season_id, user_id)
);
CREATE SEQUENCE IF NOT EXISTS reached_order;
)sql";

// A standing with its rank in the group: one statement, so it reads one snapshot.
constexpr std::string_view kStandingSelect =
    "SELECT s.user_id, a.user_name, a.country, a.avatar_id, s.score, s.season_id, s.group_id, "
    "1 + (SELECT COUNT(*) FROM season_scores o WHERE o.season_id = s.season_id AND "
    "o.group_id = s.group_id AND (o.score > s.score OR (o.score = s.score AND "
    "o.reached_order < s.reached_order))) FROM season_scores s "
    "JOIN accounts a ON a.user_id = s.user_id ";

// Reads columns by position, so kStandingSelect and the query in GroupStandings must keep the same
// eight columns in the same order, rank last.
SeasonStanding ReadStanding(const PgResult& rows, int row) {
    SeasonStanding standing;
    standing.UserId = rows.Text(row, 0);
    standing.UserName = rows.Text(row, 1);
    standing.Country = rows.Text(row, 2);
    standing.AvatarId = static_cast<int32_t>(rows.Int(row, 3));
    standing.Score = static_cast<int32_t>(rows.Int(row, 4));
    standing.SeasonId = static_cast<int32_t>(rows.Int(row, 5));
    standing.GroupId = static_cast<int32_t>(rows.Int(row, 6));
    standing.Rank = static_cast<int32_t>(rows.Int(row, 7));
    return standing;
}

// Rank is one plus the number of group members ahead, by higher score or by equal score with a
// lower reached_order. With scores 50, 40 and 40, the player who reached 40 last has two ahead and
// gets rank 3. Taking the caller's connection lets ClaimSeasonReward run this inside its own
// transaction.
std::optional<SeasonStanding> StandingIn(PgConnection& db, int32_t seasonId,
                                         std::string_view userId) {
    const PgResult rows =
        db.Run(std::string(kStandingSelect) + "WHERE s.season_id = $1 AND s.user_id = $2", seasonId,
               userId);
    if (rows.Rows() == 0) return std::nullopt;
    return ReadStanding(rows, 0);
}

}  // namespace

PostgresServerStore::PostgresServerStore(const std::string& conninfo, size_t connections)
    : pool_(conninfo, connections) {
    Migrate();
}

// The advisory lock lasts until the transaction ends, so of two servers starting together the
// second waits, then reads the version the first one committed. Tables and version row commit
// together, so a failure halfway leaves no partial schema.
void PostgresServerStore::Migrate() {
    pool_.Transact([](PgConnection& db) {
        db.Exec(kSchemaLock);
        db.Exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        const PgResult found = db.Run("SELECT COALESCE(MAX(version), 0) FROM schema_version");
        const int64_t version = found.Int(0, 0);
        if (version > kSchemaVersion) {
            throw StoreError("the database was written by a newer server (schema " +
                             std::to_string(version) + ")");
        }
        // Transact keeps the result in a variable, so the lambda has to return a value even though
        // nobody uses it.
        if (version == kSchemaVersion) return true;
        db.Exec(kSchema);
        db.Exec("DELETE FROM schema_version");
        db.Run("INSERT INTO schema_version (version) VALUES ($1)", kSchemaVersion);
        return true;
    });
}

// A taken id makes ON CONFLICT skip the insert, so Affected is 0 and the result false. The primary
// key decides, so two servers creating the same id cannot both get true.
bool PostgresServerStore::CreateAccount(const AccountRecord& account, int64_t now) {
    return pool_.Use([&](PgConnection& db) {
        return db.Run(
                     "INSERT INTO accounts (user_id, password_hash, user_name, avatar_id, "
                     "level, country, created_at) VALUES ($1, $2, $3, $4, $5, $6, $7) "
                     "ON CONFLICT (user_id) DO NOTHING",
                     account.UserId, account.PasswordHash, account.UserName, account.AvatarId,
                     account.Level, account.Country, now)
                   .Affected() == 1;
    });
}

std::optional<AccountRecord> PostgresServerStore::FindAccount(std::string_view userId) {
    return pool_.Use([&](PgConnection& db) -> std::optional<AccountRecord> {
        const PgResult row = db.Run(
            "SELECT user_id, password_hash, user_name, avatar_id, level, country FROM accounts "
            "WHERE user_id = $1",
            userId);
        if (row.Rows() == 0) return std::nullopt;
        AccountRecord account;
        account.UserId = row.Text(0, 0);
        account.PasswordHash = row.Text(0, 1);
        account.UserName = row.Text(0, 2);
        account.AvatarId = static_cast<int32_t>(row.Int(0, 3));
        account.Level = static_cast<int32_t>(row.Int(0, 4));
        account.Country = row.Text(0, 5);
        return account;
    });
}

// The value is bound as $1 and the user id as $2, so every statement passed in must number them
// that way. An unknown id matches no row and passes silently, since the affected count is dropped.
template <class Value>
void PostgresServerStore::UpdateAccount(std::string_view sql, std::string_view userId,
                                        Value value) {
    pool_.Use([&](PgConnection& db) { return db.Run(sql, value, userId).Affected(); });
}

void PostgresServerStore::SetUserName(std::string_view userId, std::string_view name) {
    UpdateAccount("UPDATE accounts SET user_name = $1 WHERE user_id = $2", userId, name);
}

void PostgresServerStore::SetAvatar(std::string_view userId, int32_t avatarId) {
    UpdateAccount("UPDATE accounts SET avatar_id = $1 WHERE user_id = $2", userId, avatarId);
}

void PostgresServerStore::SetLevel(std::string_view userId, int32_t level) {
    UpdateAccount("UPDATE accounts SET level = $1 WHERE user_id = $2", userId, level);
}

void PostgresServerStore::SetCountry(std::string_view userId, std::string_view country) {
    UpdateAccount("UPDATE accounts SET country = $1 WHERE user_id = $2", userId, country);
}

void PostgresServerStore::SetPasswordHash(std::string_view userId, std::string_view hash) {
    UpdateAccount("UPDATE accounts SET password_hash = $1 WHERE user_id = $2", userId, hash);
}

// One failure writes an address row and, for a non-empty userId, an account row as well. Transact
// makes the cleanup and the inserts one step.
void PostgresServerStore::RecordLoginFailure(std::string_view userId, std::string_view address,
                                             int64_t now, int64_t forgetBefore) {
    pool_.Transact([&](PgConnection& db) {
        // Covers all accounts and addresses; a row stamped exactly forgetBefore stays.
        db.Run("DELETE FROM login_failures WHERE at < $1", forgetBefore);
        constexpr std::string_view insert =
            "INSERT INTO login_failures (kind, key, at) VALUES ($1, $2, $3)";
        db.Run(insert, kFailureByAddress, address, now);
        if (!userId.empty()) db.Run(insert, kFailureByAccount, userId, now);
        return true;
    });
}

// Accounts and addresses share the key column, so kind keeps an account id from matching an
// address of the same text. The since bound is inclusive.
int64_t PostgresServerStore::CountFailures(int kind, std::string_view key, int64_t since) {
    return pool_.Use([&](PgConnection& db) {
        return db
            .Run("SELECT COUNT(*) FROM login_failures WHERE kind = $1 AND key = $2 AND at >= $3",
                 kind, key, since)
            .Int(0, 0);
    });
}

int64_t PostgresServerStore::CountAccountFailures(std::string_view userId, int64_t since) {
    return CountFailures(kFailureByAccount, userId, since);
}

int64_t PostgresServerStore::CountAddressFailures(std::string_view address, int64_t since) {
    return CountFailures(kFailureByAddress, address, since);
}

std::optional<SeasonRecord> PostgresServerStore::LatestSeason() {
    return pool_.Use([&](PgConnection& db) -> std::optional<SeasonRecord> {
        const PgResult row = db.Run(
            "SELECT season_id, starts_at, ends_at FROM seasons ORDER BY season_id DESC LIMIT 1");
        if (row.Rows() == 0) return std::nullopt;
        return SeasonRecord{static_cast<int32_t>(row.Int(0, 0)), row.Int(0, 1), row.Int(0, 2)};
    });
}

// With season 4 stored, two servers may both offer season 5 with expectedLatest 4. The second
// waits for the lock until the first commits, then reads 5 and returns false. Checking before the
// lock would let both pass.
bool PostgresServerStore::AppendSeason(int32_t expectedLatest, const SeasonRecord& next) {
    return pool_.Transact([&](PgConnection& db) {
        // One appender at a time; readers go on.
        db.Exec("LOCK TABLE seasons IN EXCLUSIVE MODE");
        const PgResult latest = db.Run("SELECT COALESCE(MAX(season_id), -1) FROM seasons");
        if (latest.Int(0, 0) != expectedLatest || next.Id <= expectedLatest) return false;
        db.Run("INSERT INTO seasons (season_id, starts_at, ends_at) VALUES ($1, $2, $3)", next.Id,
               next.StartsAt, next.EndsAt);
        return true;
    });
}

// Locks the account row, reads score, group and window, counts the report, then adds the points.
// The window and the score commit together, so a call that fails and rolls back uses up no report.
ScoreOutcome PostgresServerStore::AddSeasonScore(const ScoreReport& report,
                                                 const ScoreRules& rules) {
    return pool_.Transact([&](PgConnection& db) {
        // Declared inside the lambda so that a retried attempt starts from a blank outcome.
        ScoreOutcome outcome;
        // Locking the account row serialises this player's reports on every server. The rows
        // are read by a statement of their own, after the lock: one that waited for the lock
        // would still see what its snapshot held before the other report committed.
        if (db.Run("SELECT 1 FROM accounts WHERE user_id = $1 FOR UPDATE", report.UserId).Rows() ==
            0) {
            return outcome;
        }
        // The LEFT JOINs keep the account's row even without a score or a window, so exactly one
        // row comes back and NULL marks the part that is absent.
        const PgResult mine = db.Run(
            "SELECT s.score, s.group_id, w.opened_at, w.reports FROM accounts a "
            "LEFT JOIN season_scores s ON s.user_id = a.user_id AND s.season_id = $2 "
            "LEFT JOIN score_windows w ON w.user_id = a.user_id WHERE a.user_id = $1",
            report.UserId, report.SeasonId);
        const bool placed = !mine.Null(0, 0);
        if (placed) {
            outcome.Score = static_cast<int32_t>(mine.Int(0, 0));
            outcome.GroupId = static_cast<int32_t>(mine.Int(0, 1));
        }
        std::optional<ScoreWindow> window;
        if (!mine.Null(0, 2)) window = ScoreWindow{mine.Int(0, 2), mine.Int(0, 3)};
        // With 10 reports per 60 seconds, a window opened at 1000 and holding 10 refuses a report
        // at 1059; at 1060 a new window starts with one report. A time before the opening also
        // starts a new window.
        const std::optional<ScoreWindow> counted = CountReport(window, report.Now, rules);
        if (!counted) return outcome;
        db.Run(
            "INSERT INTO score_windows (user_id, opened_at, reports) VALUES ($1, $2, $3) "
            "ON CONFLICT (user_id) DO UPDATE SET opened_at = excluded.opened_at, "
            "reports = excluded.reports",
            report.UserId, counted->OpenedAt, counted->Reports);
        outcome.Accepted = true;
        // The window is stored before this test, so reports without points count too, but they
        // neither change the score nor place the player in a group.
        if (report.Points <= 0) return outcome;
        outcome.Score = AddCapped(outcome.Score, report.Points);
        if (placed) {
            // Every gain takes a fresh reached_order, so a player who draws level ranks behind the
            // one already there: 30 reached with number 5 stays ahead of 30 reached with number 9.
            db.Run(
                "UPDATE season_scores SET score = $3, reached_at = $4, "
                "reached_order = nextval('reached_order') WHERE season_id = $1 AND user_id = $2",
                report.SeasonId, report.UserId, outcome.Score, report.Now);
            return outcome;
        }
        // The season's newest group, or a new one when it is full; its row is locked until
        // this player's row is in, so no group ever takes more than GroupSize.
        const PgResult group = db.Run(
            "INSERT INTO season_groups (season_id, group_id, members) VALUES ($1, 0, 1) "
            "ON CONFLICT (season_id) DO UPDATE SET "
            "group_id = CASE WHEN season_groups.members >= $2 THEN season_groups.group_id + 1 "
            "ELSE season_groups.group_id END, "
            "members = CASE WHEN season_groups.members >= $2 THEN 1 "
            "ELSE season_groups.members + 1 END RETURNING group_id",
            report.SeasonId, std::max(rules.GroupSize, 1));
        // With GroupSize 50, a row at group 3 with 49 members becomes group 3 with 50; the next
        // new player turns it into group 4 with 1. Both CASEs test the member count from before
        // the update.
        outcome.GroupId = static_cast<int32_t>(group.Int(0, 0));
        db.Run(
            "INSERT INTO season_scores (season_id, user_id, score, reached_at, group_id, "
            "reached_order) VALUES ($1, $2, $3, $4, $5, nextval('reached_order'))",
            report.SeasonId, report.UserId, outcome.Score, report.Now, outcome.GroupId);
        return outcome;
    });
}

std::optional<SeasonStanding> PostgresServerStore::FindStanding(int32_t seasonId,
                                                                std::string_view userId) {
    return pool_.Use([&](PgConnection& db) { return StandingIn(db, seasonId, userId); });
}

// ROW_NUMBER uses the same order as the rank in kStandingSelect and is computed before LIMIT cuts
// the list. A negative limit is raised to 0, because PostgreSQL rejects a negative LIMIT.
std::vector<SeasonStanding> PostgresServerStore::GroupStandings(int32_t seasonId, int32_t groupId,
                                                                int32_t limit) {
    return pool_.Use([&](PgConnection& db) {
        const PgResult rows = db.Run(
            "SELECT s.user_id, a.user_name, a.country, a.avatar_id, s.score, s.season_id, "
            "s.group_id, ROW_NUMBER() OVER (ORDER BY s.score DESC, s.reached_order) "
            "FROM season_scores s JOIN accounts a ON a.user_id = s.user_id "
            "WHERE s.season_id = $1 AND s.group_id = $2 "
            "ORDER BY s.score DESC, s.reached_order LIMIT $3",
            seasonId, groupId, std::max(limit, 0));
        std::vector<SeasonStanding> standings;
        for (int row = 0; row < rows.Rows(); ++row) standings.push_back(ReadStanding(rows, row));
        return standings;
    });
}

// Reads without a lock, so the group can fill up before a score comes in; AddSeasonScore makes the
// binding choice. With groupSize 50, 49 members give the group id and 50 give nothing.
std::optional<int32_t> PostgresServerStore::OpenGroup(int32_t seasonId, int32_t groupSize) {
    return pool_.Use([&](PgConnection& db) -> std::optional<int32_t> {
        const PgResult row =
            db.Run("SELECT group_id, members FROM season_groups WHERE season_id = $1", seasonId);
        if (row.Rows() == 0 || row.Int(0, 1) >= groupSize) return std::nullopt;
        return static_cast<int32_t>(row.Int(0, 0));
    });
}

std::optional<SeasonStanding> PostgresServerStore::LastStandingBefore(std::string_view userId,
                                                                      int32_t beforeSeason) {
    return pool_.Use([&](PgConnection& db) -> std::optional<SeasonStanding> {
        const PgResult row =
            db.Run("SELECT MAX(season_id) FROM season_scores WHERE user_id = $1 AND season_id < $2",
                   userId, beforeSeason);
        // MAX without GROUP BY returns one row even when nothing matches, so the empty case shows
        // as NULL and not as zero rows.
        if (row.Null(0, 0)) return std::nullopt;
        return StandingIn(db, static_cast<int32_t>(row.Int(0, 0)), userId);
    });
}

// The rank is worked out first and stored with the claim. No standing, a rank beyond maxRank and
// an earlier claim all give the same empty answer; HasClaimed tells the last case apart.
std::optional<int32_t> PostgresServerStore::ClaimSeasonReward(int32_t seasonId,
                                                              std::string_view userId,
                                                              int32_t maxRank, int64_t now) {
    return pool_.Transact([&](PgConnection& db) -> std::optional<int32_t> {
        const std::optional<SeasonStanding> standing = StandingIn(db, seasonId, userId);
        if (!standing || standing->Rank > maxRank) return std::nullopt;
        // The primary key lets one claim in, whichever server takes it.
        const PgResult claimed = db.Run(
            "INSERT INTO reward_claims (season_id, user_id, rank, claimed_at) "
            "VALUES ($1, $2, $3, $4) ON CONFLICT (season_id, user_id) DO NOTHING",
            seasonId, userId, standing->Rank, now);
        if (claimed.Affected() != 1) return std::nullopt;
        return standing->Rank;
    });
}

bool PostgresServerStore::HasClaimed(int32_t seasonId, std::string_view userId) {
    return pool_.Use([&](PgConnection& db) {
        return db.Run("SELECT 1 FROM reward_claims WHERE season_id = $1 AND user_id = $2", seasonId,
                      userId)
                   .Rows() > 0;
    });
}

}  // namespace hexolo::server
