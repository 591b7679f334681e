#include "engine/store/SqliteStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>
#include <variant>

#include "engine/platform/Log.h"
#include "engine/platform/WallClock.h"

namespace hexolo {
namespace {

enum class Outcome { Ok, Damaged, Failed };

constexpr int kSchemaVersion = 1;
// Another process holding the write lock gets this long before a write is given up (and logged).
constexpr int kBusyTimeoutMs = 1000;
// The value column has no type affinity (BLOB), so SQLite never converts what is stored:
// the text "123" stays text.
constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL CHECK (type BETWEEN 0 AND 3), value BLOB);"
    "PRAGMA user_version = 1;"
    "COMMIT;";
constexpr const char* kExpectedColumns[] = {"key TEXT 1", "type INTEGER 0", "value BLOB 0"};
constexpr const char* kWalSuffixes[] = {"-wal", "-shm"};

static_assert(std::variant_size_v<StoreValue> == 4, "type codes 0..3 in the schema");

Outcome Classify(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? Outcome::Damaged
                                                                 : Outcome::Failed;
}

std::string SqliteError(sqlite3* db, int rc) {
    return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

// Runs one statement and collects the first column of every row as text.
int Query(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    const SqliteStatement statement(raw);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        rows.emplace_back(text != nullptr ? text : "");
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Binds text by length; an empty view may have no data pointer, which SQLite would store as NULL.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(),
                      static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string EncodeInts(const std::vector<int>& values) {
    std::string bytes;
    bytes.reserve(values.size() * 4);
    for (const int value : values) {
        const auto bits = static_cast<uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<char>(bits >> shift));
        }
    }
    return bytes;
}

std::vector<int> DecodeInts(const unsigned char* bytes, size_t size) {
    std::vector<int> values(size / 4);
    for (size_t i = 0; i < values.size(); ++i) {
        uint32_t bits = 0;
        for (int b = 3; b >= 0; --b) bits = (bits << 8) | bytes[i * 4 + static_cast<size_t>(b)];
        values[i] = static_cast<int>(bits);
    }
    return values;
}

std::optional<StoreValue> DecodeValue(sqlite3_stmt* row) {
    const int kind = sqlite3_column_type(row, 2);
    switch (sqlite3_column_int(row, 1)) {
        case 0: {
            const sqlite3_int64 value = sqlite3_column_int64(row, 2);
            if (kind != SQLITE_INTEGER || value < std::numeric_limits<int>::min() ||
                value > std::numeric_limits<int>::max()) {
                return std::nullopt;
            }
            return static_cast<int>(value);
        }
        case 1:
            // SQLite stores a NaN as NULL.
            if (kind == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
            if (kind != SQLITE_FLOAT && kind != SQLITE_INTEGER) return std::nullopt;
            return static_cast<float>(sqlite3_column_double(row, 2));
        case 2: {
            if (kind != SQLITE_TEXT && kind != SQLITE_BLOB) return std::nullopt;
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
            return std::string(text != nullptr ? text : "",
                               static_cast<size_t>(sqlite3_column_bytes(row, 2)));
        }
        case 3: {
            const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(row, 2));
            const auto size = static_cast<size_t>(sqlite3_column_bytes(row, 2));
            if (kind != SQLITE_BLOB || size % 4 != 0) return std::nullopt;
            return DecodeInts(bytes, size);
        }
        default:
            return std::nullopt;
    }
}

// Secrets: create the file owner-only before SQLite does, and tighten a file made earlier.
// SQLite gives its -wal and -shm files the mode of the database file.
bool MakeOwnerOnly(const std::filesystem::path& file, std::string& error) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 || ::fchmod(fd, 0600) != 0) {
        error = "cannot create " + file.string() + " owner-only: " + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return false;
    }
    ::close(fd);
    for (const char* suffix : kWalSuffixes) ::chmod((file.string() + suffix).c_str(), 0600);
    return true;
}

std::string AsideStamp(const DateTime& t) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d-%02d%02d%02d", t.Year, t.Month, t.Day,
                  t.Hour, t.Minute, t.Second);
    return buffer;
}

bool AsideNameTaken(const std::string& name) {
    namespace fs = std::filesystem;
    return fs::exists(name) || fs::exists(name + "-wal") || fs::exists(name + "-shm");
}

