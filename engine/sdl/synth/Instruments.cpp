/*
 * Turns one struck note into samples: the entry point at the end picks a voice, and the voice
 * sizes the buffer, fills it and fades its ends to silence. Piano, pad and bass last for the held
 * time plus a release, while the other voices set their own length and ignore how long the note is
 * held. Envelopes are mostly levels multiplied by a constant factor on each sample. Nothing is
 * kept here between calls, so variation between hits has to come in through the seed.
 */
#include "engine/sdl/synth/Instruments.h"

#include <algorithm>
#include <cmath>

#include "engine/sdl/synth/Dsp.h"

namespace hexolo::synth {

namespace {

// Per-sample factor that makes a level fall to 1/e in `seconds`.
float DecayPerSample(float seconds, float rate) {
    // The time must be above zero. After seconds * rate samples the factors multiply to e^-1,
    // about 0.37.
    return std::exp(-1.f / (seconds * rate));
}

size_t Samples(float seconds, float rate) {
    // Negative times become 0 before the cast, since a negative float has no valid unsigned value.
    return static_cast<size_t>(std::max(0.f, seconds) * rate);
}

// Samples until a level decaying by 1/e every `seconds` is below -60 dB.
size_t Audible(float seconds, float rate) {
    // e^-7 is about 0.0009, or -60.8 dB.
    return Samples(7.f * seconds, rate);
}

// Linear fades at both ends, so a note never starts or stops with a jump.
void FadeEnds(std::vector<float>& out, float rate, float attack, float release) {
    // At least one sample is faded, which also avoids dividing by zero, and never more than the
    // buffer holds. On a very short note the two fades overlap and multiply.
    size_t a = std::min(out.size(), std::max<size_t>(1, Samples(attack, rate)));
    for (size_t i = 0; i < a; ++i) out[i] *= static_cast<float>(i) / static_cast<float>(a);
    size_t r = std::min(out.size(), std::max<size_t>(1, Samples(release, rate)));
    for (size_t i = 0; i < r; ++i)
        out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(r);
}

// A tine piano built from its partials: the upper ones die quickly, which gives the bright
// "bark" of a struck note that mellows as it rings.
void ElectricPiano(const Strike& n, float rate, std::vector<float>& out) {
    const float held = n.Seconds, release = 0.35f;
    // The tail is part of the buffer from the start, so everything after the held time is the
    // release.
    out.assign(Samples(held + release, rate), 0.f);
    // Low notes ring longer, as on the real instrument.
    const float ring = std::clamp(1.7f * std::pow(261.6f / n.Frequency, 0.4f), 0.6f, 3.f);
    const float f = n.Frequency, v = n.Velocity;
    struct Partial {
        float Ratio, Level, Decay;
    };
    // The upper partials scale with velocity on top of the overall gain, so a soft note is duller
    // as well as quieter. The twin at 1.0023 beats about 0.6 times a second at 261.6 Hz.
    const Partial partials[] = {
        {1.f, 1.f, ring},              // the fundamental
        {1.0023f, 0.3f, ring},         // a slightly sharp twin: a slow, warm beat
        {2.f, 0.4f * v, ring * 0.3f},  // the bark
        {3.f, 0.16f * v, ring * 0.15f},
        {4.f, 0.06f * v, 0.12f},
        {f * 7.f < 6000.f ? 7.f : 3.01f, 0.07f * v, 0.04f},  // the tine's ping
    };
    // Must have room for every entry in the table above; grow both together.
    DecayingSine modes[6];
    size_t count = 0;
    // Partials near or above half the sample rate would fold back as false tones, so they are left
    // out. At 48 kHz the limit is 19.2 kHz.
    for (const Partial& p : partials)
        if (f * p.Ratio < 0.4f * rate)
            modes[count++] = DecayingSine(f * p.Ratio, p.Level, p.Decay, rate);
    const size_t heldEnd = std::min(out.size(), Samples(held, rate));
    const float offK = DecayPerSample(0.09f, rate);
    // Velocity 0.5 gives 0.42 * 0.775, about 0.33. Even velocity 0 keeps 55% of the full gain.
    const float gain = 0.42f * (0.55f + 0.45f * v);
    for (size_t i = 0; i < out.size(); ++i) {
        float sum = 0;
        for (size_t m = 0; m < count; ++m) sum += modes[m].Next();
        out[i] = gain * sum;
    }
    float off = 1;
    // The damper multiplies what the partials are already losing. Over the 0.35 s release it takes
    // the level down to about 2%, and the final fade closes the rest.
    for (size_t i = heldEnd; i < out.size(); ++i) out[i] *= (off *= offK);
    FadeEnds(out, rate, 0.004f, 0.02f);
}

void Marimba(const Strike& n, float rate, std::vector<float>& out) {
    // Higher bars ring shorter: 0.45 s at 220 Hz, 0.225 s at 880 Hz. The note's length follows
    // from this and not from the held time.
    const float ring = std::clamp(0.45f * std::sqrt(220.f / n.Frequency), 0.12f, 0.8f);
    out.assign(Samples(std::min(4.f * ring, 1.2f), rate), 0.f);
    DecayingSine body(n.Frequency, 1.f, ring, rate);
    // The bar's next mode sits near the fourth harmonic and dies much sooner.
    const bool overtone = n.Frequency * 3.93f < std::min(9000.f, 0.4f * rate);
    DecayingSine over(n.Frequency * 3.93f, overtone ? 0.22f * n.Velocity : 0.f, ring * 0.15f, rate);
    // Stopping the overtone once it is inaudible saves work; at 220 Hz that is after about 0.47 s
    // of a 1.2 s note.
    const size_t overEnd = overtone ? std::min(out.size(), Audible(ring * 0.15f, rate)) : 0;
    // The mallet's knock: a few milliseconds of dull noise.
    const size_t malletEnd = std::min(out.size(), Audible(0.003f, rate));
    const float malletK = DecayPerSample(0.003f, rate);
    Noise noise(n.Seed);
    OnePole thump(1800.f, rate);
    float mallet = 0.25f;
    // This pass assigns and the next two add, so it has to come first.
    for (size_t i = 0; i < out.size(); ++i) out[i] = body.Next();
    for (size_t i = 0; i < overEnd; ++i) out[i] += over.Next();
    for (size_t i = 0; i < malletEnd; ++i, mallet *= malletK)
        out[i] += mallet * thump.Next(noise.Next());
    // The overtone already carries one factor of velocity, so it grows with the square and hard
    // hits sound brighter.
    for (float& s : out) s *= 0.5f * n.Velocity;
    FadeEnds(out, rate, 0.0015f, 0.03f);
}

void Pluck(const Strike& n, float rate, std::vector<float>& out) {
    const float ring = std::clamp(0.5f * std::pow(220.f / n.Frequency, 0.5f), 0.15f, 1.f);
    out.assign(Samples(std::min(4.f * ring, 1.6f), rate), 0.f);
    // A delay line one period long (less the half sample the averaging filter adds).
    const float period = rate / n.Frequency;
    const float delay = period - 0.5f;
    // The spare cells keep both interpolation taps clear of the cell about to be written.
    const auto size = static_cast<size_t>(delay) + 4;
    std::vector<float> line(size, 0.f);
    // The excitation: soft-filtered noise, mean removed so the string carries no offset.
    Noise noise(n.Seed);
    // Harder plucks let more treble into the string: the cutoff runs from 900 Hz to 3400 Hz.
    OnePole soften(900.f + 2500.f * n.Velocity, rate);
    const auto burst = static_cast<size_t>(period);
    std::vector<float> excite(burst);
    float mean = 0;
    for (float& e : excite) mean += (e = soften.Next(noise.Next()));
    mean /= static_cast<float>(std::max<size_t>(1, burst));
    // The signal passes the loop once per period, so this is the loss per period: exp(-1 / 110),
    // about 0.991, at 220 Hz with a ring of 0.5 s.
    const float loss = std::exp(-1.f / (n.Frequency * ring));
    size_t write = 0;
    float previous = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        // Read `delay` samples back, linearly interpolated.
        float back = static_cast<float>(write) - delay;
        while (back < 0) back += static_cast<float>(size);
        auto j = static_cast<size_t>(back);
        float f = back - static_cast<float>(j);
        float a = line[j % size], b = line[(j + 1) % size];
        float delayed = a + f * (b - a);
        // Averaging two neighbouring samples dulls the tone a little on each trip, so the treble
        // dies first, as on a string.
        float y = loss * 0.5f * (delayed + previous);
        previous = delayed;
        // The noise goes in during the first period only; after that the loop feeds itself.
        if (i < burst) y += excite[i] - mean;
        line[write] = y;
        write = (write + 1) % size;
        out[i] = 0.9f * n.Velocity * y;
    }
    FadeEnds(out, rate, 0.002f, 0.03f);
}

void Pad(const Strike& n, float rate, std::vector<float>& out) {
    const float attack = 0.7f, release = 1.2f;
    out.assign(Samples(n.Seconds + release, rate), 0.f);
    const float inc = n.Frequency / rate;
    Saw a, b;
    // Start phases come from the seed, so notes with different seeds need not begin with their
    // saws lined up. The remainders keep both phases below 1.
    a.SetPhase(static_cast<float>(n.Seed % 97) / 97.f);
    b.SetPhase(static_cast<float>(n.Seed % 89) / 89.f);
    Phase body, wobble;
    Svf filter;
    const float cutoff = std::clamp(n.Frequency * 3.f, 500.f, 2000.f);
    const size_t attackEnd = Samples(attack, rate), heldEnd = Samples(n.Seconds, rate);
    // The inner minimum keeps this unsigned subtraction from wrapping.
    const size_t releaseLength = out.size() - std::min(out.size(), heldEnd);
    const float wobbleInc = 0.23f / rate;
    float level = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        // Filter and level are updated every 64 samples, about 1.3 ms at 48 kHz, to spare the
        // trigonometry. Sample 0 passes the test, so the filter is set before its first use.
        if ((i & 63) == 0) {
            // A slow sweep of the filter keeps the held chord alive.
            float w = Sine(wobble.Value + static_cast<float>(n.Seed % 13) / 13.f);
            filter.Set(cutoff * (1.f + 0.18f * w), 0.7f, rate);
            if (i < attackEnd)
                level = 0.5f - 0.5f * std::cos(kPi * static_cast<float>(i) /
                                               static_cast<float>(attackEnd));
            else
                level = 1;
            // The release multiplies the attack instead of replacing it, so a note held for less
            // than 0.7 s fades from the level it had reached, without a jump.
            if (i >= heldEnd && releaseLength > 0)
                level *= 0.5f + 0.5f * std::cos(kPi * static_cast<float>(i - heldEnd) /
                                                static_cast<float>(releaseLength));
        }
        wobble.Next(wobbleInc);
        // The saws sit 0.8% apart, which beats about 1.8 times a second at 220 Hz; the sine
        // between them holds the true pitch.
        float raw = a.Next(inc * 1.004f) + b.Next(inc * 0.996f) + 0.8f * Sine(body.Next(inc));
        out[i] = 0.12f * level * filter.Next(raw).Low;
    }
    FadeEnds(out, rate, 0.001f, 0.01f);
    for (float& s : out) s *= n.Velocity;
}

