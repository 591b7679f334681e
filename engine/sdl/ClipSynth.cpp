#include "engine/sdl/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace hexolo {

namespace {

constexpr float kTwoPi = 6.2831853f;

enum class Wave { Sine, Triangle, Square };

// Writes notes and noise bursts into one mono buffer.
class Tape {
  public:
    Tape(int sampleRate, float seconds)
        : rate_(static_cast<float>(sampleRate)),
          samples_(static_cast<size_t>(seconds * static_cast<float>(sampleRate)), 0.f) {}

    // A tone gliding from f0 to f1 Hz with a short attack and an exponential decay
    // (`decay` = seconds to fall to about a third).
    void Tone(float at, float length, float f0, float f1, float gain, float decay,
              Wave wave = Wave::Sine) {
        float phase = 0;
        ForEach(at, length, [&](size_t i, float t) {
            float f = f0 + (f1 - f0) * (t / length);
            phase += f / rate_;
            phase -= std::floor(phase);
            samples_[i] += gain * Envelope(t, length, decay) * Shape(wave, phase);
        });
    }

    // Noise through a one-pole low-pass (cutoff 0..1 of the band), decaying like Tone.
    void Noise(float at, float length, float gain, float decay, float cutoff) {
        float low = 0;
        ForEach(at, length, [&](size_t i, float t) {
            low += cutoff * (NextNoise() - low);
            samples_[i] += gain * Envelope(t, length, decay) * low;
        });
    }

    // Scales the loudest sample to `peak`.
    std::vector<float> Done(float peak) {
        float top = 0;
        for (float s : samples_) top = std::max(top, std::abs(s));
        if (top > 0)
            for (float& s : samples_) s *= peak / top;
        return std::move(samples_);
    }

    float Length() const { return static_cast<float>(samples_.size()) / rate_; }

  private:
    template <class F>
    void ForEach(float at, float length, F&& f) {
        auto begin = static_cast<size_t>(std::max(0.f, at) * rate_);
        auto end = std::min(samples_.size(), static_cast<size_t>((at + length) * rate_));
        for (size_t i = begin; i < end; ++i) f(i, static_cast<float>(i - begin) / rate_);
    }

    static float Envelope(float t, float length, float decay) {
        constexpr float attack = 0.004f, release = 0.012f;
        float e = std::exp(-t / decay);
        if (t < attack) e *= t / attack;
        if (length - t < release) e *= std::max(0.f, (length - t) / release);
        return e;
    }

    static float Shape(Wave wave, float phase) {
        switch (wave) {
            case Wave::Triangle:
                return 4.f * std::abs(phase - 0.5f) - 1.f;
            case Wave::Square:
                return phase < 0.5f ? 0.6f : -0.6f;
            default:
                return std::sin(kTwoPi * phase);
        }
    }

    float NextNoise() {
        seed_ = seed_ * 1664525u + 1013904223u;
        return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 23) - 1.f;
    }

    float rate_;
    std::vector<float> samples_;
    uint32_t seed_ = 0x2545f491u;
};

float Note(int semitonesFromA4) {
    return 440.f * std::pow(2.f, static_cast<float>(semitonesFromA4) / 12.f);
}

// A looping tune: a melody over a bass line, one note per beat. Every note ends inside the
// loop so the loop joins cleanly.
std::vector<float> Tune(int rate, float beat, std::initializer_list<int> melody,
                        std::initializer_list<int> bass, Wave lead) {
    Tape tape(rate, beat * static_cast<float>(melody.size()));
    float at = 0;
    for (int n : melody) {
        if (n > -99) tape.Tone(at, beat * 0.95f, Note(n), Note(n), 0.5f, beat * 0.6f, lead);
        at += beat;
    }
    at = 0;
    const float bar = beat * 4;
    for (int n : bass) {
        tape.Tone(at, bar * 0.98f, Note(n), Note(n), 0.35f, bar * 0.5f, Wave::Triangle);
        at += bar;
    }
    return tape.Done(0.45f);
}

constexpr int kRest = -99;

