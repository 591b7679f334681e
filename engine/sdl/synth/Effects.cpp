/*
 * Runs a signal through a feedback echo and a reverb of combs and all-passes, and low-passes whole
 * loops. The effects keep their past in ring buffers and one-pole filters. The loop functions
 * therefore feed the loop's end through first, discard that output, and make the real pass with
 * the state still in place.
 */
#include "engine/sdl/synth/Effects.h"

#include <algorithm>

namespace hexolo::synth {

namespace {

constexpr float kCombFeedback = 0.84f, kCombDamp = 0.3f, kReverbInput = 0.03f;

// Keeps a delay's duration at other rates: 1116 samples become 1214 at 48000. The minimum of 1
// gives each ring a slot to read.
size_t Scaled(int samplesAt44k, int rate) {
    return std::max<size_t>(1,
                            static_cast<size_t>(samplesAt44k) * static_cast<size_t>(rate) / 44100);
}

// How long the effects run over the loop's end before the real pass: long enough for the
// reverb and the echo to settle to what they would be after playing the loop once.
size_t WarmUp(size_t loop, int rate) {
    return std::min(loop, static_cast<size_t>(rate) * 5);
}

}  // namespace

Reverb::Reverb(int rate) : highCut_(5000.f, static_cast<float>(rate)) {
    for (int length : {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617})
        combs_.push_back({std::vector<float>(Scaled(length, rate), 0.f)});
    for (int length : {556, 441, 341, 225})
        allPasses_.push_back({std::vector<float>(Scaled(length, rate), 0.f)});
}

float Reverb::Next(float x) {
    const float in = kReverbInput * highCut_.Next(x);
    float out = 0;
    for (Comb& c : combs_) {
        float y = c.Line[c.At];
        // The low-pass sits inside the feedback path, so high frequencies die away faster than low
        // ones.
        c.Store = y * (1.f - kCombDamp) + c.Store * kCombDamp;
        c.Line[c.At] = in + c.Store * kCombFeedback;
        if (++c.At == c.Line.size()) c.At = 0;
        out += y;
    }
    for (AllPass& a : allPasses_) {
        float buffered = a.Line[a.At];
        a.Line[a.At] = out + buffered * 0.5f;
        if (++a.At == a.Line.size()) a.At = 0;
        out = buffered - out;
    }
    return out;
}

Echo::Echo(size_t delaySamples, float feedback, int rate)
    : line_(std::max<size_t>(1, delaySamples), 0.f),
      feedback_(feedback),
      darken_(2500.f, static_cast<float>(rate)) {}

float Echo::Next(float x) {
    // Reading the slot before overwriting it makes the delay exactly the line's length.
    float y = line_[at_];
    line_[at_] = x + feedback_ * darken_.Next(y);
    if (++at_ == line_.size()) at_ = 0;
    return y;
}

void AddLoopedEffects(std::vector<float>& mix, const std::vector<float>& send, float reverb,
                      float echo, size_t echoSamples, int rate) {
    const size_t n = std::min(mix.size(), send.size());
    if (n == 0) return;
    Reverb room(rate);
    Echo repeat(echoSamples, 0.35f, rate);
    // The echo also enters the room at half level, so its repeats get reverberated too.
    auto step = [&](float s) {
        float e = repeat.Next(s);
        return reverb * room.Next(s + 0.5f * e) + echo * e;
    };
    for (size_t i = n - WarmUp(n, rate); i < n; ++i) step(send[i]);
    for (size_t i = 0; i < n; ++i) mix[i] += step(send[i]);
}

void LowPassLoop(std::vector<float>& samples, float cutoffHz, int rate) {
    const size_t n = samples.size();
    OnePole filter(cutoffHz, static_cast<float>(rate));
    // The min keeps the unsigned start index from wrapping when the loop is shorter than a second.
    for (size_t i = n - std::min(n, static_cast<size_t>(rate)); i < n; ++i) filter.Next(samples[i]);
    for (float& s : samples) s = filter.Next(s);
}

}  // namespace hexolo::synth
