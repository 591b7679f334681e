/*
 * Runs the demo-player tool's argument parser on good and bad argument lists. A good list yields
 * an engaged optional holding server, plan, timeout and plan-only flag; a bad one yields an empty
 * optional and a reason in the error string.
 */
#include <gtest/gtest.h>

#include "app/hexolo-demo-players/DemoCommandLine.h"

namespace hexolo::demo {
namespace {

TEST(DemoCommandLineTest, FlagsSetTheServerAndThePlan) {
    std::string error;
    // The brackets in "[::1]:4500" keep the colons of the address apart from the one before the
    // port, and the stored host drops them.
    const auto line = ParseDemoCommandLine(
        {"--server", "[::1]:4500", "--players", "12", "--seed", "7", "--top", "60", "--bottom", "2",
         "--max-score-reports", "20", "--timeout", "3", "--plan"},
        &error);
    ASSERT_TRUE(line.has_value()) << error;
    EXPECT_EQ(line->Server.Host, "::1");
    EXPECT_EQ(line->Server.Port, 4500);
    EXPECT_EQ(line->Plan.Players, 12);
    EXPECT_EQ(line->Plan.Seed, 7u);
    EXPECT_EQ(line->Plan.TopScore, 60);
    EXPECT_EQ(line->Plan.BottomScore, 2);
    EXPECT_EQ(line->Plan.MaxReports, 20);
    EXPECT_EQ(line->Timeout, std::chrono::seconds(3));
    EXPECT_TRUE(line->PlanOnly);

    const auto defaults = ParseDemoCommandLine({}, &error);
    ASSERT_TRUE(defaults.has_value());
    EXPECT_EQ(defaults->Server.Host, "127.0.0.1");
    EXPECT_EQ(defaults->Server.Port, 4446);
    EXPECT_EQ(defaults->Plan.Players, 49);
}

TEST(DemoCommandLineTest, BadFlagsAreRefusedWithTheReason) {
    struct Case {
        std::vector<std::string> Args;
        const char* Says;
    };
    // 70000 passes the HOST:PORT split and fails on range, while "[::1:4446" fails the split
    // because its bracket is never closed.
    const Case cases[] = {
        {{"--players", "0"}, "--players needs a whole number from 1 to 10000, not '0'"},
        {{"--players", "4x"}, "not '4x'"},
        {{"--server", "localhost"}, "--server needs HOST:PORT"},
        {{"--server", "127.0.0.1:70000"}, "port needs a whole number from 1 to 65535"},
        {{"--server", "[::1:4446"}, "--server needs HOST:PORT"},
        {{"--top"}, "missing value: --top"},
        {{"--colour", "red"}, "unknown option: --colour"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseDemoCommandLine(c.Args, &error).has_value()) << c.Says;
        // The search accepts a fragment such as "not '4x'", so a case need not repeat the whole
        // message.
        EXPECT_NE(error.find(c.Says), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace hexolo::demo
