/*
 * Fills the table that Sine interpolates in, and measures and rescales a buffer's peak.
 */
#include "engine/sdl/synth/Dsp.h"

#include <algorithm>

namespace hexolo::synth {

std::array<float, detail::kSineSize + 1> detail::MakeSineTable() {
    std::array<float, kSineSize + 1> table{};
    // The extra last entry lets Sine read i + 1 when i is 4095.
    for (int i = 0; i <= kSineSize; ++i)
        table[i] = static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * i / kSineSize));
    return table;
}

float PeakOf(const std::vector<float>& samples) {
    float top = 0;
    for (float s : samples) top = std::max(top, std::abs(s));
    return top;
}

void ScaleToPeak(std::vector<float>& samples, float peak) {
    float top = PeakOf(samples);
    // Silent or empty buffers stay untouched, avoiding a division by zero.
    if (top <= 0) return;
    float k = peak / top;
    for (float& s : samples) s *= k;
}

}  // namespace hexolo::synth
