#include "engine/sdl/synth/SongRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/sdl/synth/Dsp.h"
#include "engine/sdl/synth/Effects.h"
#include "engine/sdl/synth/Score.h"
#include "engine/sdl/synth/SectionNotes.h"

namespace hexolo::synth {

namespace {

// The dry mix and the effects send, both one loop long; notes that run past the end wrap.
class Buses {
  public:
    explicit Buses(size_t length) : dry_(length, 0.f), send_(length, 0.f) {}

    // Adds a note rendered at 1/`step` of the buses' rate, interpolating up to it.
    void Mix(int64_t start, const std::vector<float>& note, int step, float level, float send) {
        const std::vector<float>* samples = &note;
        if (step > 1) {
            Upsample(note, step, upsampled_);
            samples = &upsampled_;
        }
        const auto n = static_cast<int64_t>(dry_.size());
        if (n == 0) return;
        auto at = static_cast<size_t>(((start % n) + n) % n);
        // In runs that do not cross the loop's end, so the adds vectorise.
        size_t done = 0;
        while (done < samples->size()) {
            const size_t run = std::min(samples->size() - done, dry_.size() - at);
            const float* from = samples->data() + done;
            float* dry = dry_.data() + at;
            float* wet = send_.data() + at;
            const float toSend = level * send;
            for (size_t i = 0; i < run; ++i) {
                dry[i] += level * from[i];
                wet[i] += toSend * from[i];
            }
            done += run;
            at = 0;
        }
    }
    std::vector<float>& Dry() { return dry_; }
    const std::vector<float>& Send() const { return send_; }

  private:
    static void Upsample(const std::vector<float>& in, int step, std::vector<float>& out) {
        out.resize(in.size() * static_cast<size_t>(step));
        const float inverse = 1.f / static_cast<float>(step);
        for (size_t i = 0; i < in.size(); ++i) {
            const float a = in[i], b = i + 1 < in.size() ? in[i + 1] : 0.f;
            for (int k = 0; k < step; ++k)
                out[i * static_cast<size_t>(step) + static_cast<size_t>(k)] =
                    a + (b - a) * (static_cast<float>(k) * inverse);
        }
    }

    std::vector<float> dry_, send_, upsampled_;
};

// A repeatable "random" number in -1..1 for the n-th event of a line.
float Jitter(uint32_t a, uint32_t b, uint32_t c) {
    uint32_t h =
        a * 0x9e3779b1u ^ (b + 0x7f4a7c15u) * 0x85ebca6bu ^ (c + 0x165667b1u) * 0xc2b2ae35u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xffffu) / 32768.f - 1.f;
}

// How far a line's notes are pushed early or late at random, in seconds: players are not
// machines, but the bass and the pads stay on the grid.
float Looseness(const Line& line) {
    switch (line.Kind) {
        case LineKind::Notes:
        case LineKind::Arpeggio:
            return 0.005f;
        case LineKind::Drums:
            return 0.003f;
        default:
            return 0.f;
    }
}

// Instruments with nothing but low partials are rendered at a fraction of the rate and
// interpolated up: the bass, the thump of the kick, the low-passed pads. Linear
// interpolation's images of such low content are far below hearing.
int RateDivisor(Instrument voice) {
    switch (voice) {
        case Instrument::Bass:
        case Instrument::Kick:
            return 4;
        case Instrument::Pad:
            return 2;
        default:
            return 1;
    }
}

float SectionBeats(const Section& section, int beatsPerBar) {
    return ParseChords(section.Chords, beatsPerBar).Beats;
}

double SamplesPerBeat(const Song& song, int rate) {
    return 60.0 / static_cast<double>(song.Bpm) * static_cast<double>(rate);
}

// The section's swell or fade, sample by sample.
void ApplyDynamics(const Song& song, int rate, std::vector<float>& mix) {
    const double perBeat = SamplesPerBeat(song, rate);
    double beat = 0;
    for (const Section& section : song.Sections) {
        const float beats = SectionBeats(section, song.BeatsPerBar);
        auto from = static_cast<size_t>(std::llround(beat * perBeat));
        auto to = std::min(mix.size(), static_cast<size_t>(std::llround((beat + beats) * perBeat)));
        for (size_t i = from; i < to; ++i) {
            float t =
                static_cast<float>(i - from) / static_cast<float>(std::max<size_t>(1, to - from));
            mix[i] *= section.LevelFrom + t * (section.LevelTo - section.LevelFrom);
        }
        beat += beats;
    }
}

// Which section and line a note belongs to: its humanising and its noise come from these.
struct LineId {
    uint32_t Section, Line;
};

// Renders a line's notes and adds them to the buses, each a touch early or late and louder or
// softer, the same way every time.
void MixLine(const Line& line, const std::vector<NoteOn>& notes, double startSample, double perBeat,
             int rate, LineId id, Buses& buses) {
    const float loose = Looseness(line) * static_cast<float>(rate);
    const int divisor = RateDivisor(line.Voice);
    std::vector<float> samples;
    for (uint32_t ni = 0; ni < notes.size(); ++ni) {
        const NoteOn& n = notes[ni];
        Strike strike;
        strike.Frequency = MidiFrequency(n.Pitch);
        strike.Seconds = static_cast<float>(n.Beats * perBeat) / static_cast<float>(rate);
        const float louder = Jitter(id.Section, id.Line + 1000, ni);
        strike.Velocity = std::clamp(n.Velocity * (1.f + 0.06f * louder), 0.f, 1.f);
        strike.Seed = id.Section * 7919 + id.Line * 104729 + ni;
        RenderNote(line.Voice, strike, rate / divisor, samples);
        const float early = Jitter(id.Section, id.Line, ni);
        const auto start =
            static_cast<int64_t>(std::llround(startSample + n.Beat * perBeat + loose * early));
        buses.Mix(start, samples, divisor, line.Level, line.Send);
    }
}

}  // namespace

size_t SongLength(const Song& song, int rate) {
    if (rate <= 0 || song.Bpm <= 0) return 0;
    double beats = 0;
    for (const Section& section : song.Sections) beats += SectionBeats(section, song.BeatsPerBar);
    return static_cast<size_t>(std::llround(beats * SamplesPerBeat(song, rate)));
}

std::vector<float> RenderSong(const Song& song, int rate, const std::atomic<bool>* stop) {
    const size_t length = SongLength(song, rate);
    if (length == 0) return {};
    const double perBeat = SamplesPerBeat(song, rate);
    Buses buses(length);
    int previousBass = song.BassCentre;
    double sectionStart = 0;
    for (uint32_t si = 0; si < song.Sections.size(); ++si) {
        const Section& section = song.Sections[si];
        const ChordLine chords = ParseChords(section.Chords, song.BeatsPerBar);
        const SectionNotes notes(song, chords, previousBass);
        for (uint32_t li = 0; li < section.Lines.size(); ++li) {
            if (stop && stop->load(std::memory_order_relaxed)) return {};
            const Line& line = section.Lines[li];
            MixLine(line, notes.Read(line), sectionStart * perBeat, perBeat, rate, {si, li}, buses);
        }
        sectionStart += chords.Beats;
    }
    std::vector<float>& mix = buses.Dry();
    AddLoopedEffects(mix, buses.Send(), song.Reverb, song.Echo,
                     static_cast<size_t>(std::llround(song.EchoBeats * perBeat)), rate);
    ApplyDynamics(song, rate, mix);
    LowPassLoop(mix, 9000.f, rate);
    ScaleToPeak(mix, song.Peak);
    return std::move(mix);
}

}  // namespace hexolo::synth