void Bass(const Strike& n, float rate, std::vector<float>& out) {
    const float release = 0.08f;
    out.assign(Samples(n.Seconds + release, rate), 0.f);
    const float inc = n.Frequency / rate;
    const size_t heldEnd = Samples(n.Seconds, rate);
    float pluck = 1, off = 1;
    const float pluckK = DecayPerSample(0.25f, rate), offK = DecayPerSample(0.025f, rate);
    Phase p;
    for (size_t i = 0; i < out.size(); ++i) {
        float ph = p.Next(inc);
        // The second harmonic starts at 0.38 and settles to 0.18 as the pluck dies, so the attack
        // is brighter than the held note.
        float x = Sine(ph) + (0.18f + 0.2f * pluck) * Sine(2.f * ph) + 0.06f * Sine(3.f * ph);
        // An input of 0.5 gives about 0.55 and 1 gives about 0.96, so peaks are squeezed more than
        // quiet parts.
        x = 1.3f * x / (1.f + 0.35f * std::abs(x));  // soft saturation: warmth, no edge
        out[i] = 0.5f * n.Velocity * (0.7f + 0.3f * pluck) * off * x;
        pluck *= pluckK;
        if (i >= heldEnd) off *= offK;
    }
    FadeEnds(out, rate, 0.006f, 0.02f);
}

