#include "engine/sdl/synth/SectionNotes.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace hexolo::synth {

namespace {

// Downbeats a little stronger than the beats, the beats than what falls between.
float Accent(float beat, int beatsPerBar) {
    float inBar = std::fmod(beat, static_cast<float>(beatsPerBar));
    if (inBar < 0.01f) return 1.f;
    if (std::abs(inBar - static_cast<float>(beatsPerBar) / 2.f) < 0.01f) return 0.92f;
    if (std::abs(inBar - std::round(inBar)) < 0.01f) return 0.86f;
    return 0.8f;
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

}  // namespace

SectionNotes::SectionNotes(const Song& song, const ChordLine& chords, int& previousBass)
    : song_(song), chords_(chords), bass_(BassNotes(song, chords, previousBass)) {}

std::vector<NoteOn> SectionNotes::Read(const Line& line) const {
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

std::vector<NoteOn> SectionNotes::Written(std::string_view text) const {
    std::vector<NoteOn> out;
    for (const Step& s : ParseSteps(text, song_.BeatsPerBar).Steps) {
        int pitch = ParsePitch(s.Symbol);
        if (pitch >= 0)
            out.push_back(
                {s.Beat, s.Beats, static_cast<float>(pitch), Accent(s.Beat, song_.BeatsPerBar)});
    }
    return out;
}

// A bass or arpeggio pattern repeated through the section over its chords. A step that is
// still sounding when the chord changes is struck again in the new chord, so a chord that
// starts between the pattern's steps still gets its note.
std::vector<NoteOn> SectionNotes::Pattern(const Line& line) const {
    std::vector<NoteOn> out;
    StepLine pattern = ParseSteps(line.Text, song_.BeatsPerBar);
    if (pattern.Beats <= 0) return out;
    const float end = chords_.Beats - 1e-4f;
    for (float start = 0; start < end; start += pattern.Beats) {
        for (const Step& s : pattern.Steps) {
            const float from = start + s.Beat, to = std::min(from + s.Beats, chords_.Beats);
            if (from >= end) break;
            for (const TimedChord& chord : chords_.Chords) {
                const float a = std::max(from, chord.Beat),
                            b = std::min(to, chord.Beat + chord.Beats);
                if (b - a < 1e-4f) continue;
                int pitch = line.Kind == LineKind::Bass ? BassPitch(s.Symbol, chord)
                                                        : ArpPitch(s.Symbol, chord.Harmony);
                if (pitch >= 0)
                    out.push_back(
                        {a, b - a, static_cast<float>(pitch), Accent(a, song_.BeatsPerBar)});
            }
        }
    }
    return out;
}

int SectionNotes::BassPitch(std::string_view degree, const TimedChord& chord) const {
    int interval = DegreeInterval(degree, chord.Harmony);
    if (interval < 0) return -1;
    auto index = static_cast<size_t>(&chord - chords_.Chords.data());
    int bass = bass_[index];
    if (interval == 0) return bass;
    if (interval == 12) return bass + 12;
    // Other degrees sit above the bass note (which may be a slash note); one that is the bass
    // note itself (the 5 of F/C) goes up the octave, so the line still moves.
    int pc = (chord.Harmony.Root + interval) % 12;
    int above = ((pc - bass) % 12 + 12) % 12;
    return bass + (above == 0 ? 12 : above);
}

int SectionNotes::ArpPitch(std::string_view symbol, const Chord& chord) const {
    int index = ArpIndex(symbol);
    std::vector<int> tones = Voicing(chord, song_.ArpFloor);
    if (index < 0 || tones.empty()) return -1;
    const auto n = static_cast<int>(tones.size());
    return tones[index % n] + 12 * (index / n);
}

std::vector<NoteOn> SectionNotes::Held() const {
    std::vector<NoteOn> out;
    for (const TimedChord& c : chords_.Chords)
        for (int pitch : Voicing(c.Harmony, song_.PadFloor))
            out.push_back({c.Beat, c.Beats, static_cast<float>(pitch), 1.f});
    return out;
}

std::vector<NoteOn> SectionNotes::Grid(std::string_view text) const {
    std::vector<NoteOn> out;
    std::vector<float> grid = ParseDrumGrid(text, nullptr);
    if (grid.empty()) return out;
    const int sixteenths = static_cast<int>(std::lround(chords_.Beats * 4));
    for (int i = 0; i < sixteenths; ++i) {
        float v = grid[static_cast<size_t>(i) % grid.size()];
        if (v > 0) out.push_back({static_cast<float>(i) / 4.f, 0.25f, 60.f, v});
    }
    return out;
}

bool IsBassDegree(std::string_view symbol) {
    return DegreeInterval(symbol, Chord{0, 0, {0, 4, 7, 11}, true}) >= 0;
}

bool IsArpeggioIndex(std::string_view symbol) {
    return ArpIndex(symbol) >= 0;
}

}  // namespace hexolo::synth
