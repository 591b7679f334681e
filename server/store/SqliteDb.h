#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace hexolo::server {

// A thin owner of one SQLite connection and its statements; every failure throws StoreError.
// Values are always bound as parameters, never spliced into the SQL text.
class SqliteDb {
  public:
    class Statement {
      public:
        Statement(sqlite3* db, std::string_view sql);
        Statement& Bind(int index, int64_t value);
        Statement& Bind(int index, std::string_view value);
        // True while a row is available.
        bool Step();
        int64_t Int(int column) const;
        std::string Text(int column) const;
        bool Null(int column) const;

      private:
        struct Finalizer {
            void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
        };
        sqlite3* db_;
        std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
    };

    // A write transaction; rolled back unless Commit() is reached.
    class Transaction {
      public:
        explicit Transaction(SqliteDb& db);
        ~Transaction();
        void Commit();

      private:
        SqliteDb& db_;
        bool done_ = false;
    };

    explicit SqliteDb(const std::filesystem::path& file);
    void Exec(const char* sql);
    Statement Prepare(std::string_view sql) { return Statement(db_.get(), sql); }
    int Changes() const { return sqlite3_changes(db_.get()); }

  private:
    struct Closer {
        void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
    };
    std::unique_ptr<sqlite3, Closer> db_;
};

}  // namespace hexolo::server
