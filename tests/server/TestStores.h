#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "server/config/ServerConfig.h"
#include "server/store/ServerStore.h"

namespace hexolo::server {

enum class StoreKind { Sqlite, Postgres };

// For test names: "Sqlite", "Postgres".
std::string StoreKindName(const ::testing::TestParamInfo<StoreKind>& info);
inline void PrintTo(StoreKind kind, std::ostream* out) {
    *out << (kind == StoreKind::Sqlite ? "SQLite" : "PostgreSQL");
}

// A fresh, empty database of one kind for the running test: an SQLite file in the test's
// scratch folder, or a schema of its own in the test cluster (dropped afterwards). Several
// stores may be opened on it, as several server processes would.
class TestDatabase {
  public:
    explicit TestDatabase(StoreKind kind);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    // False (and Why() says so) when the PostgreSQL test cluster is not running.
    bool Available() const { return why_.empty(); }
    const std::string& Why() const { return why_; }

    std::unique_ptr<ServerStore> Open(size_t connections = 4) const;
    // The test's scratch folder (the SQLite file's folder), for a server's data.
    const std::filesystem::path& Folder() const { return folder_; }
    // Points a server's settings at this database.
    void Configure(ServerConfig& config) const;
    // The libpq connection string of the schema (PostgreSQL only).
    const std::string& ConnInfo() const { return connInfo_; }

  private:
    StoreKind kind_;
    std::string why_;
    std::filesystem::path folder_;
    std::string file_;
    std::string baseConnInfo_;
    std::string schema_;
    std::string connInfo_;
};

// The test cluster's connection string ($HEXOLO_TEST_PG, else the file the cluster fixture
// writes); empty when there is none.
std::string TestClusterConnInfo();

}  // namespace hexolo::server

// Skips the running test when the database cannot be had (outside CTest, without a cluster).
#define HEXOLO_REQUIRE_DATABASE(db) \
    if (!(db).Available()) GTEST_SKIP() << (db).Why()
