#include "engine/sdl/synth/SectionNotes.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace hexolo::synth {
namespace {

// (beat, MIDI pitch) of each note, in order.
std::vector<std::pair<float, int>> Play(const Line& line, std::string_view chords,
                                        int previousBass = 41) {
    Song song;  // bass 33..52, pads from C3, arpeggios from A3
    ChordLine timeline = ParseChords(chords, song.BeatsPerBar);
    SectionNotes notes(song, timeline, previousBass);
    std::vector<std::pair<float, int>> out;
    for (const NoteOn& n : notes.Read(line)) out.emplace_back(n.Beat, static_cast<int>(n.Pitch));
    return out;
}

using Notes = std::vector<std::pair<float, int>>;

TEST(SectionNotes, TheBassWalksTheChordsBassNotesBySmallSteps) {
    // F2, then E2 and C2 below it rather than the octaves above; the 5 of F/C is the bass
    // note itself, so it goes up the octave; G1 is below the range, so G2.
    EXPECT_EQ(Play(BassLine("1:2 5:2", 1), "F C/E F/C Gm7:2 C7:2"),
              (Notes{{0, 41}, {2, 48}, {4, 40}, {6, 43}, {8, 36}, {10, 48}, {12, 43}, {14, 55}}));
}

TEST(SectionNotes, AStepStillSoundingWhenTheChordChangesIsStruckAgain) {
    EXPECT_EQ(Play(BassLine("1:4", 1), "Em7:2 F#7:2"), (Notes{{0, 40}, {2, 42}}));
    EXPECT_EQ(Play(Arpeggio(Instrument::Pluck, "0:2 r:2", 1), "F:1 C:3"),
              (Notes{{0, 57}, {1, 60}}));
}

TEST(SectionNotes, ArpeggiosCountChordTonesUpFromTheirFloor) {
    // F from A3: A3 C4 F4, then the octave above.
    EXPECT_EQ(Play(Arpeggio(Instrument::Marimba, "0:1 1 2 3", 1), "F"),
              (Notes{{0, 57}, {1, 60}, {2, 65}, {3, 69}}));
}

TEST(SectionNotes, PadsHoldEachChordInTheOctaveAboveTheirFloor) {
    // F as C3 F3 A3, Gm7 as D3 F3 G3 Bb3.
    EXPECT_EQ(Play(PadChords(1), "F Gm7"),
              (Notes{{0, 48}, {0, 53}, {0, 57}, {4, 50}, {4, 53}, {4, 55}, {4, 58}}));
}

TEST(SectionNotes, DrumGridsRepeatThroughTheSection) {
    EXPECT_EQ(Play(Drums(Instrument::Kick, "x...x...........", 1), "F F"),
              (Notes{{0, 60}, {1, 60}, {4, 60}, {5, 60}}));
}

TEST(SectionNotes, WrittenNotesStandAsWritten) {
    EXPECT_EQ(Play(Melody(Instrument::ElectricPiano, "C5:1.5 r:.5 Bb4:2"), "F"),
              (Notes{{0, 72}, {2, 70}}));
}

}  // namespace
}  // namespace hexolo::synth
