#pragma once

#include <string>
#include <string_view>
#include <vector>

// The notation the music is written in.
//
// A line is a list of steps separated by spaces: `symbol[:beats]`, where a step without a
// length keeps the length of the step before it (the first defaults to one beat). `|` marks a
// bar line and is checked: the steps before it must fill whole bars. `r` is a rest.
//   melody   "C5:1.5 A4:.5 F4:1 A4 | G4:2 r"       pitches: letter, # or b, octave (C4 = 60)
//   bass     "1:2 5:1 8"                            chord degrees: 1 3 5 7 8 (8 = 1 an octave up)
//   arpeggio "0:.5 2 1 3"                           chord tones counted upwards from a floor
//   chords   "F C/E Dm Gm7:2 C7:2"                  one bar each unless a length is given
// Drums are a grid of sixteenth notes, one character each: `.` rest, `o` soft, `x` hit,
// `X` accent; `|` and spaces are ignored.
namespace hexolo::synth {

struct Step {
    float Beat = 0;  // from the start of the line
    float Beats = 1;
    std::string_view Symbol;
};

struct StepLine {
    std::vector<Step> Steps;  // rests included
    float Beats = 0;          // total length
    std::string Error;        // empty when the line is well formed
};

// `carry`: a step without a length takes the length of the step before it; otherwise
// `defaultBeats`.
StepLine ParseSteps(std::string_view text, int beatsPerBar, float defaultBeats = 1,
                    bool carry = true);

// MIDI note of a pitch name ("C4" = 60, "F#3", "Bb5"); -1 when it is not one.
int ParsePitch(std::string_view name);

struct Chord {
    int Root = 0;            // pitch class, C = 0
    int Bass = 0;            // pitch class of the lowest note (the slash note, or the root)
    std::vector<int> Tones;  // semitones above the root, ascending, the root (0) first
    bool Valid = false;
};

// "F", "Dm", "Bbmaj7", "C7", "Gm7", "C7sus4", "Fsus2", "Gadd9", "Bdim", "F/A".
Chord ParseChord(std::string_view symbol);

// A chord in a timeline.
struct TimedChord {
    float Beat = 0;
    float Beats = 0;
    Chord Harmony;
};

struct ChordLine {
    std::vector<TimedChord> Chords;
    float Beats = 0;
    std::string Error;
};

ChordLine ParseChords(std::string_view text, int beatsPerBar);

// Velocity of each sixteenth of a drum grid; 0 for a rest. Error text for a bad character.
std::vector<float> ParseDrumGrid(std::string_view text, std::string* error);

}  // namespace hexolo::synth
