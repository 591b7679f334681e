#pragma once

#include <cstddef>
#include <vector>

#include "engine/sdl/synth/Dsp.h"

namespace hexolo::synth {

// A small, warm room (eight damped combs and four all-passes, mono).
class Reverb {
  public:
    explicit Reverb(int rate);
    float Next(float x);

  private:
    struct Comb {
        std::vector<float> Line;
        size_t At = 0;
        float Store = 0;
    };
    struct AllPass {
        std::vector<float> Line;
        size_t At = 0;
    };
    std::vector<Comb> combs_;
    std::vector<AllPass> allPasses_;
    OnePole highCut_;
};

// A soft echo: each repeat quieter and darker than the one before.
class Echo {
  public:
    Echo(size_t delaySamples, float feedback, int rate);
    float Next(float x);

  private:
    std::vector<float> line_;
    size_t at_ = 0;
    float feedback_;
    OnePole darken_;
};

// Adds the echo and reverb of `send` into `mix`, treating both as loops: the effects run once
// over the end of the loop first, so the tail that rings past the end is heard at the start
// and the loop joins without a seam.
void AddLoopedEffects(std::vector<float>& mix, const std::vector<float>& send, float reverb,
                      float echo, size_t echoSamples, int rate);

// A gentle low-pass over a loop, joined the same way.
void LowPassLoop(std::vector<float>& samples, float cutoffHz, int rate);

}  // namespace hexolo::synth
