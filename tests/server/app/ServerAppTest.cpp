// A whole server on PostgreSQL, in the test's process.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/server/TestStores.h"
#include "tests/support/net/InProcessServer.h"
#include "tests/support/net/NetTestSupport.h"

namespace hexolo::server {
namespace {

// The test cluster's password, from the pgpass file its connection string names.
std::string ClusterPassword(const std::string& conninfo) {
    // Returns an empty string when the connection string names no passfile; the length check in
    // the test then stops it.
    const std::string key = "passfile=";
    const size_t at = conninfo.find(key);
    if (at == std::string::npos) return {};
    // Without a space after the path, find gives npos and the count becomes huge; substr then
    // simply takes the rest of the string.
    std::ifstream in(conninfo.substr(at + key.size(), conninfo.find(' ', at) - at - key.size()));
    std::string line;
    std::getline(in, line);
    // A pgpass line ends with the password after its last colon.
    return line.substr(line.rfind(':') + 1);
}

TEST(ServerApp, APasswordInTheConnectionStringNeverReachesTheLog) {
    TestDatabase database(StoreKind::Postgres);
    HEXOLO_REQUIRE_DATABASE(database);
    const std::string password = ClusterPassword(database.ConnInfo());
    // An empty password would be found in any line and a very short one could turn up by chance,
    // so the search below needs a long one.
    ASSERT_GE(password.size(), 16u);

    ServerConfig config = hexolo::testing::TestServerConfig(database.Folder());
    database.Configure(config);
    config.PgConnInfo += " password=" + password;
    hexolo::testing::InProcessServer server(config);
    hexolo::testing::RawSocket client = server.Connect();
    ASSERT_FALSE(hexolo::testing::Register(client, "Secret").UserId.empty());
    server.Stop();

    const std::vector<std::string> lines = server.Log().CapturedLines();
    // Shows that the connection was logged at all; otherwise the password's absence would prove
    // nothing.
    EXPECT_TRUE(hexolo::testing::AnyLineHas(lines, "store: PostgreSQL, host=127.0.0.1"));
    EXPECT_FALSE(hexolo::testing::AnyLineHas(lines, password));
}

}  // namespace
}  // namespace hexolo::server
