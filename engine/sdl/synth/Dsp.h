#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

// Building blocks of the clip synthesizer: oscillators, noise and filters. Everything is
// deterministic: the same calls give the same samples on every run.
namespace hexolo::synth {

constexpr float kPi = 3.14159265f;

namespace detail {
constexpr int kSineSize = 4096;
std::array<float, kSineSize + 1> MakeSineTable();
inline const std::array<float, kSineSize + 1> kSineTable = MakeSineTable();
}  // namespace detail

// The fractional part, 0..1, also of negative numbers (std::floor is a library call on plain
// x86-64, and this runs for every sample of every voice).
inline float Fraction(float x) {
    auto whole = static_cast<float>(static_cast<int>(x));
    if (whole > x) whole -= 1.f;
    return x - whole;
}

// sin(2π · cycles) from a table: much cheaper than std::sin and exact to about 1e-6.
inline float Sine(float cycles) {
    float p = Fraction(cycles);
    float x = p * detail::kSineSize;
    int i = static_cast<int>(x);
    float f = x - static_cast<float>(i);
    return detail::kSineTable[i] + f * (detail::kSineTable[i + 1] - detail::kSineTable[i]);
}

// A phase in cycles that advances by `increment` per sample and stays in 0..1.
struct Phase {
    float Value = 0;
    float Next(float increment) {
        float v = Value;
        Value = Fraction(Value + increment);
        return v;
    }
};

// A sine partial that dies away exponentially, computed by rotating a complex number one
// step per sample (modal synthesis): a few multiplications, no table.
class DecayingSine {
  public:
    DecayingSine() = default;
    DecayingSine(float frequency, float amplitude, float decaySeconds, float rate) {
        const double r = std::exp(-1.0 / (static_cast<double>(decaySeconds) * rate));
        const double w = 2.0 * 3.14159265358979323846 * frequency / rate;
        c_ = static_cast<float>(r * std::cos(w));
        s_ = static_cast<float>(r * std::sin(w));
        re_ = amplitude;
    }
    float Next() {
        float out = im_;
        float re = re_ * c_ - im_ * s_;
        im_ = re_ * s_ + im_ * c_;
        re_ = re;
        return out;
    }

  private:
    float re_ = 0, im_ = 0, c_ = 1, s_ = 0;
};

// A band-limited sawtooth (polyBLEP), -1..1.
class Saw {
  public:
    float Next(float increment) {
        float t = phase_;
        float v = 2.f * t - 1.f;
        if (t < increment) {
            float x = t / increment;
            v -= x + x - x * x - 1.f;
        } else if (t > 1.f - increment) {
            float x = (t - 1.f) / increment;
            v -= x * x + x + x + 1.f;
        }
        phase_ += increment;
        if (phase_ >= 1.f) phase_ -= 1.f;
        return v;
    }
    void SetPhase(float phase) { phase_ = Fraction(phase); }

  private:
    float phase_ = 0;
};

// White noise in -1..1 from a seed.
class Noise {
  public:
    explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {}
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.f;
    }

  private:
    uint32_t state_;
};

// A one-pole low-pass.
class OnePole {
  public:
    OnePole() = default;
    OnePole(float cutoffHz, float rate) { SetCutoff(cutoffHz, rate); }
    void SetCutoff(float cutoffHz, float rate) {
        a_ = 1.f - std::exp(-2.f * kPi * cutoffHz / rate);
    }
    float Next(float x) { return y_ += a_ * (x - y_); }

  private:
    float a_ = 1, y_ = 0;
};

// A state-variable filter (trapezoidal, stable at any cutoff below Nyquist) giving low-,
// band- and high-pass at once.
class Svf {
  public:
    struct Out {
        float Low, Band, High;
    };
    Svf() = default;
    Svf(float cutoffHz, float q, float rate) { Set(cutoffHz, q, rate); }
    void Set(float cutoffHz, float q, float rate) {
        float g = std::tan(kPi * std::fmin(cutoffHz, 0.45f * rate) / rate);
        k_ = 1.f / q;
        a1_ = 1.f / (1.f + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    Out Next(float x) {
        float v3 = x - ic2_;
        float v1 = a1_ * ic1_ + a2_ * v3;
        float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.f * v1 - ic1_;
        ic2_ = 2.f * v2 - ic2_;
        return {v2, v1, x - k_ * v1 - v2};
    }

  private:
    float k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
inline float MidiFrequency(float note) {
    return 440.f * std::exp2((note - 69.f) / 12.f);
}

// The loudest absolute sample.
float PeakOf(const std::vector<float>& samples);

// Scales the samples so the loudest is `peak`.
void ScaleToPeak(std::vector<float>& samples, float peak);

}  // namespace hexolo::synth
