/*
 * Writes out a second looping song in the same notation: global settings, then five sections with
 * their chords and parts. A plucked arpeggio runs through each section, and the tune passes
 * between marimba and piano above it. Each melody and each chord line has to add up to the same
 * eight bars, or the parts of a section drift apart. The composing function has internal linkage,
 * so it can share its name with the one of another song.
 */
#include "engine/sdl/synth/Songs.h"

namespace hexolo::synth {

namespace {

using I = Instrument;

// A A' B A'' and a bridge, eight bars each: 40 bars, 96 seconds. A plucked eighth-note
// figure runs under everything; the marimba tune is short and leaves room to think. B moves to
// the subdominant with the piano; the bridge ends on F#7, which pulls back into Bm.
Song Compose() {
    Song song;
    song.Bpm = 100;
    song.BassCentre = 38;  // D2
    song.PadFloor = 47;    // pads from B2
    // Over Bm7 the arpeggio tones from here are F#3 (54), A3 (57), B3 (59) and D4 (62), so index 4
    // is F#4.
    song.ArpFloor = 54;    // arpeggios from F#3
    song.Reverb = 0.3f;
    song.Echo = 0.1f;
    song.EchoBeats = 0.75f;
    song.Peak = 0.36f;

    const Line kick = Drums(I::Kick, "x.......x.......", 0.5f, 0.05f);
    const Line tick = Drums(I::Tick, "....x.......x...", 0.3f);
    const Line shaker = Drums(I::Shaker, "x.o.x.o.x.o.x.o.", 0.3f);

    // The bass pattern fills one bar: 1 + .5 + .5 + .5 + .5 + 1 = 4 beats. Its `r` is no known
    // degree, so it takes up time but makes no note.
    song.Sections.push_back({
        "A",
        "Bm7 Gmaj7 D A Bm7 Gmaj7 Em7 A7sus4:2 A7:2",
        {
            Melody(I::Marimba,
                   "F#5:1 D5:.5 B4 r A4 B4:1 | D5:1.5 B4:.5 F#4:2 | A4:1 D5 E5 F#5 | E5:3 r:1 |"
                   "F#5:1 D5:.5 B4 r A4 B4:1 | D5:1.5 E5:.5 B4:2 | G4:1 B4 D5 E5 | D5:2 C#5",
                   0.9f),
            Arpeggio(I::Pluck, "0:.5 1 2 1 3 2 1 2", 0.51f),
            BassLine("1:1 1:.5 5 r 5 8:1", 0.55f),
            PadChords(0.3f),
            kick,
            tick,
            shaker,
        },
        0.85f,
        0.85f,
    });
    // Over D/F# the bass degree 1 is the slash note F#, not the root. The 5 is still counted from
    // D, so it gives the A above that F#.
    song.Sections.push_back({
        "A'",
        "Bm7 Gmaj7 D/F# Asus4:2 A:2 Bm7 Gmaj7 D/F# Asus4:2 A:2",
        {
            Melody(I::Marimba,
                   "F#5:1 D5:.5 B4 F#5 E5 D5:1 | B4:1.5 D5:.5 F#5:2 | A5:1 F#5 E5 D5 |"
                   "E5 D5 C#5:2 | D5:1 B4:.5 A4 B4:1 D5 | F#5:1.5 E5:.5 D5:2 | E5:1 D5 A4 F#4 |"
                   "A4:2 E4:1 A4",
                   0.9f),
            Arpeggio(I::Pluck, "0:.5 2 1 3 2 4 3 2", 0.51f),
            BassLine("1:1 1:.5 5 r 5 8:1", 0.55f),
            PadChords(0.3f),
            kick,
            Drums(I::Tick, "....x.....o.x...", 0.3f),
            shaker,
        },
        0.85f,
        0.9f,
    });
    // The bass 5 has no length of its own and takes the two beats of the step before it.
    song.Sections.push_back({
        "B",
        "Em7 F#m7 Gmaj7 A Em7 F#m7 Gmaj7 Asus4:2 A:2",
        {
            Melody(I::ElectricPiano,
                   "G5:2 E5:1 D5 | C#5:2 A4:1 E5 | D5:1.5 B4:.5 F#5:2 | E5:3 r:1 |"
                   "G5:1 F#5 E5 B4 | A5:1.5 F#5:.5 C#5:2 | B4:1 D5 F#5 G5 | E5:2 C#5:1 A4",
                   0.9f),
            Arpeggio(I::Pluck, "0:1 2 1 3", 0.54f),
            BassLine("1:2 5", 0.55f),
            PadChords(0.5f),
            Drums(I::Swish, "....x.......x...", 0.42f),
            Drums(I::Shaker, "x.o.x.o.x.o.x.o.", 0.24f),
        },
        0.9f,
        1.f,
    });
    // The held piano line carries its lengths as well: four beats each until `B3:2`, then two. It
    // starts on the thirds of Bm7 and Gmaj7, D and B.
    song.Sections.push_back({
        "A''",
        "Bm7 Gmaj7 D A Bm7 Gmaj7 Em7 A7",
        {
            Melody(I::Marimba,
                   "F#5:1 D5:.5 B4 r A4 B4:1 | D5:1.5 B4:.5 F#4:1 A4 | B4:.5 A4 D5:1 E5 F#5 |"
                   "A5:2 E5 | F#5:.5 E5 D5:1 B4 D5 | E5:1.5 D5:.5 B4:2 | G4:1 B4 D5 E5 |"
                   "C#5 E5 G5 E5",
                   0.9f),
            // The piano holds the guide tones underneath.
            Melody(I::ElectricPiano, "D4:4 | B3 | A3 | C#4 | D4 | B3 | B3:2 D4 | C#4 E4", 0.4f,
                   0.4f),
            Arpeggio(I::Pluck, "0:.5 1 2 3 4 3 2 1", 0.51f),
            BassLine("1:1 1:.5 5 r 5 8:1", 0.59f),
            PadChords(0.35f),
            Drums(I::Kick, "x.......x.x.....", 0.5f, 0.05f),
            tick,
            shaker,
        },
        1.f,
        1.f,
    });
    // The single bass step lasts a whole bar, but in the last bar it is struck again when F#7
    // enters, so both half-bar chords get their bass note. The tune ends on A#, the third of F#7,
    // a semitone below B.
    song.Sections.push_back({
        "bridge",
        "Gmaj7 A F#m7 Bm7 Gmaj7 A F#m7 Em7:2 F#7:2",
        {
            Melody(I::ElectricPiano,
                   "r:2 B4:1 D5 | C#5:2 E5 | F#5:3 r:1 | r:1 D5 C#5 B4 | r:2 D5:1 F#5 |"
                   "E5:2 A5 | F#5:2 E5:1 C#5 | B4:2 A#4",
                   0.8f),
            Arpeggio(I::Pluck, "0:.5 2 4 2 1 3 5 3", 0.48f),
            BassLine("1:4", 0.51f),
            PadChords(0.5f),
            Drums(I::Tick, "....x.......x...", 0.24f),
            Drums(I::Shaker, "o...o...o...o...", 0.21f),
        },
        1.f,
        0.85f,
    });
    return song;
}

}  // namespace

const Song& LevelSong() {
    // Composed on first use and never changed afterwards.
    static const Song song = Compose();
    return song;
}

}  // namespace hexolo::synth
