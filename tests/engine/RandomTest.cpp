/*
 * Checks the generator's exact output, its int and float ranges, its spread and its separate
 * streams. Seeds are fixed, so even the statistical tests draw the same numbers on each run and
 * cannot fail by chance now and then. Other tests build their boards from seeds, so a change in
 * the sequence would change those boards too.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/Random.h"

namespace hexolo {
namespace {

// The reference pcg32 demo seeds 42 on stream 54 and prints these six outputs first.
TEST(Random, SeedGivesTheReferenceSequence) {
    // No stream is passed, so the default one has to be the demo's for these values to match.
    Random random(42);
    const std::array<uint32_t, 6> expected = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u,
                                              0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    for (const uint32_t value : expected) EXPECT_EQ(random.NextU32(), value);
}

TEST(Random, ReseedingRestartsTheSequence) {
    Random random(42);
    const uint32_t first = random.NextU32();
    // A second draw moves the state further on, so reseeding has to restore it fully.
    random.NextU32();
    random.Seed(42);
    EXPECT_EQ(random.NextU32(), first);
    random.Seed(43);
    EXPECT_NE(random.NextU32(), first);
}

TEST(Random, IntRangeStaysHalfOpen) {
    struct Case {
        int Min;
        int Max;
    };
    // {0, 1} can only give 0, and {-3, -1} only -3 or -2. The widest case spans 4294967295 values,
    // which fits 32 unsigned bits but overflows an int. Its minimum is written as a subtraction
    // because 2147483648 does not fit an int.
    const Case cases[] = {{0, 1},   {0, 2},      {0, 9},
                          {-5, 5},  {10, 13},    {-2147483647 - 1, 2147483647},
                          {-3, -1}, {0, 1 << 30}};
    Random random(1);
    for (const Case& c : cases) {
        for (int i = 0; i < 2000; ++i) {
            const int value = random.Range(c.Min, c.Max);
            ASSERT_GE(value, c.Min) << c.Min << ".." << c.Max;
            ASSERT_LT(value, c.Max) << c.Min << ".." << c.Max;
        }
    }
}

TEST(Random, EmptyIntRangeGivesTheMinimum) {
    Random random(3);
    // An empty or reversed range has no value to pick, so the minimum comes back.
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.Range(4, -10), 4);
}

TEST(Random, IntRangeIsRoughlyUniform) {
    Random random(2024);
    constexpr int kBuckets = 9;
    constexpr int kDraws = 90000;
    std::array<int, kBuckets> counts{};
    for (int i = 0; i < kDraws; ++i) ++counts[static_cast<size_t>(random.Range(0, kBuckets))];
    double chiSquare = 0;
    for (const int count : counts) {
        const double expected = kDraws / kBuckets;
        // Each bucket expects 10000 draws. If all nine were off by 100, the sum would be 9 * 100 *
        // 100 / 10000 = 9, well under the limit.
        chiSquare += (count - expected) * (count - expected) / expected;
    }
    // 8 degrees of freedom: 26.1 is the 0.1 % tail.
    EXPECT_LT(chiSquare, 26.1);
}

// Both ends of [0, 1] come out of the mapping, so float ranges include both bounds.
TEST(Random, UnitFloatMapsTheDrawOntoBothEnds) {
    EXPECT_EQ(Random::UnitFloat(0), 0.f);
    // The largest 24-bit draw maps to exactly 1, so the divisor is 2^24 - 1 and not 2^24. The
    // middle draw 2^23 then lands a hair above 0.5, hence the looser comparison below.
    EXPECT_EQ(Random::UnitFloat((1u << 24) - 1), 1.f);
    EXPECT_LT(Random::UnitFloat((1u << 24) - 2), 1.f);
    EXPECT_GT(Random::UnitFloat(1), 0.f);
    EXPECT_FLOAT_EQ(Random::UnitFloat(1u << 23), 0.5f);
}

TEST(Random, FloatRangeStaysInsideBothBounds) {
    struct Case {
        float Min;
        float Max;
    };
    // {3, 3} must give 3 itself. Near 1e6 neighbouring floats are 0.0625 apart, so rounding there
    // could step past a bound.
    const Case cases[] = {{0.f, 1.f}, {-1.5f, 2.5f}, {0.1f, 0.7f}, {3.f, 3.f}, {1e6f, 1e6f + 64}};
    Random random(5);
    for (const Case& c : cases) {
        // Each starts at the opposite end, so the draws pull them apart.
        float lowest = c.Max;
        float highest = c.Min;
        for (int i = 0; i < 5000; ++i) {
            const float value = random.Range(c.Min, c.Max);
            ASSERT_GE(value, c.Min);
            ASSERT_LE(value, c.Max);
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
        // Spread over the range, not stuck at one end.
        EXPECT_LE(lowest - c.Min, (c.Max - c.Min) * 0.01f);
        EXPECT_GE(highest - c.Min, (c.Max - c.Min) * 0.99f);
    }
}

TEST(Random, TheCosmeticStreamDrawsApartFromTheRulesStream) {
    Random rules(9);
    // The same seed on purpose: only the stream differs from the rules generator.
    Random looks(9, Random::kCosmeticStream);
    Random again(9, Random::kCosmeticStream);
    int same = 0;
    for (int i = 0; i < 100; ++i) {
        const uint32_t draw = looks.NextU32();
        if (draw == rules.NextU32()) ++same;
        EXPECT_EQ(again.NextU32(), draw);  // a stream repeats for its seed
    }
    // Unrelated 32-bit draws may agree by rare chance, so up to two matches in 100 are allowed.
    EXPECT_LT(same, 3);
}

}  // namespace
}  // namespace hexolo
