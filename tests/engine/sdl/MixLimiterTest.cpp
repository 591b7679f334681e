#include "engine/sdl/MixLimiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace hexolo {
namespace {

constexpr int kRate = 44100;

// Stereo frames as the mixer hands them over: each level already at the clips' headroom.
std::vector<int16_t> Frames(float left, float right, size_t count) {
    std::vector<int16_t> out;
    for (size_t i = 0; i < count; ++i) {
        out.push_back(static_cast<int16_t>(std::lround(left * MixLimiter::kHeadroom * 32767)));
        out.push_back(static_cast<int16_t>(std::lround(right * MixLimiter::kHeadroom * 32767)));
    }
    return out;
}

float Level(int16_t sample) {
    return static_cast<float>(sample) / 32767.f;
}

TEST(MixLimiter, RestoresTheLevelOfAMixWithRoomToSpare) {
    MixLimiter limiter(kRate);
    std::vector<int16_t> mix = Frames(0.6f, -0.3f, 64);
    limiter.Process(mix.data(), 64, 2);
    EXPECT_NEAR(Level(mix[0]), 0.6f, 1e-3f);
    EXPECT_NEAR(Level(mix[1]), -0.3f, 1e-3f);
    EXPECT_FLOAT_EQ(limiter.Gain(), 1.f);
}

TEST(MixLimiter, HoldsALoudSumUnderTheCeilingAndRecovers) {
    MixLimiter limiter(kRate, 0.9f, 0.1f);
    // Sounds adding up to 1.6 of full scale: without the limiter this would clip hard.
    std::vector<int16_t> loud = Frames(1.6f, 0.4f, 256);
    limiter.Process(loud.data(), 256, 2);
    for (size_t i = 0; i < loud.size(); i += 2) {
        EXPECT_LE(std::abs(Level(loud[i])), 0.9f + 1e-3f);
        // Both channels share the gain, so the quieter one drops as much.
        EXPECT_NEAR(Level(loud[i + 1]) / Level(loud[i]), 0.25f, 1e-2f);
    }
    EXPECT_LT(limiter.Gain(), 0.6f);
    // A second of quiet and the gain is back.
    std::vector<int16_t> quiet = Frames(0.1f, 0.1f, kRate);
    limiter.Process(quiet.data(), kRate, 2);
    EXPECT_FLOAT_EQ(limiter.Gain(), 1.f);
    EXPECT_NEAR(Level(quiet.back()), 0.1f, 1e-3f);
}

TEST(MixLimiter, TheSaturatedSumOfTheMixerStaysBelowFullScale) {
    // The mixer's own 16-bit sum can saturate (a sum of 2 or more): still no full-scale output.
    MixLimiter limiter(kRate);
    std::vector<int16_t> mix = {32767, -32768, 32767, -32768};
    limiter.Process(mix.data(), 2, 2);
    for (int16_t s : mix) EXPECT_LE(std::abs(Level(s)), 0.9f + 1e-3f);
}

}  // namespace
}  // namespace hexolo
