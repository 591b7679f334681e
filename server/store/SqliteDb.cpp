/*
 * Wraps the SQLite C API so that failures surface as StoreError. A Statement is prepared, bound,
 * then stepped, and its columns are read while Step returns true. A Transaction rolls back on
 * destruction unless Commit succeeded.
 */
#include "server/store/SqliteDb.h"

#include "server/store/ServerStore.h"

namespace hexolo::server {
namespace {

constexpr int kBusyTimeoutMs = 5000;

[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
    throw StoreError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

}  // namespace

SqliteDb::SqliteDb(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Taken over before the check, because sqlite3_open_v2 can hand back a handle on failure too,
    // and Fail reads its message from it.
    db_.reset(raw);
    if (rc != SQLITE_OK) Fail(raw, "cannot open " + file.string());
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
}

void SqliteDb::Exec(const char* sql) {
    if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail(db_.get(), "sqlite");
    }
}

SqliteDb::Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr) !=
        SQLITE_OK) {
        Fail(db, "prepare");
    }
    statement_.reset(raw);
}

SqliteDb::Statement& SqliteDb::Statement::Bind(int index, int64_t value) {
    if (sqlite3_bind_int64(statement_.get(), index, value) != SQLITE_OK) Fail(db_, "bind");
    return *this;
}

SqliteDb::Statement& SqliteDb::Statement::Bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go away before Step.
    if (sqlite3_bind_text(statement_.get(), index, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK) {
        Fail(db_, "bind");
    }
    return *this;
}

bool SqliteDb::Statement::Step() {
    const int rc = sqlite3_step(statement_.get());
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(db_, "step");
}

int64_t SqliteDb::Statement::Int(int column) const {
    return sqlite3_column_int64(statement_.get(), column);
}

std::string SqliteDb::Statement::Text(int column) const {
    // The text is fetched before its size, since fetching may convert the value and change the
    // byte count. NULL becomes an empty string; Null tells them apart.
    const auto* text = sqlite3_column_text(statement_.get(), column);
    const int size = sqlite3_column_bytes(statement_.get(), column);
    return text == nullptr
               ? std::string()
               : std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size));
}

bool SqliteDb::Statement::Null(int column) const {
    return sqlite3_column_type(statement_.get(), column) == SQLITE_NULL;
}

SqliteDb::Transaction::Transaction(SqliteDb& db) : db_(db) {
    // IMMEDIATE takes the write lock up front, so a transaction that reads first cannot fail later
    // when it turns to writing because another writer got in.
    db_.Exec("BEGIN IMMEDIATE");
}

SqliteDb::Transaction::~Transaction() {
    if (!done_) sqlite3_exec(db_.db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteDb::Transaction::Commit() {
    db_.Exec("COMMIT");
    // Set only after COMMIT succeeds, so a failed commit is still rolled back.
    done_ = true;
}

}  // namespace hexolo::server
