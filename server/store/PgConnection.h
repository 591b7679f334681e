#pragma once

#include <libpq-fe.h>

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "server/store/ServerStore.h"

namespace hexolo::server {

// A failed statement, with PostgreSQL's SQLSTATE code ("40001" and so on).
class PgError : public StoreError {
  public:
    PgError(std::string sqlState, const std::string& what)
        : StoreError(what), sqlState_(std::move(sqlState)) {}
    const std::string& SqlState() const { return sqlState_; }
    // A serialisation failure or a deadlock: the transaction may be run again.
    bool Retryable() const { return sqlState_ == "40001" || sqlState_ == "40P01"; }

  private:
    std::string sqlState_;
};

// The rows of one statement, read as text and parsed.
class PgResult {
  public:
    explicit PgResult(PGresult* result) : result_(result) {}
    int Rows() const { return PQntuples(result_.get()); }
    bool Null(int row, int column) const { return PQgetisnull(result_.get(), row, column) != 0; }
    int64_t Int(int row, int column) const;
    std::string Text(int row, int column) const;
    // Rows an INSERT, UPDATE or DELETE changed.
    int64_t Affected() const;

  private:
    struct Clear {
        void operator()(PGresult* result) const { PQclear(result); }
    };
    std::unique_ptr<PGresult, Clear> result_;
};

// A statement parameter as text: numbers in decimal; text must be UTF-8 without NUL bytes
// (StoreError otherwise), since the database holds text only.
template <std::integral Number>
std::string PgParam(Number value) {
    return std::to_string(value);
}
std::string PgParam(std::string_view text);

// One libpq connection, used by one thread at a time. Values always travel as parameters,
// never inside the SQL text; each statement is prepared once per connection.
class PgConnection {
  public:
    // Connects; throws StoreError (naming the server, never the password) when it cannot.
    explicit PgConnection(const std::string& conninfo);

    template <class... Values>
    PgResult Run(std::string_view sql, const Values&... values) {
        return RunParams(sql, {PgParam(values)...});
    }
    PgResult RunParams(std::string_view sql, const std::vector<std::string>& params);
    // Statements without parameters, several allowed (schema, BEGIN, COMMIT).
    void Exec(const char* sql);
    // Ends an open transaction, ignoring failures (the connection may be gone).
    void Rollback();
    // Reconnects a connection that was lost; throws StoreError when the server is unreachable.
    void EnsureOpen();

  private:
    struct Finish {
        void operator()(PGconn* connection) const { PQfinish(connection); }
    };
    PgResult Checked(PGresult* result, std::string_view what);

    std::unique_ptr<PGconn, Finish> connection_;
    std::string server_;
    std::unordered_map<std::string, std::string> prepared_;
};

// The connection string's server, database and user for log lines: never its password.
std::string DescribeConnInfo(const std::string& conninfo);

}  // namespace hexolo::server
