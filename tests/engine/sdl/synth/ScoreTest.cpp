/*
 * Checks the text notation that songs are written in, first piece by piece and then as whole
 * songs. Pitches, steps, chords and drum grids each have a parser, which reports bad text through
 * its result or an error string. CheckSong then looks at complete songs and returns a list of
 * problems, empty for a good song.
 */
#include "engine/sdl/synth/Score.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/sdl/synth/SongCheck.h"
#include "engine/sdl/synth/Songs.h"

namespace hexolo::synth {
namespace {

TEST(Score, ReadsPitchNames) {
    // The number is 12 * (octave + 1) plus the semitone, so F#3 is 48 + 6 = 54. An accidental may
    // cross the octave without changing its digit: Cb4 is 60 - 1 = 59 and B#3 is 59 + 1 = 60.
    const std::pair<const char*, int> cases[] = {
        {"C4", 60}, {"A4", 69}, {"F#3", 54}, {"Bb5", 82}, {"Cb4", 59}, {"B#3", 60}, {"C0", 12},
        {"H4", -1}, {"C", -1},  {"C#", -1},  {"Cx4", -1}, {"C10", -1}, {"r", -1},   {"4", -1},
    };
    for (auto [name, midi] : cases) EXPECT_EQ(ParsePitch(name), midi) << name;
}

TEST(Score, StepsKeepTheirLengthAndBarLinesAreChecked) {
    // The first bar adds up to 1.5 + 0.5 + 0.5 + 0.5 + 1 = 4 beats. The rest inherits two beats
    // from A4, which fills the second.
    StepLine line = ParseSteps("C5:1.5 A4:.5 F4 G4 B4:1|A4:2 r", 4);
    EXPECT_TRUE(line.Error.empty()) << line.Error;
    ASSERT_EQ(line.Steps.size(), 7u);
    EXPECT_FLOAT_EQ(line.Steps[2].Beats, 0.5f);  // F4 keeps A4's half beat
    EXPECT_FLOAT_EQ(line.Steps[5].Beat, 4.f);
    EXPECT_FLOAT_EQ(line.Steps[6].Beats, 2.f);
    EXPECT_EQ(line.Steps[6].Symbol, "r");
    EXPECT_FLOAT_EQ(line.Beats, 8.f);

    EXPECT_FALSE(ParseSteps("C5:3 | D5:1", 4).Error.empty());  // a short bar
    EXPECT_FALSE(ParseSteps("C5:4 D5:1", 4).Error.empty());    // ends inside a bar
    EXPECT_FALSE(ParseSteps("C5:x D5:3", 4).Error.empty());    // a bad length
    EXPECT_FALSE(ParseSteps("C5:-1 D5:5", 4).Error.empty());   // a negative one
}

TEST(Score, ReadsChordSymbols) {
    struct Case {
        const char* Symbol;
        // Semitones above C, while Tones count from the root. Bass differs from Root only after a
        // slash: D/F# has root 2 and bass 6.
        int Root, Bass;
        std::vector<int> Tones;
    };
    const Case cases[] = {
        {"F", 5, 5, {0, 4, 7}},
        {"Dm", 2, 2, {0, 3, 7}},
        {"Bbmaj7", 10, 10, {0, 4, 7, 11}},
        {"C7", 0, 0, {0, 4, 7, 10}},
        {"Gm7", 7, 7, {0, 3, 7, 10}},
        {"C7sus4", 0, 0, {0, 5, 7, 10}},
        {"C/E", 0, 4, {0, 4, 7}},
        {"D/F#", 2, 6, {0, 4, 7}},
        {"F#7", 6, 6, {0, 4, 7, 10}},
        {"Bdim", 11, 11, {0, 3, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Symbol);
        Chord chord = ParseChord(c.Symbol);
        ASSERT_TRUE(chord.Valid);
        EXPECT_EQ(chord.Root, c.Root);
        EXPECT_EQ(chord.Bass, c.Bass);
        EXPECT_EQ(chord.Tones, c.Tones);
    }
    for (const char* bad : {"H", "Cfoo", "C/X", "C/", "", "m7"})
        EXPECT_FALSE(ParseChord(bad).Valid) << bad;
}

TEST(Score, ChordsLastABarUnlessTold) {
    // Unlike a step, a chord without a length doesn't take over the previous one: the last F gets
    // a full bar, starting at 4 + 2 + 2 = 8.
    ChordLine line = ParseChords("F Gm7:2 C7:2 F", 4);
    EXPECT_TRUE(line.Error.empty()) << line.Error;
    ASSERT_EQ(line.Chords.size(), 4u);
    EXPECT_FLOAT_EQ(line.Chords[3].Beat, 8.f);
    EXPECT_FLOAT_EQ(line.Chords[3].Beats, 4.f);
    EXPECT_FLOAT_EQ(line.Beats, 12.f);
    EXPECT_FALSE(ParseChords("F Qm", 4).Error.empty());
}

TEST(Score, ReadsDrumGrids) {
    std::string error;
    // The bar line takes no cell, so eight remain, and X must come out louder than x, and x louder
    // than o.
    std::vector<float> grid = ParseDrumGrid("x..o|X...", &error);
    EXPECT_TRUE(error.empty());
    ASSERT_EQ(grid.size(), 8u);
    EXPECT_GT(grid[4], grid[0]);
    EXPECT_GT(grid[0], grid[3]);
    EXPECT_EQ(grid[1], 0.f);
    ParseDrumGrid("x.k.", &error);
    EXPECT_FALSE(error.empty());
}

TEST(Score, TheGamesSongsAreWellWritten) {
    for (const Song* song : {&HomeSong(), &LevelSong()})
        for (const std::string& problem : CheckSong(*song)) ADD_FAILURE() << problem;
}

TEST(Score, TheCheckFindsALineThatDoesNotFitItsSection) {
    Song song;
    // The melody has 4 + 3 = 7 beats against two chords of one bar each.
    song.Sections.push_back({"A", "F C", {Melody(Instrument::Marimba, "C5:4 | D5:3")}});
    song.Sections.push_back(
        {"B", "F", {BassLine("1:2 9:2", 1), Drums(Instrument::Kick, "x...", 1)}});
    std::vector<std::string> problems = CheckSong(song);
    auto found = [&](const std::string& text) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const std::string& p) { return p.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(found("A: the melody is 7"));
    EXPECT_TRUE(found("B: bad note 9"));
    EXPECT_TRUE(found("B: a drum grid is not whole bars"));
}

}  // namespace
}  // namespace hexolo::synth
