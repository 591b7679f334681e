#include "engine/sdl/synth/SongRenderer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "engine/sdl/synth/Dsp.h"
#include "engine/sdl/synth/Effects.h"
#include "engine/sdl/synth/Score.h"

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

// Downbeats a little stronger than the beats, the beats than what falls between.
float Accent(float beat, int beatsPerBar) {
    float inBar = std::fmod(beat, static_cast<float>(beatsPerBar));
    if (inBar < 0.01f) return 1.f;
    if (std::abs(inBar - static_cast<float>(beatsPerBar) / 2.f) < 0.01f) return 0.92f;
    if (std::abs(inBar - std::round(inBar)) < 0.01f) return 0.86f;
    return 0.8f;
}

const TimedChord* ChordAt(const ChordLine& chords, float beat) {
    for (const TimedChord& c : chords.Chords)
        if (beat >= c.Beat - 1e-4f && beat < c.Beat + c.Beats - 1e-4f) return &c;
    return chords.Chords.empty() ? nullptr : &chords.Chords.back();
}

// Semitones above the root for a bass degree, or -1 for a rest or an unknown degree.
int DegreeInterval(std::string_view degree, const Chord& chord) {
    const auto& t = chord.Tones;
    if (degree == "1") return 0;
    if (degree == "3" && t.size() > 1) return t[1];
    if (degree == "5" && t.size() > 2) return t[2];
    if (degree == "7") return t.size() > 3 ? t[3] : 12;
    if (degree == "8") return 12;
    return -1;
}

int ArpIndex(std::string_view symbol) {
    int index = -1;
    auto [ptr, ec] = std::from_chars(symbol.data(), symbol.data() + symbol.size(), index);
    return ec == std::errc() && ptr == symbol.data() + symbol.size() ? index : -1;
}

// The chord's tones placed in the octave from `floor`, lowest first.
std::vector<int> Voicing(const Chord& chord, int floor) {
    std::vector<int> notes;
    for (int tone : chord.Tones) {
        int pc = (chord.Root + tone) % 12;
        int note = floor + ((pc - floor) % 12 + 12) % 12;
        if (std::find(notes.begin(), notes.end(), note) == notes.end()) notes.push_back(note);
    }
    std::sort(notes.begin(), notes.end());
    return notes;
}

struct NoteOn {
    float Beat;
    float Beats;
    float Pitch;  // MIDI; ignored by percussion
    float Velocity;
};

// Turns one line of one section into notes.
class LineReader {
  public:
    LineReader(const Song& song, const ChordLine& chords, const std::vector<int>& bassNotes,
               float sectionBeats)
        : song_(song), chords_(chords), bass_(bassNotes), beats_(sectionBeats) {}

    std::vector<NoteOn> Read(const Line& line) const {
        switch (line.Kind) {
            case LineKind::Notes:
                return Written(line.Text);
            case LineKind::Bass:
            case LineKind::Arpeggio:
                return Pattern(line);
            case LineKind::Pad:
                return Held();
            case LineKind::Drums:
                return Grid(line.Text);
        }
        return {};
    }

  private:
    std::vector<NoteOn> Written(std::string_view text) const {
        std::vector<NoteOn> out;
        for (const Step& s : ParseSteps(text, song_.BeatsPerBar).Steps) {
            int pitch = ParsePitch(s.Symbol);
            if (pitch >= 0)
                out.push_back({s.Beat, s.Beats, static_cast<float>(pitch),
                               Accent(s.Beat, song_.BeatsPerBar)});
        }
        return out;
    }

    // A bass or arpeggio pattern repeated through the section over its chords; a note is cut
    // where its chord ends.
    std::vector<NoteOn> Pattern(const Line& line) const {
        std::vector<NoteOn> out;
        StepLine pattern = ParseSteps(line.Text, song_.BeatsPerBar);
        if (pattern.Beats <= 0) return out;
        for (float start = 0; start < beats_ - 1e-4f; start += pattern.Beats) {
            for (const Step& s : pattern.Steps) {
                float beat = start + s.Beat;
                if (beat >= beats_ - 1e-4f) break;
                const TimedChord* chord = ChordAt(chords_, beat);
                if (!chord) continue;
                int pitch = line.Kind == LineKind::Bass ? BassPitch(s.Symbol, *chord)
                                                        : ArpPitch(s.Symbol, chord->Harmony);
                if (pitch < 0) continue;
                float length = std::min(s.Beats, chord->Beat + chord->Beats - beat);
                out.push_back(
                    {beat, length, static_cast<float>(pitch), Accent(beat, song_.BeatsPerBar)});
            }
        }
        return out;
    }

    int BassPitch(std::string_view degree, const TimedChord& chord) const {
        int interval = DegreeInterval(degree, chord.Harmony);
        if (interval < 0) return -1;
        auto index = static_cast<size_t>(&chord - chords_.Chords.data());
        int bass = bass_[index];
        if (interval == 0) return bass;
        if (interval == 12) return bass + 12;
        // Other degrees sit above the bass note (which may be a slash note).
        int pc = (chord.Harmony.Root + interval) % 12;
        return bass + ((pc - bass) % 12 + 12) % 12;
    }

    int ArpPitch(std::string_view symbol, const Chord& chord) const {
        int index = ArpIndex(symbol);
        std::vector<int> tones = Voicing(chord, song_.ArpFloor);
        if (index < 0 || tones.empty()) return -1;
        const auto n = static_cast<int>(tones.size());
        return tones[index % n] + 12 * (index / n);
    }

