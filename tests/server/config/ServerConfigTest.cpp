/*
 * Checks how command-line arguments and an optional config file turn into a server configuration
 * or an error text. Each case passes a list of strings to ParseServerArgs and reads the returned
 * ParsedArgs: Error is empty when the arguments were accepted, and otherwise holds wording that
 * the tests search for a telling fragment. Two cases write a config file into a scratch directory
 * first, since the parser opens it by path.
 */
#include "server/config/ServerConfig.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/net/NetTestSupport.h"

namespace hexolo::server {
namespace {

TEST(ServerConfig, DefaultsServeLoopbackOnTheGamesPort) {
    const ParsedArgs parsed = ParseServerArgs({});
    EXPECT_TRUE(parsed.Error.empty());
    EXPECT_EQ(parsed.Config.Address, "127.0.0.1");
    EXPECT_EQ(parsed.Config.Port, 4446);
    EXPECT_EQ(parsed.Config.Threads, 2);
    EXPECT_EQ(parsed.Config.MaxFailedLogins, 100);
    EXPECT_EQ(parsed.Config.IdleTimeoutSeconds, 15);
}

TEST(ServerConfig, FlagsTakeTheirValueAfterASpaceOrAnEqualsSign) {
    // --quiet stands before --address to show that a switch does not swallow the argument after
    // it; if it did, Address would keep its default of 127.0.0.1.
    const ParsedArgs parsed = ParseServerArgs(
        {"--port", "5000", "--threads=4", "--data-dir", "/tmp/x", "--quiet", "--address=::"});
    ASSERT_TRUE(parsed.Error.empty()) << parsed.Error;
    EXPECT_EQ(parsed.Config.Port, 5000);
    EXPECT_EQ(parsed.Config.Threads, 4);
    EXPECT_EQ(parsed.Config.DataDir, "/tmp/x");
    EXPECT_TRUE(parsed.Config.Quiet);
    EXPECT_EQ(parsed.Config.Address, "::");
}

TEST(ServerConfig, TheConfigFileGoesFirstAndFlagsWin) {
    const auto file = hexolo::testing::ScratchDir() / "server.conf";
    // Keys carry no dashes here, and a switch is a bare word. The stream is a temporary, so the
    // file is flushed and closed before the parser opens it.
    std::ofstream(file) << "# comment\n\nport = 6000\nworkers=3\nquiet\n";
    // --port comes before --config, so applying settings in plain argument order would end with
    // the file's 6000. Expecting 6001 pins that flags win wherever --config stands.
    const ParsedArgs parsed = ParseServerArgs({"--port", "6001", "--config", file.string()});
    ASSERT_TRUE(parsed.Error.empty()) << parsed.Error;
    EXPECT_EQ(parsed.Config.Port, 6001);
    EXPECT_EQ(parsed.Config.Workers, 3);
    EXPECT_TRUE(parsed.Config.Quiet);
}

// One refused command line. Name becomes part of the generated test name, so it must be unique and
// alphanumeric; Says is a fragment of the error, not its whole text.
struct BadArgs {
    const char* Name;
    std::vector<std::string> Args;
    const char* Says;
};

class ServerConfigErrors : public ::testing::TestWithParam<BadArgs> {};

TEST_P(ServerConfigErrors, AreReportedClearly) {
    const ParsedArgs parsed = ParseServerArgs(GetParam().Args);
    EXPECT_NE(parsed.Error.find(GetParam().Says), std::string::npos) << parsed.Error;
}

// 70000 is a whole number, so it gets as far as the range check, while http does not. --threads
// ends its list, which leaves nothing to be its value.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServerConfigErrors,
    ::testing::Values(BadArgs{"Unknown", {"--colour", "red"}, "unknown setting \"colour\""},
                      BadArgs{"NotANumber", {"--port", "http"}, "not a whole number"},
                      BadArgs{"OutOfRange", {"--port", "70000"}, "between 0 and 65535"},
                      BadArgs{"MissingValue", {"--threads"}, "--threads needs a value"},
                      BadArgs{"Positional", {"serve"}, "unexpected argument"},
                      BadArgs{"MissingFile", {"--config", "/nonexistent/x"}, "cannot read"}),
    [](const auto& info) { return info.param.Name; });

TEST(ServerConfig, TournamentAndStoreSettings) {
    const ParsedArgs defaults = ParseServerArgs({});
    EXPECT_EQ(defaults.Config.SeasonLengthSeconds, 7 * 86400);
    EXPECT_EQ(defaults.Config.GroupSize, 50);
    EXPECT_EQ(defaults.Config.MaxScorePerReport, 1050);
    EXPECT_EQ(defaults.Config.Store, "sqlite");

    const ParsedArgs parsed =
        ParseServerArgs({"--season-length", "60", "--season-start", "1800000000", "--store",
                         "postgres", "--pg", "host=127.0.0.1 dbname=hexolo", "--group-size=20",
                         "--max-score-reports", "3", "--score-report-window", "10"});
    ASSERT_TRUE(parsed.Error.empty()) << parsed.Error;
    EXPECT_EQ(parsed.Config.SeasonLengthSeconds, 60);
    EXPECT_EQ(parsed.Config.SeasonStart, 1800000000);
    EXPECT_EQ(parsed.Config.Store, "postgres");
    // The value holds a space and two equals signs of its own and must arrive whole.
    EXPECT_EQ(parsed.Config.PgConnInfo, "host=127.0.0.1 dbname=hexolo");
    EXPECT_EQ(parsed.Config.GroupSize, 20);
    EXPECT_EQ(parsed.Config.MaxScoreReports, 3);
    EXPECT_EQ(parsed.Config.ScoreReportWindowSeconds, 10);

    EXPECT_NE(ParseServerArgs({"--store", "postgres"}).Error.find("needs --pg"), std::string::npos);
    EXPECT_NE(ParseServerArgs({"--store", "mysql"}).Error.find("sqlite or postgres"),
              std::string::npos);
    // 50 is both the default and the upper bound, so 51 is the first size refused.
    EXPECT_NE(ParseServerArgs({"--group-size", "51"}).Error.find("between 1 and 50"),
              std::string::npos);
}

TEST(ServerConfig, ABadConfigLineNamesItsLine) {
    const auto file = hexolo::testing::ScratchDir() / "server.conf";
    std::ofstream(file) << "port = 1\nthreads\n";
    const ParsedArgs parsed = ParseServerArgs({"--config", file.string()});
    EXPECT_NE(parsed.Error.find("server.conf:2"), std::string::npos) << parsed.Error;
}

TEST(ServerConfig, HelpListsEveryFlag) {
    EXPECT_TRUE(ParseServerArgs({"--port", "1", "--help"}).ShowHelp);
    const std::string usage = ServerUsage();
    // Only the flags named here are looked for, so a new flag must be added by hand to be covered.
    for (const char* flag :
         {"--address", "--port", "--data-dir", "--threads", "--workers",
          "--max-connections-per-address", "--max-failed-logins", "--hash-memory-kib",
          "--season-length", "--store", "--pg", "--config", "--help"}) {
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
    }
}

}  // namespace
}  // namespace hexolo::server