void Kick(const Strike& n, float rate, std::vector<float>& out) {
    out.assign(Samples(0.4f, rate), 0.f);
    float sweep = 1, amp = 1;
    const float sweepK = DecayPerSample(0.035f, rate), ampK = DecayPerSample(0.14f, rate);
    Phase p;
    for (size_t i = 0; i < out.size(); ++i) {
        // The pitch drops from 128 Hz towards 48 Hz and is near 77 Hz after 35 ms. The phase
        // accumulates, so the glide makes no jumps.
        float f = 48.f + 80.f * sweep;
        out[i] = 0.8f * n.Velocity * amp * Sine(p.Next(f / rate));
        sweep *= sweepK, amp *= ampK;
    }
    FadeEnds(out, rate, 0.002f, 0.05f);
}

// Noise shaped by a band-pass and a rise-and-fall envelope: the brushes and the shaker.
void ShapedNoise(const Strike& n, float rate, std::vector<float>& out, float seconds, float centre,
                 float q, float rise, float fall, float gain) {
    out.assign(Samples(seconds, rate), 0.f);
    Noise noise(n.Seed);
    Svf band(centre, q, rate);
    OnePole tame(8000.f, rate);
    // Never zero, because the rise divides by it.
    const size_t riseEnd = std::max<size_t>(1, Samples(rise, rate));
    const float fallK = DecayPerSample(fall, rate);
    float env = 1;
    for (size_t i = 0; i < out.size(); ++i) {
        float shape = i < riseEnd ? static_cast<float>(i) / static_cast<float>(riseEnd) : env;
        // The envelope waits at 1 until the rise is over, so the two halves meet at full level.
        if (i >= riseEnd) env *= fallK;
        out[i] = gain * n.Velocity * shape * tame.Next(band.Next(noise.Next()).Band);
    }
    FadeEnds(out, rate, 0.001f, 0.03f);
}

