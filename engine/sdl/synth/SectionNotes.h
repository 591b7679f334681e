#pragma once

#include <string_view>
#include <vector>

#include "engine/sdl/synth/Score.h"
#include "engine/sdl/synth/Song.h"

namespace hexolo::synth {

struct NoteOn {
    float Beat;   // from the start of the section
    float Beats;  // held for
    float Pitch;  // MIDI; ignored by percussion
    float Velocity;
};

// The notes a section's lines play: written melodies as they stand, bass and arpeggio patterns
// laid over the section's chords, the pads' held chords, the drum grids.
class SectionNotes {
  public:
    // `previousBass` is the last bass note before this section; it becomes this section's last,
    // so the bass line moves by small steps from section to section.
    SectionNotes(const Song& song, const ChordLine& chords, int& previousBass);

    std::vector<NoteOn> Read(const Line& line) const;

  private:
    std::vector<NoteOn> Written(std::string_view text) const;
    std::vector<NoteOn> Pattern(const Line& line) const;
    int BassPitch(std::string_view degree, const TimedChord& chord) const;
    int ArpPitch(std::string_view symbol, const Chord& chord) const;
    std::vector<NoteOn> Held() const;
    std::vector<NoteOn> Grid(std::string_view text) const;

    const Song& song_;
    const ChordLine& chords_;
    std::vector<int> bass_;  // the bass note of each chord
};

// Whether a bass pattern's symbol is a degree it knows (1 3 5 7 8), an arpeggio's an index.
bool IsBassDegree(std::string_view symbol);
bool IsArpeggioIndex(std::string_view symbol);

}  // namespace hexolo::synth
