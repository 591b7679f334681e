#pragma once

#include <string_view>
#include <vector>

#include "engine/sdl/synth/Instruments.h"

// A piece of music as data: sections in playing order, each with its chords and the lines
// played over them (notation in Score.h). The last section leads back into the first, so the
// piece loops.
namespace hexolo::synth {

enum class LineKind {
    Notes,     // written pitches: melodies and counter-melodies
    Bass,      // chord degrees from the chord's bass note, a pattern repeated through the section
    Arpeggio,  // chord tones above the song's arpeggio floor, a pattern repeated likewise
    Pad,       // each chord held for its length
    Drums,     // a sixteenth-note grid, repeated
};

struct Line {
    LineKind Kind = LineKind::Notes;
    Instrument Voice = Instrument::ElectricPiano;
    std::string_view Text;
    float Level = 1;
    float Send = 0.3f;  // share of the line fed to the echo and the reverb
};

struct Section {
    std::string_view Name;
    std::string_view Chords;
    std::vector<Line> Lines;
    // Loudness across the section, from its start to its end (a slow swell or fade).
    float LevelFrom = 1, LevelTo = 1;
};

struct Song {
    float Bpm = 90;
    int BeatsPerBar = 4;
    int BassFloor = 33, BassCeiling = 52;  // MIDI range of the bass line
    int BassCentre = 41;                   // where the bass line starts looking
    int PadFloor = 48;                     // chords are voiced in the octave above
    int ArpFloor = 57;                     // arpeggios count chord tones up from here
    float Reverb = 0.35f;                  // wet level of the reverb
    float Echo = 0.15f;                    // level of the echo
    float EchoBeats = 0.75f;               // delay of the echo
    float Peak = 0.3f;                     // loudest sample of the finished piece
    std::vector<Section> Sections;
};

// Helpers that make the written songs read like a score.
inline Line Melody(Instrument voice, std::string_view notes, float level = 1, float send = 0.35f) {
    return {LineKind::Notes, voice, notes, level, send};
}
inline Line Arpeggio(Instrument voice, std::string_view pattern, float level, float send = 0.3f) {
    return {LineKind::Arpeggio, voice, pattern, level, send};
}
inline Line BassLine(std::string_view pattern, float level) {
    return {LineKind::Bass, Instrument::Bass, pattern, level, 0.05f};
}
inline Line PadChords(float level) {
    return {LineKind::Pad, Instrument::Pad, {}, level, 0.5f};
}
inline Line Drums(Instrument voice, std::string_view grid, float level, float send = 0.15f) {
    return {LineKind::Drums, voice, grid, level, send};
}

}  // namespace hexolo::synth
