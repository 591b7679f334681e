/*
 * Rescales 16-bit frames to full level and limits them with a peak envelope. The envelope carries
 * over between Process calls, so buffers must come in playing order.
 */
#include "engine/sdl/MixLimiter.h"

#include <algorithm>
#include <cmath>

namespace hexolo {

// The envelope decays by release_ per frame, to about 37% after releaseSeconds.
MixLimiter::MixLimiter(int rate, float ceiling, float releaseSeconds)
    : ceiling_(ceiling),
      release_(std::exp(-1.f / (std::max(1e-3f, releaseSeconds) * static_cast<float>(rate)))) {}

void MixLimiter::Process(int16_t* samples, size_t frames, int channels) {
    constexpr float kScale = 1.f / 32768.f / kHeadroom;
    for (size_t f = 0; f < frames; ++f) {
        int16_t* frame = samples + f * static_cast<size_t>(channels);
        float peak = 0;
        for (int c = 0; c < channels; ++c)
            peak = std::max(peak, std::abs(static_cast<float>(frame[c]) * kScale));
        // The envelope jumps up to a peak at once and falls back slowly.
        envelope_ = std::max(peak, envelope_ * release_);
        // With ceiling 0.9, a peak of 16384 reads as 1.0, gets gain 0.9 and leaves as 29490.
        gain_ = envelope_ > ceiling_ ? ceiling_ / envelope_ : 1.f;
        for (int c = 0; c < channels; ++c) {
            float v = static_cast<float>(frame[c]) * kScale * gain_;
            frame[c] = static_cast<int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f));
        }
    }
}

}  // namespace hexolo