// Renames the damaged file and its WAL companions to store.db.corrupt-YYYYMMDD-HHMMSS[-n]. A WAL
// left behind would be replayed into the fresh store, so any failed rename fails the whole step.
bool MoveAside(const std::filesystem::path& file, std::filesystem::path& aside,
               std::string& error) {
    const std::string base = file.string() + ".corrupt-" + AsideStamp(SystemWallClock().Now());
    std::string name = base;
    for (int n = 1; AsideNameTaken(name); ++n) name = base + "-" + std::to_string(n);

    std::error_code failure;
    std::filesystem::rename(file, name, failure);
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

struct Problem {
    Outcome Result = Outcome::Ok;
    std::string Message;
};

Problem SqliteProblem(sqlite3* db, int rc, std::string_view step) {
    return {Classify(rc), std::string(step) + ": " + SqliteError(db, rc)};
}

// An empty file is a new store; a file with another layout or version is not ours to change.
Problem CheckSchema(sqlite3* db, bool& isNew) {
    std::vector<std::string> version;
    std::vector<std::string> objects;
    int rc = Query(db, "PRAGMA user_version", version);
    if (rc == SQLITE_OK) rc = Query(db, "SELECT count(*) FROM sqlite_master", objects);
    if (rc != SQLITE_OK) return SqliteProblem(db, rc, "reading the schema");
    if (version.empty() || objects.empty()) return {Outcome::Damaged, "no schema information"};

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
    if (!std::equal(columns.begin(), columns.end(), std::begin(kExpectedColumns),
                    std::end(kExpectedColumns))) {
        return {Outcome::Damaged, "unexpected table layout"};
    }
    return {};
}

// Opens the file and checks it without writing to it: a damaged file and its WAL must reach the
// aside copy unchanged, so closing this connection must not checkpoint (or delete) the WAL.
Problem OpenAndCheck(const std::filesystem::path& file, bool ownerOnly, SqliteDatabase& db,
                     bool& isNew) {
    std::string error;
    if (ownerOnly && !MakeOwnerOnly(file, error)) return {Outcome::Failed, error};

    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db.reset(raw);
    if (rc != SQLITE_OK) return SqliteProblem(raw, rc, "opening");
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);

    std::vector<std::string> rows;
    rc = Query(raw, "PRAGMA quick_check", rows);
    if (rc != SQLITE_OK) return SqliteProblem(raw, rc, "checking");
    if (rows.size() != 1 || rows[0] != "ok") {
        return {Outcome::Damaged, "integrity check: " + (rows.empty() ? "" : rows[0])};
    }
    return CheckSchema(raw, isNew);
}

// Only for a file that passed the checks: WAL, synchronous commits, the table for a new store.
Problem Configure(sqlite3* db, const std::filesystem::path& file, bool isNew) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    std::vector<std::string> rows;
    int rc = Query(db, "PRAGMA journal_mode = WAL", rows);
    if (rc != SQLITE_OK) return SqliteProblem(db, rc, "setting the journal");
    if (rows.empty() || rows[0] != "wal") {
        Log::Error("store " + file.string() +
                   " cannot use a write-ahead log; using a rollback journal");
    }
    rc = sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return SqliteProblem(db, rc, "setting synchronous writes");
    if (isNew) {
        rc = sqlite3_exec(db, kCreateSchema, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return SqliteProblem(db, rc, "creating the schema");
    }
    return {};
}

}  // namespace

SqliteStore::SqliteStore(std::filesystem::path file, SqliteDatabase db)
    : file_(std::move(file)), db_(std::move(db)) {}

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::filesystem::path& file,
                                               StoreOpenReport* report) {
    return OpenWithMode(file, false, report);
}

std::unique_ptr<SqliteStore> SqliteStore::OpenPrivate(const std::filesystem::path& file,
                                                      StoreOpenReport* report) {
    return OpenWithMode(file, true, report);
}

std::unique_ptr<SqliteStore> SqliteStore::OpenWithMode(const std::filesystem::path& file,
                                                       bool ownerOnly, StoreOpenReport* report) {
    StoreOpenReport local;
    StoreOpenReport& out = report != nullptr ? *report : local;
    out = {};
    const std::string name = file.string();

    std::string problem;
    bool damaged = false;
    if (auto store = TryOpen(file, ownerOnly, problem, damaged)) return store;
    if (!damaged) {
        out.Message = "cannot open store " + name + ": " + problem;
        Log::Error(out.Message);
        return nullptr;
    }

    std::string moveError;
    if (!MoveAside(file, out.MovedTo, moveError)) {
        out.Message = "store " + name + " is damaged (" + problem +
                      ") and cannot be moved aside: " + moveError;
        Log::Error(out.Message);
        return nullptr;
    }
    std::string freshProblem;
    auto fresh = TryOpen(file, ownerOnly, freshProblem, damaged);
    if (fresh == nullptr) {
        out.Message = "store " + name + " was damaged (" + problem + ") and moved to " +
                      out.MovedTo.string() + ", but a new store cannot be opened: " + freshProblem;
    } else {
        out.Recovered = true;
        out.Message = "store " + name + " was damaged (" + problem + "); moved to " +
                      out.MovedTo.string() + " and replaced by an empty store";
    }
    Log::Error(out.Message);
    return fresh;
}

std::unique_ptr<SqliteStore> SqliteStore::TryOpen(const std::filesystem::path& file, bool ownerOnly,
                                                  std::string& problem, bool& damaged) {
    SqliteDatabase db;
    bool isNew = false;
    Problem step = OpenAndCheck(file, ownerOnly, db, isNew);
    std::unique_ptr<SqliteStore> store;
    if (step.Result == Outcome::Ok) {
        store.reset(new SqliteStore(file, std::move(db)));
        if (!isNew) {
            const int rc = store->Load(step.Message);
            if (rc != SQLITE_OK) step.Result = Classify(rc);
        }
    }
    if (step.Result == Outcome::Ok) step = Configure(store->db_.get(), file, isNew);
    if (step.Result == Outcome::Ok && !store->Prepare(step.Message)) step.Result = Outcome::Failed;

    damaged = step.Result == Outcome::Damaged;
    problem = step.Message;
    return step.Result == Outcome::Ok ? std::move(store) : nullptr;
}

