/*
 * Captures the log in a local vector and checks that two pulses leave exactly two lines, in call
 * order, each with its own duration.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Vibrator.h"

namespace hexolo {
namespace {

TEST(LogVibrator, WritesEachPulseToTheLog) {
    std::vector<std::string> lines;
    Log::SetCapture(&lines);
    LogVibrator vibrator;
    vibrator.Vibrate(10);
    vibrator.Vibrate(20);
    // The capture holds the address of a local, so it ends before lines goes out of scope.
    Log::SetCapture(nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("vibrate 10 ms"), std::string::npos);
    EXPECT_NE(lines[1].find("vibrate 20 ms"), std::string::npos);
}

}  // namespace
}  // namespace hexolo
