/*
 * Checks the file of JSON lines to which the desktop analytics and attribution services write
 * their events. Append hands a line over and it is written later, so a test has to call Flush or
 * destroy the EventsFile before it reads the file back. The tests look at escaping, order, the
 * exact form of a line, a path that cannot be written, and two services sharing one file.
 */
#include "services/analytics/EventsFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/WallClock.h"
#include "services/analytics/DesktopAnalyticsSink.h"
#include "services/analytics/DesktopAttribution.h"
#include "tests/engine/StoreTestSupport.h"

namespace hexolo::testing {
namespace {

using namespace std::string_literals;

constexpr DateTime kNoon{2026, 3, 7, 12, 5, 9};

// Parsing with exceptions off turns a bad line into a discarded value. It is reported and still
// added, so the indexes keep matching the lines of the file.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::istringstream text(ReadBytes(file));
    for (std::string line; std::getline(text, line);) {
        nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
        EXPECT_FALSE(parsed.is_discarded()) << line;
        lines.push_back(std::move(parsed));
    }
    return lines;
}

TEST(EventsFile, OddParametersAreEscapedAndStayOneLineEach) {
    const std::filesystem::path file = MakeTestDir() / "events.jsonl";
    struct Case {
        std::string text;
        std::string read;  // as it comes back from the file
    };
    // Most texts have to come back unchanged. The fifth would close its string and start a second
    // object if quotes and newlines were not escaped. In the last, the bytes ff and fe are not
    // valid UTF-8, and each comes back as the replacement character, ef bf bd.
    const std::vector<Case> cases{
        {"plain", "plain"},
        {"quote \" and \\ backslash", "quote \" and \\ backslash"},
        {"two\nlines\r\tand a tab", "two\nlines\r\tand a tab"},
        {"nul \0 and \x01 control"s, "nul \0 and \x01 control"s},
        {"\",\"name\":\"forged\"}\n{\"x\":\"", "\",\"name\":\"forged\"}\n{\"x\":\""},
        {"caf\xc3\xa9 \xe2\x98\x83", "caf\xc3\xa9 \xe2\x98\x83"},
        {"broken \xff\xfe utf-8", "broken \xef\xbf\xbd\xef\xbf\xbd utf-8"},
    };
    {
        // The inner block matters: the destructor has to finish the writing before the file is
        // read.
        EventsFile events(file);
        for (const Case& c : cases) events.Append(kNoon, "analytics", "odd", {{"value", c.text}});
        events.Append(kNoon, "analytics", "numbers", {{"revenue", 0.25}, {"nan", std::nan("")}});
    }  // written and joined
    const std::vector<nlohmann::json> lines = ReadLines(file);
    // Seven cases and the line of numbers make eight lines, although two of the texts contain
    // newlines.
    ASSERT_EQ(lines.size(), cases.size() + 1);
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(lines[i]["name"], "odd") << i;
        EXPECT_EQ(lines[i]["parameters"]["value"], cases[i].read) << i;
        // The four fields are time, service, name and parameters.
        EXPECT_EQ(lines[i].size(), 4u) << "no forged fields: " << lines[i].dump();
    }
    EXPECT_EQ(lines.back()["parameters"]["revenue"], 0.25);
    // JSON has no way to write NaN, so it is stored as null.
    EXPECT_TRUE(lines.back()["parameters"]["nan"].is_null());
}

TEST(EventsFile, LinesCarryTheLocalTimeAndKeepTheirOrder) {
    // The test does not create the folder sub, so writing the file depends on EventsFile creating
    // it.
    const std::filesystem::path file = MakeTestDir() / "sub" / "events.jsonl";
    EventsFile events(file);
    for (int i = 0; i < 500; ++i)
        events.Append(kNoon, "analytics", "Play_Level_" + std::to_string(i), {});
    // The object is still alive here, so Flush has to wait until all 500 lines are in the file.
    events.Flush();
    const std::vector<nlohmann::json> lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 500u);
    for (int i = 0; i < 500; ++i) EXPECT_EQ(lines[i]["name"], "Play_Level_" + std::to_string(i));
    EXPECT_EQ(lines[0]["time"], "2026-03-07T12:05:09");
    EXPECT_EQ(lines[0]["service"], "analytics");
    const std::string text = ReadBytes(file);
    // The raw text is compared because parsed objects do not show the order in which the fields
    // were written.
    EXPECT_EQ(text.substr(0, text.find('\n')),
              R"({"time":"2026-03-07T12:05:09","service":"analytics","name":"Play_Level_0",)"
              R"("parameters":{}})");
}

TEST(EventsFile, AnUnwritableFileIsReportedOnceAndLosesOnlyItsLines) {
    const std::filesystem::path dir = MakeTestDir();
    std::vector<std::string> log;
    Log::SetEcho(false);
    Log::SetCapture(&log);
    {
        // The inner block ends the writer while log is still being captured. Three lines are lost,
        // but the error is expected once.
        EventsFile events(dir);  // a folder: no line can be appended to it
        for (int i = 0; i < 3; ++i) events.Append(kNoon, "analytics", "lost", {});
        events.Flush();
    }
    Log::SetCapture(nullptr);
    Log::SetEcho(true);
    int errors = 0;
    for (const std::string& line : log) errors += line.find("cannot append") != std::string::npos;
    EXPECT_EQ(errors, 1);
}

TEST(EventsFile, BothDesktopServicesWriteToTheSameFile) {
    const std::filesystem::path file = MakeTestDir() / "events.jsonl";
    ManualWallClock clock(kNoon);
    {
        // Both services share ownership of one EventsFile, so their lines go through a single
        // queue and keep the order of the calls.
        auto events = std::make_shared<EventsFile>(file);
        DesktopAnalyticsSink analytics(events, clock);
        DesktopAttribution attribution(events, clock);
        attribution.Start("abcdefghijkl", AttributionEnvironment::Production);
        analytics.Send({"Done_Level_0", {}});
        attribution.TrackEvent("tok001");
        attribution.TrackAdRevenue({attribution.MediationSource(), 0.5, "USD", "House", "u", ""});
        analytics.Flush();
    }
    const std::vector<nlohmann::json> lines = ReadLines(file);
    // The start, the analytics event, the attribution event and the revenue give one line each.
    // The start line names the environment but must not contain the app token.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["parameters"]["environment"], "production");
    EXPECT_EQ(ReadBytes(file).find("abcdefghijkl"), std::string::npos) << "the app token";
    EXPECT_EQ(lines[1]["service"], "analytics");
    EXPECT_EQ(lines[1]["name"], "Done_Level_0");
    EXPECT_EQ(lines[2]["parameters"]["event_token"], "tok001");
    EXPECT_EQ(lines[3]["parameters"]["source"], DesktopAttribution::MediationSourceName);
    EXPECT_EQ(lines[3]["parameters"]["revenue"], 0.5);
}

}  // namespace
}  // namespace hexolo::testing