std::vector<float> Make(std::string_view name, int rate) {
    if (name == "Click") {
        Tape t(rate, 0.06f);
        t.Tone(0, 0.06f, 1250, 1100, 1, 0.015f);
        t.Noise(0, 0.01f, 0.3f, 0.004f, 0.6f);
        return t.Done(0.7f);
    }
    if (name == "ClickPlay") {
        Tape t(rate, 0.28f);
        t.Tone(0, 0.12f, Note(7), Note(7), 1, 0.06f, Wave::Triangle);
        t.Tone(0.09f, 0.19f, Note(14), Note(14), 1, 0.08f, Wave::Triangle);
        return t.Done(0.8f);
    }
    if (name == "Nhac") {  // a stack is lifted: a quick rising blip
        Tape t(rate, 0.1f);
        t.Tone(0, 0.1f, 480, 820, 1, 0.05f);
        return t.Done(0.8f);
    }
    if (name == "Dat") {  // a stack is set down: a soft low knock
        Tape t(rate, 0.16f);
        t.Tone(0, 0.16f, 190, 110, 1, 0.05f);
        t.Noise(0, 0.03f, 0.4f, 0.01f, 0.25f);
        return t.Done(0.85f);
    }
    if (name == "KetHop") {  // one tile lands on another: a short bright tick
        Tape t(rate, 0.07f);
        t.Tone(0, 0.07f, 1800, 1750, 0.7f, 0.012f);
        t.Tone(0, 0.07f, 2700, 2650, 0.4f, 0.009f);
        return t.Done(0.6f);
    }
    if (name == "ObjectSpawn") {
        Tape t(rate, 0.26f);
        t.Tone(0, 0.26f, 380, 940, 1, 0.12f, Wave::Triangle);
        t.Noise(0, 0.2f, 0.15f, 0.08f, 0.1f);
        return t.Done(0.7f);
    }
    if (name == "Finish") {  // a pencil reaches the score bar: a small bell
        Tape t(rate, 0.35f);
        t.Tone(0, 0.35f, 1320, 1320, 1, 0.1f);
        t.Tone(0, 0.35f, 1980, 1980, 0.4f, 0.06f);
        return t.Done(0.7f);
    }
    if (name == "Win") {
        Tape t(rate, 1.3f);
        const int notes[] = {3, 7, 10, 15};
        for (int i = 0; i < 4; ++i)
            t.Tone(0.12f * static_cast<float>(i), 0.3f, Note(notes[i]), Note(notes[i]), 0.8f, 0.12f,
                   Wave::Triangle);
        for (int n : {3, 7, 10, 15})
            t.Tone(0.5f, 0.8f, Note(n), Note(n), 0.45f, 0.35f, Wave::Triangle);
        return t.Done(0.85f);
    }
    if (name == "Lose") {
        Tape t(rate, 1.2f);
        const int notes[] = {-2, -3, -4, -5};
        for (int i = 0; i < 4; ++i)
            t.Tone(0.25f * static_cast<float>(i), i == 3 ? 0.45f : 0.26f, Note(notes[i]),
                   Note(notes[i]) * (i == 3 ? 0.97f : 1.f), 0.8f, 0.2f, Wave::Square);
        return t.Done(0.6f);
    }
    if (name == "WoodBreak") {
        Tape t(rate, 0.3f);
        t.Noise(0, 0.3f, 1, 0.05f, 0.35f);
        t.Tone(0, 0.12f, 240, 160, 0.6f, 0.04f);
        t.Noise(0.06f, 0.1f, 0.6f, 0.03f, 0.5f);
        return t.Done(0.85f);
    }
    if (name == "IceBreak") {
        Tape t(rate, 0.45f);
        t.Noise(0, 0.06f, 0.5f, 0.02f, 0.9f);
        const float partials[] = {2480, 3710, 5090, 3120};
        for (int i = 0; i < 4; ++i)
            t.Tone(0.04f * static_cast<float>(i), 0.3f, partials[i], partials[i] * 0.99f, 0.5f,
                   0.07f);
        return t.Done(0.7f);
    }
    if (name == "Hammer") {
        Tape t(rate, 0.35f);
        t.Tone(0, 0.35f, 110, 60, 1, 0.09f);
        t.Noise(0, 0.08f, 0.8f, 0.025f, 0.3f);
        return t.Done(0.9f);
    }
    if (name == "Draw") {  // crayon on paper; loops
        Tape t(rate, 1.f);
        for (int i = 0; i < 8; ++i)
            t.Noise(0.125f * static_cast<float>(i), 0.125f, 0.7f, 0.08f, 0.18f);
        return t.Done(0.35f);
    }
    if (name == "DrawFinish") {
        Tape t(rate, 0.45f);
        for (int i = 0; i < 3; ++i) {
            float f = Note(12 + 4 * i);
            t.Tone(0.08f * static_cast<float>(i), 0.3f, f, f, 0.8f, 0.1f);
        }
        return t.Done(0.7f);
    }
    if (name == "DrawComplete") {
        Tape t(rate, 1.f);
        for (int n : {0, 4, 7, 12}) t.Tone(0, 1.f, Note(n), Note(n), 0.5f, 0.4f, Wave::Triangle);
        t.Tone(0.15f, 0.8f, Note(19), Note(19), 0.3f, 0.3f);
        return t.Done(0.8f);
    }
    if (name == "background")  // C major pentatonic, relaxed
        return Tune(rate, 0.5f, {3, 7, 10, 7, 12, 10, 7, kRest, 5, 7, 3, kRest, 0, 3, 5, kRest},
                    {-21, -16, -19, -14}, Wave::Sine);
    if (name == "backgroundDrawGame")  // a brighter, quicker loop for play and drawing
        return Tune(rate, 0.375f,
                    {10, 14, 17, 14, 19, 17, 14, 12, 10, 12, 14, kRest, 17, 14, 12, kRest},
                    {-14, -11, -16, -9}, Wave::Triangle);
    return {};
}

}  // namespace

const std::vector<std::string_view>& ClipNames() {
    static const std::vector<std::string_view> names = {"background",  "backgroundDrawGame",
                                                        "Win",         "Lose",
                                                        "Click",       "ClickPlay",
                                                        "ObjectSpawn", "Nhac",
                                                        "Dat",         "KetHop",
                                                        "Finish",      "Draw",
                                                        "DrawFinish",  "DrawComplete",
                                                        "WoodBreak",   "IceBreak",
                                                        "Hammer"};
    return names;
}

bool IsLoopClip(std::string_view name) {
    return name == "background" || name == "backgroundDrawGame" || name == "Draw";
}

std::vector<float> SynthesizeClip(std::string_view name, int sampleRate) {
    if (sampleRate <= 0) return {};
    return Make(name, sampleRate);
}

}  // namespace hexolo
