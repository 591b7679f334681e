#include "engine/sdl/synth/SoundEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/sdl/synth/Dsp.h"
#include "engine/sdl/synth/Instruments.h"

namespace hexolo::synth {

namespace {

enum class Wave { Sine, Triangle };

// Writes tones, noise bursts and instrument notes into one mono buffer.
class Tape {
  public:
    Tape(int rate, float seconds)
        : rate_(rate), samples_(static_cast<size_t>(seconds * static_cast<float>(rate)), 0.f) {}

    // A tone gliding from f0 to f1 Hz with a short attack and an exponential decay
    // (`decay` = seconds to fall to about a third).
    void Tone(float at, float length, float f0, float f1, float gain, float decay,
              Wave wave = Wave::Sine) {
        float phase = 0;
        ForEach(at, length, [&](size_t i, float t) {
            float f = f0 + (f1 - f0) * (t / length);
            phase += f / static_cast<float>(rate_);
            phase -= std::floor(phase);
            samples_[i] += gain * Envelope(t, length, decay) * Shape(wave, phase);
        });
    }

    // Noise through a one-pole low-pass (cutoff 0..1 of the band), decaying like Tone.
    void Noise(float at, float length, float gain, float decay, float cutoff) {
        float low = 0;
        ForEach(at, length, [&](size_t i, float t) {
            low += cutoff * (noise_.Next() - low);
            samples_[i] += gain * Envelope(t, length, decay) * low;
        });
    }

    // One note of the music's instruments.
    void Play(Instrument voice, float at, int midi, float seconds, float gain,
              float velocity = 0.9f) {
        Strike strike{MidiFrequency(static_cast<float>(midi)), seconds, velocity,
                      static_cast<uint32_t>(midi)};
        RenderNote(voice, strike, rate_, note_);
        auto begin = static_cast<size_t>(std::max(0.f, at) * static_cast<float>(rate_));
        for (size_t i = 0; i < note_.size() && begin + i < samples_.size(); ++i)
            samples_[begin + i] += gain * note_[i];
    }

    // Two gentle low-pass passes over everything so far: takes the hiss off noise.
    void Soften(float cutoffHz) {
        OnePole a(cutoffHz, static_cast<float>(rate_)), b(cutoffHz, static_cast<float>(rate_));
        for (float& s : samples_) s = b.Next(a.Next(s));
    }

