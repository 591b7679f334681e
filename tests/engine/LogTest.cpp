/*
 * Checks the shape of log lines and where they end up: in the capture, in an open file, or in
 * both. Each test starts a ScopedLogCapture before logging and reads the lines back from it. The
 * tests that read a file close the log first, so that everything written is there to read.
 * Threads, reopening and a path that cannot be opened are covered as well.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "StoreTestSupport.h"
#include "engine/platform/Log.h"

namespace hexolo {
namespace {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;

// Matches the stamp's shape, not its value. MatchesRegex must match the whole text, so anything
// extra before or after a line's expected parts fails.
constexpr const char* kStamp = "[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}";

TEST(Log, LinesCarryTimeLevelAndMessage) {
    ScopedLogCapture log;
    Log::Info("level 3 loaded");
    Log::Error("save could not be parsed");
    Log::Exception(std::runtime_error("bad record"), "loading level 12");
    const std::string stamp = kStamp;
    // ElementsAre fixes both number and order. An exception puts its context before the text from
    // what().
    EXPECT_THAT(log.Lines(),
                ElementsAre(MatchesRegex(stamp + " INFO level 3 loaded"),
                            MatchesRegex(stamp + " ERROR save could not be parsed"),
                            MatchesRegex(stamp + " EXCEPTION loading level 12: bad record")));
}

TEST(Log, FileGetsEveryLineWholeFromManyThreads) {
    ScopedLogCapture log;
    const auto file = MakeTestDir() / "hexolo.log";
    ASSERT_TRUE(Log::OpenFile(file));
    constexpr int kThreads = 8;
    constexpr int kLines = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value, since the loop goes on changing it while the threads run.
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) {
                Log::Info("thread " + std::to_string(t) + " line " + std::to_string(i) +
                          " padding padding padding padding padding");
            }
        });
    }
    // Every writer must be finished before the file is closed, or its last lines would miss the
    // file.
    for (std::thread& thread : threads) thread.join();
    Log::CloseFile();

    std::istringstream lines(ReadBytes(file));
    std::string line;
    int count = 0;
    const std::string pattern =
        std::string(kStamp) +
        " INFO thread [0-9] line [0-9]+ padding padding padding padding padding";
    while (std::getline(lines, line)) {
        // Lines mixed by two threads would break the pattern, and lost ones would lower the count
        // below 8 * 200 = 1600.
        ASSERT_THAT(line, MatchesRegex(pattern));
        ++count;
    }
    EXPECT_EQ(count, kThreads * kLines);
    // An open file does not replace the capture: both receive all the lines.
    EXPECT_EQ(log.Lines().size(), static_cast<size_t>(kThreads * kLines));
}

TEST(Log, ReopeningTheFileAppends) {
    ScopedLogCapture log;
    const auto file = MakeTestDir() / "hexolo.log";
    ASSERT_TRUE(Log::OpenFile(file));
    Log::Info("first run");
    // Opened again with no close in between; the first run's line must survive, and each line must
    // be written once.
    ASSERT_TRUE(Log::OpenFile(file));
    Log::Info("second run");
    Log::CloseFile();
    Log::Info("not in the file");
    const std::string text = ReadBytes(file);
    EXPECT_THAT(text, MatchesRegex(std::string(kStamp) + " INFO first run\n" + kStamp +
                                   " INFO second run\n"));
}

TEST(Log, UnopenableFileIsReported) {
    ScopedLogCapture log;
    // The "missing" directory is never created, so opening fails. The failure is logged as an
    // error before the next message, and logging goes on without a file.
    EXPECT_FALSE(Log::OpenFile(MakeTestDir() / "missing" / "hexolo.log"));
    Log::Info("still captured");
    EXPECT_THAT(log.Lines(),
                ElementsAre(MatchesRegex(std::string(kStamp) +
                                         " ERROR cannot open log file .*/missing/hexolo.log"),
                            MatchesRegex(std::string(kStamp) + " INFO still captured")));
}

}  // namespace
}  // namespace hexolo
