/*
 * Opens, checks, sets up, sets aside and reads back the SQLite file behind a store. OpenAndCheck
 * yields a connection that leaves the write-ahead log alone on close, and Configure turns that
 * connection into a working one once the checks have passed. For a damaged file, MoveAside renames
 * it with its companions and Salvage then reads entries from the renamed copy. Failures travel as
 * a Problem whose Outcome separates damage, which calls for recovery, from other failures, which
 * leave the file in place.
 */
#include "engine/store/SqliteFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <system_error>

#include "engine/platform/Log.h"
#include "engine/platform/WallClock.h"
#include "engine/store/StoreRows.h"

namespace hexolo::SqliteFile {

namespace {

// Must equal the user_version that kCreateSchema sets, or CheckSchema would reject the stores made
// here.
constexpr int kSchemaVersion = 1;
// Another process holding the write lock gets this long while the file is opened and set up.
constexpr int kOpenBusyTimeoutMs = 1000;
// The value column has no type affinity (BLOB), so SQLite never converts what is stored:
// the text "123" stays text.
constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL CHECK (type BETWEEN 0 AND 3), value BLOB);"
    "PRAGMA user_version = 1;"
    "COMMIT;";
// Name, type and primary key position of each column, in the form and order that the query in
// CheckSchema produces.
constexpr const char* kExpectedColumns[] = {"key TEXT 1", "type INTEGER 0", "value BLOB 0"};
constexpr const char* kWalSuffixes[] = {"-wal", "-shm"};

// A new StoreValue alternative stops the build here until the CHECK range in the schema is looked
// at as well.
static_assert(std::variant_size_v<StoreValue> == 4, "type codes 0..3 in the schema");

// Fixed-width date and time, such as 20300102-030405, so the names sort by time.
std::string Stamp() {
    const DateTime t = SystemWallClock().Now();
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d-%02d%02d%02d", t.Year, t.Month, t.Day,
                  t.Hour, t.Minute, t.Second);
    return buffer;
}

// The companions count as well: SQLite pairs a log with a database by name, so a leftover log must
// not meet another file.
bool AsideNameTaken(const std::string& name) {
    namespace fs = std::filesystem;
    return fs::exists(name) || fs::exists(name + "-wal") || fs::exists(name + "-shm");
}

// A file of another layout or version is not ours to change.
Problem CheckSchema(sqlite3* db, bool& isNew) {
    std::vector<std::string> version;
    std::vector<std::string> objects;
    int rc = Query(db, "PRAGMA user_version", version);
    if (rc == SQLITE_OK) rc = Query(db, "SELECT count(*) FROM sqlite_master", objects);
    if (rc != SQLITE_OK) return SqliteProblem(db, rc, "reading the schema");
    if (version.empty() || objects.empty()) return {Outcome::Damaged, "no schema information"};

    // New means version 0 and no objects at all. A database with version 0 that already has tables
    // falls through to the version check and is refused.
    isNew = version[0] == "0" && objects[0] == "0";
    if (isNew) return {};
    if (version[0] != std::to_string(kSchemaVersion)) {
        return {Outcome::Damaged, "unknown store format (version " + version[0] + ")"};
    }
    std::vector<std::string> columns;
    rc = Query(db,
               "SELECT name || ' ' || type || ' ' || pk FROM pragma_table_info('entries') "
               "ORDER BY cid",
               columns);
    if (rc != SQLITE_OK) return SqliteProblem(db, rc, "reading the schema");
    // The four-iterator form also compares lengths, so a missing or an extra column is a mismatch.
    if (!std::equal(columns.begin(), columns.end(), std::begin(kExpectedColumns),
                    std::end(kExpectedColumns))) {
        return {Outcome::Damaged, "unexpected table layout"};
    }
    return {};
}

// A connection that never checkpoints on close, so looking at a file leaves its WAL as it was.
Problem OpenUntouched(const std::filesystem::path& file, int flags, SqliteDatabase& db) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    // sqlite3_open_v2 can hand back a handle even when it fails. db owns it before the check, so
    // it is released and its error text can still be read.
    db.reset(raw);
    if (rc != SQLITE_OK) return SqliteProblem(raw, rc, "opening");
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(raw, kOpenBusyTimeoutMs);
    return {};
}

}  // namespace

Outcome Classify(int rc) {
    // Extended result codes keep the primary code in the low byte: 267 & 0xff is 11,
    // SQLITE_CORRUPT. Every other code gives Failed, even SQLITE_OK, so call this for errors only.
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? Outcome::Damaged
                                                                 : Outcome::Failed;
}

// Appends to rows without clearing it, so callers pass an empty vector. Rows read before an error
// stay in it.
int Query(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    const SqliteStatement statement(raw);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        // An SQL NULL comes back as a null pointer and is kept as an empty string.
        rows.emplace_back(text != nullptr ? text : "");
    }
    // A finished statement ends with SQLITE_DONE; mapping it to SQLITE_OK gives callers one
    // success code to test.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The handle's own message says more than the code, but db is null when SQLite could not allocate
// a handle, and then the generic text for rc has to do.
Problem SqliteProblem(sqlite3* db, int rc, std::string_view step) {
    return {Classify(rc),
            std::string(step) + ": " + (db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc))};
}

bool IsEmptied(const std::filesystem::path& file) {
    std::error_code error;
    // A missing file is not a regular file, so a first start gives false and goes on to create the
    // store.
    if (!std::filesystem::is_regular_file(file, error) ||
        std::filesystem::file_size(file, error) != 0 || error)
        return false;
    const std::filesystem::path wal = file.string() + "-wal";
    return !std::filesystem::exists(wal, error) || std::filesystem::file_size(wal, error) == 0;
}