bool SqliteStore::Prepare(std::string& error) {
    const std::pair<SqliteStatement*, const char*> statements[] = {
        {&upsert_,
         "INSERT INTO entries (key, type, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&delete_, "DELETE FROM entries WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM entries"},
    };
    for (const auto& [statement, sql] : statements) {
        sqlite3_stmt* raw = nullptr;
        const int rc =
            sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement->reset(raw);
        if (rc != SQLITE_OK) {
            error = "preparing: " + SqliteError(db_.get(), rc);
            return false;
        }
    }
    return true;
}

int SqliteStore::Load(std::string& error) {
    sqlite3_stmt* raw = nullptr;
    int rc =
        sqlite3_prepare_v2(db_.get(), "SELECT key, type, value FROM entries", -1, &raw, nullptr);
    const SqliteStatement select(raw);
    while (rc == SQLITE_OK && (rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        const std::string key(text != nullptr ? text : "",
                              static_cast<size_t>(sqlite3_column_bytes(raw, 0)));
        if (std::optional<StoreValue> value = DecodeValue(raw)) {
            cache_.Put(key, std::move(*value));
        } else {
            Log::Error("store " + file_.string() + ": skipping unreadable entry '" + key + "'");
        }
        rc = SQLITE_OK;
    }
    if (rc != SQLITE_DONE) {
        error = "loading: " + SqliteError(db_.get(), rc);
        return rc;
    }
    return SQLITE_OK;
}

int SqliteStore::GetInt(std::string_view key, int defaultValue) const {
    return cache_.GetInt(key, defaultValue);
}

float SqliteStore::GetFloat(std::string_view key, float defaultValue) const {
    return cache_.GetFloat(key, defaultValue);
}

std::string SqliteStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return cache_.GetString(key, defaultValue);
}

std::vector<int> SqliteStore::GetIntArray(std::string_view key) const {
    return cache_.GetIntArray(key);
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
    Write(key, std::string(value));
}

void SqliteStore::SetIntArray(std::string_view key, const std::vector<int>& values) {
    Write(key, values);
}

void SqliteStore::Write(std::string_view key, StoreValue value) {
    sqlite3_stmt* statement = upsert_.get();
    BindText(statement, 1, key);
    sqlite3_bind_int(statement, 2, static_cast<int>(value.index()));
    std::string bytes;
    if (const auto* number = std::get_if<int>(&value)) {
        sqlite3_bind_int(statement, 3, *number);
    } else if (const auto* real = std::get_if<float>(&value)) {
        sqlite3_bind_double(statement, 3, static_cast<double>(*real));
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        BindText(statement, 3, *text);
    } else {
        bytes = EncodeInts(std::get<std::vector<int>>(value));
        sqlite3_bind_blob(statement, 3, bytes.data(), static_cast<int>(bytes.size()),
                          SQLITE_STATIC);
    }
    Run(statement, "'" + std::string(key) + "'");
    cache_.Put(key, std::move(value));
}

void SqliteStore::DeleteKey(std::string_view key) {
    BindText(delete_.get(), 1, key);
    Run(delete_.get(), "the removal of '" + std::string(key) + "'");
    cache_.DeleteKey(key);
}

void SqliteStore::DeleteAll() {
    Run(deleteAll_.get(), "the removal of every entry");
    cache_.DeleteAll();
}

void SqliteStore::WriteBatch(const std::function<void()>& writes) {
    if (inBatch_) {
        writes();
        return;
    }
    char* message = nullptr;
    if (sqlite3_exec(db_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, &message) != SQLITE_OK) {
        // Without the transaction each write still goes through on its own.
        Log::Error("store " + file_.string() +
                   ": cannot start a batch: " + (message != nullptr ? message : "unknown error"));
        sqlite3_free(message);
        writes();
        return;
    }
    inBatch_ = true;
    // What ran before a throw is in the in-memory copy too, so it is committed, not rolled back.
    struct Commit {
        SqliteStore& store;
        ~Commit() {
            store.inBatch_ = false;
            char* error = nullptr;
            if (sqlite3_exec(store.db_.get(), "COMMIT", nullptr, nullptr, &error) == SQLITE_OK)
                return;
            Log::Error("store " + store.file_.string() +
                       ": cannot write a batch: " + (error != nullptr ? error : "unknown error"));
            sqlite3_free(error);
            sqlite3_exec(store.db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        }
    } commit{*this};
    writes();
}

// Values are never part of the message: the credential store writes through here too.
void SqliteStore::Run(sqlite3_stmt* statement, std::string_view what) {
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) {
        Log::Error("store " + file_.string() + ": cannot write " + std::string(what) + ": " +
                   SqliteError(db_.get(), rc));
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

}  // namespace hexolo
