/*
 * Advances a 64-bit linear congruential state and scrambles the previous state into 32 output
 * bits, from which both Range overloads derive their results. The same seed, stream and order of
 * calls repeat the same numbers, so an extra draw anywhere shifts all later ones.
 */
#include "engine/platform/Random.h"

namespace hexolo {
namespace {

constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint32_t kMax24 = (1u << 24) - 1;

}  // namespace

void Random::Seed(uint64_t seed) {
    state_ = 0;
    // The increment must be odd for the state to run through its full period; stream 54 gives 109.
    increment_ = (stream_ << 1u) | 1u;
    NextU32();
    state_ += seed;
    NextU32();
}

uint32_t Random::NextU32() {
    const uint64_t old = state_;
    state_ = old * kMultiplier + increment_;
    const auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Subtracted in 64 bits because the width can exceed int, yet it always fits uint32_t.
    const auto bound = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Draws below 2^32 mod bound would make the low results more likely; skip them.
    const uint32_t threshold = (0u - bound) % bound;
    // For a bound of 6 the threshold is 4, so draws 0 to 3 are thrown away.
    uint32_t draw = NextU32();
    while (draw < threshold) draw = NextU32();
    return static_cast<int>(static_cast<int64_t>(minInclusive) + draw % bound);
}

float Random::UnitFloat(uint32_t draw24) {
    return static_cast<float>(draw24 & kMax24) / static_cast<float>(kMax24);
}

float Random::Range(float min, float max) {
    // Keeps the top 24 bits, which a float holds exactly.
    const float unit = UnitFloat(NextU32() >> 8u);
    if (unit >= 1.f) return max;
    const float value = min + (max - min) * unit;
    // Rounding of (max - min) can carry a value just past the far end.
    const float low = min < max ? min : max;
    const float high = min < max ? max : min;
    return value < low ? low : (value > high ? high : value);
}

}  // namespace hexolo
