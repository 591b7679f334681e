#pragma once

#include <cstdint>

namespace hexolo {

// PCG32 (64-bit state, XSH-RR output) with our own range mapping, so a seed deals the same
// numbers on every platform and standard library.
class Random {
  public:
    // Generators seeded alike on different streams draw unrelated sequences.
    explicit Random(uint64_t seed, uint64_t stream = kStream) : stream_(stream) { Seed(seed); }

    void Seed(uint64_t seed);
    uint32_t NextU32();

    // Uniform in [minInclusive, maxExclusive); min when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [min, max], both ends included.
    float Range(float min, float max);

    // Maps a 24-bit draw onto [0, 1]: 0 gives 0 and 2^24 - 1 gives exactly 1.
    static float UnitFloat(uint32_t draw24);

    // Every seed uses the same stream; 54 is the reference generator's demo stream, which lets the
    // output be checked against its published values.
    static constexpr uint64_t kStream = 54;
    // The stream of looks only (particles, pauses, flights), apart from the game's rules.
    static constexpr uint64_t kCosmeticStream = 55;

  private:
    uint64_t state_ = 0;
    uint64_t increment_ = 0;
    uint64_t stream_ = kStream;
};

}  // namespace hexolo