    std::vector<NoteOn> Held() const {
        std::vector<NoteOn> out;
        for (const TimedChord& c : chords_.Chords)
            for (int pitch : Voicing(c.Harmony, song_.PadFloor))
                out.push_back({c.Beat, c.Beats, static_cast<float>(pitch), 1.f});
        return out;
    }

    std::vector<NoteOn> Grid(std::string_view text) const {
        std::vector<NoteOn> out;
        std::vector<float> grid = ParseDrumGrid(text, nullptr);
        if (grid.empty()) return out;
        const int sixteenths = static_cast<int>(std::lround(beats_ * 4));
        for (int i = 0; i < sixteenths; ++i) {
            float v = grid[static_cast<size_t>(i) % grid.size()];
            if (v > 0) out.push_back({static_cast<float>(i) / 4.f, 0.25f, 60.f, v});
        }
        return out;
    }

    const Song& song_;
    const ChordLine& chords_;
    const std::vector<int>& bass_;
    float beats_;
};

// The bass note of each chord: its bass pitch class in the octave nearest the previous one,
// kept inside the song's bass range, so the line moves by small steps.
std::vector<int> BassNotes(const Song& song, const ChordLine& chords, int& previous) {
    std::vector<int> out;
    for (const TimedChord& c : chords.Chords) {
        int best = -1;
        for (int note = song.BassFloor; note <= song.BassCeiling; ++note)
            if (note % 12 == c.Harmony.Bass &&
                (best < 0 || std::abs(note - previous) < std::abs(best - previous)))
                best = note;
        if (best < 0) best = song.BassFloor;
        out.push_back(best);
        previous = best;
    }
    return out;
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
    std::vector<float> scratch;
    int previousBass = song.BassCentre;
    double sectionStart = 0;
    for (size_t si = 0; si < song.Sections.size(); ++si) {
        const Section& section = song.Sections[si];
        const ChordLine chords = ParseChords(section.Chords, song.BeatsPerBar);
        const std::vector<int> bass = BassNotes(song, chords, previousBass);
        const LineReader reader(song, chords, bass, chords.Beats);
        for (size_t li = 0; li < section.Lines.size(); ++li) {
            const Line& line = section.Lines[li];
            const float loose = Looseness(line) * static_cast<float>(rate);
            const int divisor = RateDivisor(line.Voice);
            if (stop && stop->load(std::memory_order_relaxed)) return {};
            std::vector<NoteOn> notes = reader.Read(line);
            for (size_t ni = 0; ni < notes.size(); ++ni) {
                const NoteOn& n = notes[ni];
                const auto seed = static_cast<uint32_t>(si * 7919 + li * 104729 + ni);
                const float spread = Jitter(static_cast<uint32_t>(si), static_cast<uint32_t>(li),
                                            static_cast<uint32_t>(ni));
                NoteSpec spec;
                spec.Frequency = MidiFrequency(n.Pitch);
                spec.Seconds = static_cast<float>(n.Beats * perBeat) / static_cast<float>(rate);
                spec.Velocity = std::clamp(n.Velocity * (1.f + 0.06f * spread), 0.f, 1.f);
                spec.Seed = seed;
                RenderNote(line.Voice, spec, rate / divisor, scratch);
                const auto start = static_cast<int64_t>(
                    std::llround((sectionStart + n.Beat) * perBeat + loose * spread));
                buses.Mix(start, scratch, divisor, line.Level, line.Send);
            }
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

std::vector<std::string> CheckSong(const Song& song) {
    std::vector<std::string> problems;
    const int sixteenthsPerBar = song.BeatsPerBar * 4;
    for (const Section& section : song.Sections) {
        auto problem = [&](const std::string& what) {
            problems.push_back(std::string(section.Name) + ": " + what);
        };
        const ChordLine chords = ParseChords(section.Chords, song.BeatsPerBar);
        if (!chords.Error.empty()) problem("chords: " + chords.Error);
        for (const Line& line : section.Lines) {
            const std::string text(line.Text);
            if (line.Kind == LineKind::Drums) {
                std::string error;
                size_t steps = ParseDrumGrid(line.Text, &error).size();
                if (!error.empty()) problem(error + " in " + text);
                if (steps == 0 || steps % static_cast<size_t>(sixteenthsPerBar) != 0)
                    problem("a drum grid is not whole bars: " + text);
                continue;
            }
            if (line.Kind == LineKind::Pad) continue;
            StepLine steps = ParseSteps(line.Text, song.BeatsPerBar);
            if (!steps.Error.empty()) problem(steps.Error + " in " + text);
            if (line.Kind == LineKind::Notes && std::abs(steps.Beats - chords.Beats) > 1e-3f)
                problem("the melody is " + std::to_string(steps.Beats) + " beats, the chords " +
                        std::to_string(chords.Beats) + ": " + text);
            for (const Step& s : steps.Steps) {
                if (s.Symbol == "r") continue;
                bool ok = line.Kind == LineKind::Notes ? ParsePitch(s.Symbol) >= 0
                          : line.Kind == LineKind::Bass
                              ? DegreeInterval(s.Symbol, Chord{0, 0, {0, 4, 7, 11}, true}) >= 0
                              : ArpIndex(s.Symbol) >= 0;
                if (!ok) problem("bad note " + std::string(s.Symbol) + " in " + text);
            }
        }
    }
    return problems;
}

}  // namespace hexolo::synth
