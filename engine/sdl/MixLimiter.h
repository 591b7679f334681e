#pragma once

#include <cstddef>
#include <cstdint>

namespace hexolo {

// The last stage of the mix. Clips are loaded at kHeadroom of their level, so the mixer can
// add up several loud sounds before its 16-bit sum saturates; the limiter restores the level
// and, where the sum would pass the ceiling, turns it down at once and lets it recover
// smoothly, instead of clipping.
class MixLimiter {
  public:
    static constexpr float kHeadroom = 0.5f;

    explicit MixLimiter(int rate, float ceiling = 0.9f, float releaseSeconds = 0.15f);

    // Interleaved frames in place; all channels share one gain, so the image does not shift.
    void Process(int16_t* samples, size_t frames, int channels);

    // The gain the last frame got: 1 when nothing was limited.
    float Gain() const { return gain_; }

  private:
    float ceiling_, release_;
    float envelope_ = 0, gain_ = 1;
};

}  // namespace hexolo
