#include "engine/sdl/FramePace.h"

#include <gtest/gtest.h>

namespace hexolo {
namespace {

// Half rate only for a small change after a quiet spell; anything a player is doing, or a big
// change, keeps the full rate.
TEST(FramePaceTest, HalvesTheRateOnlyForSmallChangesWhileNobodyTouches) {
    struct Case {
        double SinceInput, Share;
        int Rate;
    };
    const Case cases[] = {
        {5.0, 0.01, 30},  // a glint on an untouched screen
        {2.0, 0.05, 30},  // both limits
        {1.9, 0.01, 60},  // just touched: the reply to a tap runs at the full rate
        {5.0, 0.06, 60},  // a big change (fireworks, a drag)
        {5.0, 1.00, 60},  // the whole screen
        {5.0, 0.00, 60},  // nothing drawn: the loop idles on its own
    };
    for (const Case& c : cases)
        EXPECT_EQ(FramePace::Rate(60, c.SinceInput, c.Share), c.Rate)
            << c.SinceInput << " s, " << c.Share;
    EXPECT_EQ(FramePace::Rate(1, 5.0, 0.01), 1) << "never below one frame a second";
}

}  // namespace
}  // namespace hexolo
