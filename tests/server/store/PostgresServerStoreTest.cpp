#include "server/store/PostgresServerStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/server/TestStores.h"

namespace hexolo::server {
namespace {

TEST(PostgresConnInfo, LogLinesNameTheServerButNeverThePassword) {
    EXPECT_EQ(DescribeConnInfo("host=db.local port=5433 dbname=hexolo user=game password=s3cret"),
              "host=db.local port=5433 dbname=hexolo user=game");
    EXPECT_EQ(DescribeConnInfo("postgresql://game:s3cret@db.local:5433/hexolo"),
              "host=db.local port=5433 dbname=hexolo user=game");
    EXPECT_EQ(DescribeConnInfo("password=s3cret"), "the default server");
    const std::string broken = DescribeConnInfo("host=x password='s3cret");
    EXPECT_EQ(broken.find("s3cret"), std::string::npos) << broken;
}

TEST(PostgresServerStore, ASchemaOfANewerServerIsRefused) {
    TestDatabase database(StoreKind::Postgres);
    HEXOLO_REQUIRE_DATABASE(database);
    database.Open();
    PgConnection(database.ConnInfo()).Exec("UPDATE schema_version SET version = 99");
    EXPECT_THROW(database.Open(), StoreError);
}

TEST(PostgresServerStore, TwoServersStartingAtOnceCreateTheSchemaOnce) {
    TestDatabase database(StoreKind::Postgres);
    HEXOLO_REQUIRE_DATABASE(database);
    std::vector<std::thread> starts;
    std::atomic<int> failed{0};
    for (int i = 0; i < 4; ++i) {
        starts.emplace_back([&] {
            try {
                database.Open(1);
            } catch (const StoreError&) {
                ++failed;
            }
        });
    }
    for (std::thread& start : starts) start.join();
    EXPECT_EQ(failed, 0);
}

TEST(PostgresServerStore, AnUnreachableServerIsAClearErrorWithoutThePassword) {
    try {
        PostgresServerStore store("host=127.0.0.1 port=1 user=x password=s3cret connect_timeout=2",
                                  1);
        FAIL() << "connected";
    } catch (const StoreError& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("cannot connect to PostgreSQL (host=127.0.0.1 port=1 user=x)"),
                  std::string::npos)
            << text;
        EXPECT_EQ(text.find("s3cret"), std::string::npos) << text;
    }
}

TEST(PostgresServerStore, TextThatIsNotUtf8IsRefusedBeforeItReachesTheDatabase) {
    TestDatabase database(StoreKind::Postgres);
    HEXOLO_REQUIRE_DATABASE(database);
    std::unique_ptr<ServerStore> store = database.Open();
    EXPECT_THROW(store->FindAccount("\xFF\xFE"), StoreError);
    EXPECT_FALSE(store->FindAccount("ok"));
}

}  // namespace
}  // namespace hexolo::server