bool MakeOwnerOnly(const std::filesystem::path& file, std::string& error) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // The mode given to open applies only to a file it creates, so fchmod is what tightens an
    // existing one. Without O_TRUNC the contents stay.
    if (fd < 0 || ::fchmod(fd, 0600) != 0) {
        error = "cannot create " + file.string() + " owner-only: " + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return false;
    }
    ::close(fd);
    // The companions may not exist, so the result of chmod is ignored.
    for (const char* suffix : kWalSuffixes) ::chmod((file.string() + suffix).c_str(), 0600);
    return true;
}

Problem OpenAndCheck(const std::filesystem::path& file, bool ownerOnly, SqliteDatabase& db,
                     bool& isNew) {
    std::string error;
    // This has to come before the open below, which would otherwise create the file with SQLite's
    // default permissions.
    if (ownerOnly && !MakeOwnerOnly(file, error)) return {Outcome::Failed, error};
    Problem opened = OpenUntouched(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db);
    if (opened.Result != Outcome::Ok) return opened;

    std::vector<std::string> rows;
    const int rc = Query(db.get(), "PRAGMA quick_check", rows);
    if (rc != SQLITE_OK) return SqliteProblem(db.get(), rc, "checking");
    // A sound database answers with the single row "ok"; anything else describes the damage, and
    // the first row goes into the message.
    if (rows.size() != 1 || rows[0] != "ok") {
        return {Outcome::Damaged, "integrity check: " + (rows.empty() ? "" : rows[0])};
    }
    return CheckSchema(db.get(), isNew);
}

Problem Configure(sqlite3* db, const std::filesystem::path& file, bool isNew) {
    // Turns checkpointing on close back on, which OpenUntouched had switched off for the checks.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    std::vector<std::string> rows;
    int rc = Query(db, "PRAGMA journal_mode = WAL", rows);
    if (rc != SQLITE_OK) return SqliteProblem(db, rc, "setting the journal");
    if (rows.empty() || rows[0] != "wal") {
        Log::Error("store " + file.string() +
                   " cannot use a write-ahead log; using a rollback journal");
    }
    // SQLite does not keep this setting in the file, so each connection sets it again.
    rc = sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return SqliteProblem(db, rc, "setting synchronous writes");
    if (isNew) {
        rc = sqlite3_exec(db, kCreateSchema, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return SqliteProblem(db, rc, "creating the schema");
    }
    return {};
}

bool MoveAside(const std::filesystem::path& file, std::filesystem::path& aside,
               std::string& error) {
    const std::string base = file.string() + ".corrupt-" + Stamp();
    std::string name = base;
    // Tries the base name, then base-1, base-2 and so on, for files set aside within the same
    // second.
    for (int n = 1; AsideNameTaken(name); ++n) name = base + "-" + std::to_string(n);

    std::error_code failure;
    std::filesystem::rename(file, name, failure);
    // The companions take the new base name plus their own suffix, so SQLite still finds the log
    // when Salvage opens the aside copy. After a first failure the remaining renames are skipped.
    for (const char* suffix : kWalSuffixes) {
        const std::filesystem::path companion = file.string() + suffix;
        if (!failure && std::filesystem::exists(companion)) {
            std::filesystem::rename(companion, name + suffix, failure);
        }
    }
    if (failure) {
        error = failure.message();
        return false;
    }
    aside = name;
    return true;
}

std::filesystem::path CopyDamagedWal(const std::filesystem::path& wal) {
    const std::string base = wal.string() + ".damaged-" + Stamp();
    std::string name = base;
    for (int n = 1; std::filesystem::exists(name); ++n) name = base + "-" + std::to_string(n);
    std::error_code failure;
    std::filesystem::copy_file(wal, name, failure);
    return failure ? std::filesystem::path() : std::filesystem::path(name);
}

bool Salvage(const std::filesystem::path& file, MemoryStore& into, size_t& kept, size_t& dropped) {
    kept = dropped = 0;
    SqliteDatabase db;
    // Without SQLITE_OPEN_CREATE a missing file is an error rather than a new empty database.
    // There is no quick_check, since damage is expected here.
    if (OpenUntouched(file, SQLITE_OPEN_READWRITE, db).Result != Outcome::Ok) return false;
    bool isNew = false;
    if (CheckSchema(db.get(), isNew).Result != Outcome::Ok || isNew) return false;

    sqlite3_stmt* raw = nullptr;
    int rc =
        sqlite3_prepare_v2(db.get(), "SELECT key, type, value FROM entries", -1, &raw, nullptr);
    const SqliteStatement select(raw);
    while (rc == SQLITE_OK && (rc = sqlite3_step(raw)) == SQLITE_ROW) {
        // The loop goes on only while rc is SQLITE_OK, so each row resets it; after the loop rc
        // tells a complete read from a broken one.
        rc = SQLITE_OK;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        if (std::optional<StoreValue> value = StoreRows::Decode(raw); value && text != nullptr) {
            // The byte count keeps keys whole even if they contain a zero byte.
            into.Put(std::string(text, static_cast<size_t>(sqlite3_column_bytes(raw, 0))),
                     std::move(*value));
            ++kept;
        } else {
            ++dropped;
        }
    }
    if (rc != SQLITE_DONE)
        Log::Error("store " + file.string() + ": reading its entries broke off: " +
                   sqlite3_errmsg(db.get()) + "; " + std::to_string(kept) + " read before that");
    return true;
}

}  // namespace hexolo::SqliteFile
