/*
 * Wraps libpq so that failures surface as StoreError or PgError and results free themselves.
 * Statements with values go through RunParams(), which prepares each SQL text on first use and
 * remembers its name; Exec() sends plain SQL. Both pass their result to Checked(), the one place
 * that judges a statement's status. The table of prepared names is valid for one server session,
 * so EnsureOpen() empties it when it reconnects.
 */
#include "server/store/PgConnection.h"

#include <charconv>

#include "net/protocol/Utf8.h"

namespace hexolo::server {
namespace {

// libpq's message on one line.
std::string ErrorText(PGconn* connection) {
    std::string text;
    for (const char c :
         std::string_view(connection ? PQerrorMessage(connection) : "out of memory")) {
        const bool space = c == '\n' || c == '\t' || c == '\r';
        if (space && (text.empty() || text.back() == ' ')) continue;
        text += space ? ' ' : c;
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

// SQL NULL arrives as empty text and therefore throws, as does a value beyond 64 bits; call Null()
// first for a column that may be NULL.
int64_t PgResult::Int(int row, int column) const {
    const char* text = PQgetvalue(result_.get(), row, column);
    const char* end = text + PQgetlength(result_.get(), row, column);
    int64_t value = 0;
    if (std::from_chars(text, end, value).ec != std::errc()) {
        throw StoreError("PostgreSQL returned a number that does not read as one");
    }
    return value;
}

std::string PgResult::Text(int row, int column) const {
    // Built from the reported length. NULL gives an empty string here, so Null() is needed to tell
    // the two apart.
    return std::string(PQgetvalue(result_.get(), row, column),
                       static_cast<size_t>(PQgetlength(result_.get(), row, column)));
}

int64_t PgResult::Affected() const {
    const std::string_view text = PQcmdTuples(result_.get());
    int64_t value = 0;
    // libpq gives an empty string for commands that have no row count; parsing then fails and
    // leaves the 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string PgParam(std::string_view text) {
    // Parameters are passed to libpq as C strings, so a NUL byte would silently cut the value
    // short.
    if (text.find('\0') != std::string_view::npos || !IsValidUtf8(text)) {
        throw StoreError("text that is not UTF-8 cannot be stored");
    }
    return std::string(text);
}

PgConnection::PgConnection(const std::string& conninfo)
    : connection_(PQconnectdb(conninfo.c_str())), server_(DescribeConnInfo(conninfo)) {
    // A failed connection usually still yields an object that holds the error text; throwing here
    // releases it through connection_.
    if (!connection_ || PQstatus(connection_.get()) != CONNECTION_OK) {
        throw StoreError("cannot connect to PostgreSQL (" + server_ +
                         "): " + ErrorText(connection_.get()));
    }
}

void PgConnection::EnsureOpen() {
    // This reads the status libpq last recorded and sends nothing, so a dropped link shows up
    // after a call has failed on it.
    if (PQstatus(connection_.get()) == CONNECTION_OK) return;
    // Prepared statements die with the server session; keeping the names would make later calls
    // execute statements the new session does not have.
    prepared_.clear();
    PQreset(connection_.get());
    if (PQstatus(connection_.get()) != CONNECTION_OK) {
        throw StoreError("lost PostgreSQL (" + server_ + "): " + ErrorText(connection_.get()));
    }
}

PgResult PgConnection::Checked(PGresult* raw, std::string_view what) {
    // Ownership is taken before any test, so the result is freed on the throwing path too.
    PgResult result(raw);
    const ExecStatusType status = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
    // Without a result there is no SQLSTATE; the empty code makes Retryable() false.
    const char* state = raw ? PQresultErrorField(raw, PG_DIAG_SQLSTATE) : nullptr;
    throw PgError(state ? state : "", std::string(what) + ": " + ErrorText(connection_.get()));
}

PgResult PgConnection::RunParams(std::string_view sql, const std::vector<std::string>& params) {
    const std::string key(sql);
    auto found = prepared_.find(key);
    if (found == prepared_.end()) {
        // Names run s0, s1, s2 and stay unique because entries are added one by one or cleared
        // together. The entry is stored after the prepare succeeds, so a failed statement is
        // prepared afresh next time.
        const std::string name = "s" + std::to_string(prepared_.size());
        Checked(PQprepare(connection_.get(), name.c_str(), key.c_str(),
                          static_cast<int>(params.size()), nullptr),
                "prepare");
        found = prepared_.emplace(key, name).first;
    }
    // These pointers borrow from params, which must stay unchanged until the call below returns.
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const std::string& param : params) values.push_back(param.c_str());
    // Null lengths and formats mean text parameters, and the final 0 asks for text results, which
    // Int() and Text() expect.
    return Checked(
        PQexecPrepared(connection_.get(), found->second.c_str(), static_cast<int>(values.size()),
                       values.data(), nullptr, nullptr, 0),
        "statement");
}

void PgConnection::Exec(const char* sql) {
    Checked(PQexec(connection_.get(), sql), "statement");
}

void PgConnection::Rollback() {
    if (PQstatus(connection_.get()) != CONNECTION_OK) return;
    // Outside a transaction a ROLLBACK would just draw a warning from the server.
    if (PQtransactionStatus(connection_.get()) == PQTRANS_IDLE) return;
    PQclear(PQexec(connection_.get(), "ROLLBACK"));
}

std::string DescribeConnInfo(const std::string& conninfo) {
    // The parser's own error text may quote the string, password and all: not used.
    char* ignored = nullptr;
    PQconninfoOption* options = PQconninfoParse(conninfo.c_str(), &ignored);
    PQfreemem(ignored);
    if (options == nullptr) return "an unreadable connection string";
    std::string description;
    // Listing the wanted keywords keeps the password out, since an option not named here is never
    // copied. The list also fixes the order, as in "host=db port=5432 user=app".
    for (const std::string_view wanted : {"host", "hostaddr", "port", "dbname", "user"}) {
        for (const PQconninfoOption* option = options; option->keyword != nullptr; ++option) {
            if (option->keyword != wanted || option->val == nullptr || *option->val == '\0') {
                continue;
            }
            // A value that is a connection string of its own might carry a password.
            const std::string_view value = option->val;
            const bool nested = value.find('=') != std::string_view::npos ||
                                value.find("://") != std::string_view::npos;
            if (!description.empty()) description += ' ';
            description += std::string(wanted) + "=" + (nested ? "(hidden)" : std::string(value));
        }
    }
    PQconninfoFree(options);
    // Empty when the string sets none of the five; defaults that libpq would fill in on connecting
    // are not shown.
    return description.empty() ? "the default server" : description;
}

}  // namespace hexolo::server
