#include "engine/sdl/AreaShrink.h"

#include <gtest/gtest.h>

#include <vector>

namespace hexolo {
namespace {

constexpr uint32_t kRed = 0xffff0000u, kClearWhite = 0x00ffffffu;

TEST(AreaShrinkTest, EachPixelAveragesItsAreaWeightedByAlpha) {
    // 4 x 2: opaque red on the left, transparent white on the right. Shrunk to three, the
    // middle pixel covers as much red as transparent.
    std::vector<uint32_t> src = {kRed, kRed, kClearWhite, kClearWhite,
                                 kRed, kRed, kClearWhite, kClearWhite};
    std::vector<uint32_t> out(2);
    ShrinkArea(src.data(), 4, 2, 4, out.data(), 2, 1, 2);
    EXPECT_EQ(out[0], kRed);
    EXPECT_EQ(out[1] >> 24, 0u);  // wholly transparent
    out.assign(3, 0);
    ShrinkArea(src.data(), 4, 2, 4, out.data(), 3, 1, 3);
    EXPECT_EQ(out[0], kRed);
    // Half covered: half as opaque, and red, not washed toward the transparent white.
    EXPECT_NEAR(static_cast<int>(out[1] >> 24), 128, 1);
    EXPECT_EQ(out[1] & 0xffffffu, 0xff0000u);
}

TEST(AreaShrinkTest, OnlyShrinkingByAThirdOrMoreUsesIt) {
    EXPECT_TRUE(WantsAreaShrink(128, 128, 40, 40));
    EXPECT_FALSE(WantsAreaShrink(128, 128, 100, 100));
    EXPECT_FALSE(WantsAreaShrink(128, 128, 200, 40));  // grows along x
}

}  // namespace
}  // namespace hexolo