void Tick(const Strike& n, float rate, std::vector<float>& out) {
    out.assign(Samples(0.12f, rate), 0.f);
    float amp = 1;
    const float ampK = DecayPerSample(0.018f, rate);
    Phase a, b;
    for (size_t i = 0; i < out.size(); ++i) {
        // The two tones are not in a simple ratio (about 1.65), which sounds like wood and not
        // like a note.
        out[i] = 0.5f * n.Velocity * amp *
                 (Sine(a.Next(1050.f / rate)) + 0.4f * Sine(b.Next(1730.f / rate)));
        amp *= ampK;
    }
    FadeEnds(out, rate, 0.0008f, 0.02f);
}

}  // namespace

// Replaces whatever the buffer held, so one vector can be reused from note to note.
void RenderNote(Instrument instrument, const Strike& note, int rate, std::vector<float>& out) {
    const auto r = static_cast<float>(rate);
    switch (instrument) {
        case Instrument::ElectricPiano:
            return ElectricPiano(note, r, out);
        case Instrument::Marimba:
            return Marimba(note, r, out);
        case Instrument::Pluck:
            return Pluck(note, r, out);
        case Instrument::Pad:
            return Pad(note, r, out);
        case Instrument::Bass:
            return Bass(note, r, out);
        case Instrument::Kick:
            return Kick(note, r, out);
        case Instrument::Brush:
            // The numbers are length, centre frequency, filter q, rise, fall and gain, with times
            // in seconds.
            return ShapedNoise(note, r, out, 0.3f, 3200.f, 0.8f, 0.006f, 0.07f, 1.2f);
        case Instrument::Swish:
            return ShapedNoise(note, r, out, 0.5f, 2400.f, 0.7f, 0.07f, 0.12f, 0.9f);
        case Instrument::Shaker:
            return ShapedNoise(note, r, out, 0.12f, 6500.f, 1.2f, 0.005f, 0.025f, 1.f);
        case Instrument::Tick:
            return Tick(note, r, out);
    }
    // Reached only for a value outside the enumeration, which gives an empty note.
    out.clear();
}

}  // namespace hexolo::synth