    // Sets the clip's loudness (LoudestRms) to `loudness`, unless that would push its peak
    // past `peakCap`; then the peak decides.
    std::vector<float> Done(float loudness, float peakCap = 0.45f) {
        // The last notes may ring past the end of the tape: fade the last 10 ms.
        const size_t fade = std::min(samples_.size(), static_cast<size_t>(rate_ / 100));
        for (size_t i = 0; i < fade; ++i)
            samples_[samples_.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
        float rms = LoudestRms(samples_, rate_), peak = PeakOf(samples_);
        if (rms <= 0 || peak <= 0) return std::move(samples_);
        float k = std::min(loudness / rms, peakCap / peak);
        for (float& s : samples_) s *= k;
        return std::move(samples_);
    }

  private:
    template <class F>
    void ForEach(float at, float length, F&& f) {
        const auto rate = static_cast<float>(rate_);
        auto begin = static_cast<size_t>(std::max(0.f, at) * rate);
        auto end = std::min(samples_.size(), static_cast<size_t>((at + length) * rate));
        for (size_t i = begin; i < end; ++i) f(i, static_cast<float>(i - begin) / rate);
    }

    static float Envelope(float t, float length, float decay) {
        constexpr float attack = 0.004f, release = 0.012f;
        float e = std::exp(-t / decay);
        if (t < attack) e *= t / attack;
        if (length - t < release) e *= std::max(0.f, (length - t) / release);
        return e;
    }

    static float Shape(Wave wave, float phase) {
        if (wave == Wave::Sine) return Sine(phase);
        // A triangle from its first three partials: the sharp corners of the real one fold
        // back as whistles at these pitches.
        return 0.81f * (Sine(phase) - Sine(3.f * phase) / 9.f + Sine(5.f * phase) / 25.f);
    }

    int rate_;
    std::vector<float> samples_;
    std::vector<float> note_;
    synth::Noise noise_{0x2545f491u};
};

float Hz(int semitonesFromA4) {
    return 440.f * std::exp2(static_cast<float>(semitonesFromA4) / 12.f);
}

// MIDI notes used by the jingles.
constexpr int kB3 = 59, kD4 = 62, kE4 = 64, kFs4 = 66, kA4 = 69, kC5 = 72, kD5 = 74, kF5 = 77,
              kFs5 = 78, kA5 = 81, kD6 = 86;

}  // namespace

float LoudestRms(const std::vector<float>& samples, int rate) {
    const size_t window = std::max<size_t>(1, static_cast<size_t>(rate / 20));
    double sum = 0, best = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
        if (i >= window) sum -= static_cast<double>(samples[i - window]) * samples[i - window];
        best = std::max(best, sum);
    }
    const auto n = static_cast<double>(std::min(window, samples.size()));
    return n > 0 ? static_cast<float>(std::sqrt(std::max(0.0, best) / n)) : 0.f;
}

std::vector<float> SynthesizeEffect(std::string_view name, int rate) {
    if (name == "Click") {
        Tape t(rate, 0.06f);
        t.Tone(0, 0.06f, 1250, 1100, 1, 0.015f);
        t.Noise(0, 0.01f, 0.3f, 0.004f, 0.6f);
        return t.Done(0.1f);
    }
    if (name == "ClickPlay") {  // Play on the home screen: a rising fourth in the home key
        Tape t(rate, 0.6f);
        t.Play(Instrument::Marimba, 0, kC5, 0.1f, 1);
        t.Play(Instrument::Marimba, 0.09f, kF5, 0.3f, 1);
        t.Play(Instrument::ElectricPiano, 0.09f, kA4, 0.3f, 0.5f, 0.7f);
        return t.Done(0.13f);
    }
    if (name == "Nhac") {  // a stack is lifted: a quick rising blip
        Tape t(rate, 0.1f);
        t.Tone(0, 0.1f, 480, 820, 1, 0.05f);
        return t.Done(0.2f);
    }
    if (name == "Dat") {  // a stack is set down: a soft low knock
        Tape t(rate, 0.16f);
        t.Tone(0, 0.16f, 190, 110, 1, 0.05f);
        t.Noise(0, 0.03f, 0.4f, 0.01f, 0.25f);
        return t.Done(0.16f);
    }
    if (name == "KetHop") {  // one tile lands on another: a short bright tick
        Tape t(rate, 0.07f);
        t.Tone(0, 0.07f, 1800, 1750, 0.7f, 0.012f);
        t.Tone(0, 0.07f, 2700, 2650, 0.4f, 0.009f);
        return t.Done(0.08f, 0.3f);
    }
    if (name == "ObjectSpawn") {
        Tape t(rate, 0.26f);
        t.Tone(0, 0.26f, 380, 940, 1, 0.12f, Wave::Triangle);
        t.Noise(0, 0.2f, 0.15f, 0.08f, 0.1f);
        return t.Done(0.11f);
    }
    if (name == "Finish") {  // a pencil reaches the score bar: a small bell
        Tape t(rate, 0.35f);
        t.Tone(0, 0.35f, Hz(19), Hz(19), 1, 0.1f);
        t.Tone(0, 0.35f, Hz(26), Hz(26), 0.4f, 0.06f);
        return t.Done(0.11f, 0.35f);
    }
    if (name == "Win") {  // D major, the level music's key: marimba up, then the piano chord
        Tape t(rate, 1.5f);
        const int run[] = {kD5, kFs5, kA5, kD6};
        for (int i = 0; i < 4; ++i)
            t.Play(Instrument::Marimba, 0.1f * static_cast<float>(i), run[i], 0.2f, 1);
        for (int n : {kD4, kFs4, kA4, kD5})
            t.Play(Instrument::ElectricPiano, 0.42f, n, 0.7f, 0.45f);
        return t.Done(0.16f);
    }
    if (name == "Lose") {  // a gentle fall to B minor
        Tape t(rate, 1.5f);
        const int fall[] = {kFs4, kE4, kD4, kB3};
        for (int i = 0; i < 4; ++i)
            t.Play(Instrument::ElectricPiano, 0.24f * static_cast<float>(i), fall[i],
                   i == 3 ? 0.6f : 0.22f, 1, 0.7f);
        return t.Done(0.13f);
    }
    if (name == "WoodBreak") {
        Tape t(rate, 0.3f);
        t.Noise(0, 0.3f, 1, 0.05f, 0.35f);
        t.Tone(0, 0.12f, 240, 160, 0.6f, 0.04f);
        t.Noise(0.06f, 0.1f, 0.6f, 0.03f, 0.5f);
        t.Soften(7000.f);
        return t.Done(0.14f);
    }
    if (name == "IceBreak") {
        Tape t(rate, 0.45f);
        t.Noise(0, 0.06f, 0.5f, 0.02f, 0.9f);
        const float partials[] = {2480, 3710, 5090, 3120};
        for (int i = 0; i < 4; ++i)
            t.Tone(0.04f * static_cast<float>(i), 0.3f, partials[i], partials[i] * 0.99f, 0.5f,
                   0.07f);
        t.Soften(10000.f);
        return t.Done(0.12f);
    }
    if (name == "Hammer") {
        Tape t(rate, 0.35f);
        t.Tone(0, 0.35f, 110, 60, 1, 0.09f);
        t.Noise(0, 0.08f, 0.8f, 0.025f, 0.3f);
        t.Soften(7000.f);
        return t.Done(0.2f);
    }
    if (name == "Draw") {  // crayon on paper; loops
        Tape t(rate, 1.f);
        for (int i = 0; i < 8; ++i)
            t.Noise(0.125f * static_cast<float>(i), 0.125f, 0.7f, 0.08f, 0.18f);
        t.Soften(4000.f);  // paper, not hiss
        return t.Done(0.07f);
    }
    if (name == "DrawFinish") {  // a part of the picture is done
        Tape t(rate, 0.6f);
        const int run[] = {kD5, kFs5, kA5};
        for (int i = 0; i < 3; ++i)
            t.Play(Instrument::Marimba, 0.08f * static_cast<float>(i), run[i], 0.2f, 1);
        return t.Done(0.12f);
    }
    if (name == "DrawComplete") {  // the whole picture: a held chord and a sparkle on top
        Tape t(rate, 1.4f);
        for (int n : {kD4, kFs4, kA4, kD5}) t.Play(Instrument::ElectricPiano, 0, n, 0.9f, 0.5f);
        t.Play(Instrument::Marimba, 0.15f, kA5, 0.2f, 0.8f);
        t.Play(Instrument::Marimba, 0.3f, kD6, 0.2f, 0.8f);
        return t.Done(0.15f);
    }
    return {};
}

}  // namespace hexolo::synth
