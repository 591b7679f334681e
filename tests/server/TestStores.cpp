/*
 * Gives a test a fresh database of either kind and opens stores on it. The constructor prepares a
 * file path for SQLite, or creates a schema in the test cluster for PostgreSQL. Open and Configure
 * pass that place to a store or to a server's settings, and the destructor drops the schema.
 * Without a cluster the object only carries the reason.
 */
#include "tests/server/TestStores.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>

#include "server/store/PgConnection.h"
#include "server/store/PostgresServerStore.h"
#include "server/store/SqliteServerStore.h"
#include "tests/support/net/NetTestSupport.h"

namespace hexolo::server {

std::string StoreKindName(const ::testing::TestParamInfo<StoreKind>& info) {
    return info.param == StoreKind::Sqlite ? "Sqlite" : "Postgres";
}

std::string TestClusterConnInfo() {
    std::string path;
    if (const char* env = std::getenv("HEXOLO_TEST_PG"); env != nullptr && *env != '\0') {
        path = env;
    } else if (const char* tmp = std::getenv("HEXOLO_TEST_TMP"); tmp != nullptr && *tmp != '\0') {
        path = std::string(tmp) + "/postgres/conninfo";
    }
    // With neither variable set the path is empty, the file does not open and `line` stays empty,
    // which the constructor takes as "no cluster".
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

TestDatabase::TestDatabase(StoreKind kind)
    : kind_(kind), folder_(hexolo::testing::ScratchDir()), file_((folder_ / "server.db").string()) {
    if (kind_ == StoreKind::Sqlite) return;
    baseConnInfo_ = TestClusterConnInfo();
    if (baseConnInfo_.empty()) {
        why_ = "no PostgreSQL test cluster: run the tests with ctest, which starts one";
        return;
    }
    // Test processes run in parallel on one cluster: each test gets a schema of its own.
    static std::atomic<int> counter{0};
    // The process id separates parallel processes and the counter separates databases within one:
    // process 4711 makes test_4711_0, then test_4711_1. Ids come round again, so a leftover schema
    // of that name is dropped first.
    schema_ = "test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    PgConnection admin(baseConnInfo_);
    admin.Exec(("DROP SCHEMA IF EXISTS " + schema_ + " CASCADE; CREATE SCHEMA " + schema_).c_str());
    // Setting the search path in the connection string makes each connection opened with it find
    // its tables in this schema, without naming the schema in the SQL.
    connInfo_ = baseConnInfo_ + " options='-csearch_path=" + schema_ + "'";
}

TestDatabase::~TestDatabase() {
    // The name is empty for SQLite and when no cluster was found; there is nothing to drop then.
    if (schema_.empty()) return;
    try {
        PgConnection admin(baseConnInfo_);
        admin.Exec(("DROP SCHEMA IF EXISTS " + schema_ + " CASCADE").c_str());
    } catch (const StoreError&) {
        // The cluster goes away after the tests anyway.
    }
}

std::unique_ptr<ServerStore> TestDatabase::Open(size_t connections) const {
    if (kind_ == StoreKind::Sqlite) return std::make_unique<SqliteServerStore>(file_);
    return std::make_unique<PostgresServerStore>(connInfo_, connections);
}

void TestDatabase::Configure(ServerConfig& config) const {
    if (kind_ == StoreKind::Sqlite) {
        config.Store = "sqlite";
        config.DataDir = folder_;
    } else {
        config.Store = "postgres";
        config.PgConnInfo = connInfo_;
    }
}

}  // namespace hexolo::server
