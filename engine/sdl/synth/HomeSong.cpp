/*
 * Writes out one looping piece of music as a Song value: tempo and pitch ranges first, then five
 * sections, each with its chord line and the parts that sound over it. Melodies are spelled note
 * by note, while bass, arpeggio and pad parts take their pitches from the chords. Changing a chord
 * therefore moves those parts but not the tune, which has to be fitted again by hand. The song is
 * built on the first request and shared after that.
 */
#include "engine/sdl/synth/Songs.h"

namespace hexolo::synth {

namespace {

using I = Instrument;

// A A' B A'' and a bridge, eight bars each: 40 bars, about 109 seconds. The A tune walks down
// a bass line (F E D C Bb A G C); B lifts to the subdominant and sings higher; the bridge
// hands the tune to the marimba and thins out, so A can start afresh when the loop comes round.
Song Compose() {
    Song song;
    song.Bpm = 88;
    song.BassCentre = 41;  // F2
    song.PadFloor = 48;    // pads from C3
    // Arpeggio indices count chord tones up from here: over F the tones are A3 (57), C4 (60) and
    // F4 (65), so index 3 is A4 (69).
    song.ArpFloor = 57;    // arpeggios from A3
    song.Reverb = 0.4f;
    song.Echo = 0.12f;
    song.EchoBeats = 0.75f;
    song.Peak = 0.3f;

    const Line kick = Drums(I::Kick, "x.......o.......", 0.5f, 0.05f);
    const Line brush = Drums(I::Brush, "....x.......x...", 0.45f);
    const Line shaker = Drums(I::Shaker, "..o...o...o...o.", 0.33f);

    // The melody's string literals join without a space, giving "|D5"; that still splits properly
    // because a bar line is a token of its own.
    song.Sections.push_back({
        "A",
        "F C/E Dm F/C Bb F/A Gm7 C7",
        {
            Melody(I::ElectricPiano,
                   "C5:1.5 A4:.5 F4:1 A4 | G4:1.5 E4:.5 C4:2 | D4:1 F4 A4 D5 | C5:3 r:1 |"
                   "D5:1.5 C5:.5 Bb4:1 D5 | C5:1.5 A4:.5 F4:2 | G4:1 Bb4 A4 G4 | E4 G4 C5 Bb4"),
            Arpeggio(I::Marimba, "0:.5 2 1 2 3 2 1 2", 0.34f),
            BassLine("1:2 5:1 1", 0.59f),
            PadChords(0.35f),
            kick,
            brush,
            shaker,
        },
        0.85f,
        0.85f,
    });
    // Chord lengths are not carried over, so the closing F fills a bar again after the two
    // half-bar chords: 6 + 1 + 1 = 8 bars.
    song.Sections.push_back({
        "A'",
        "F C/E Dm F/C Bb F/A Gm7:2 C7:2 F",
        {
            Melody(I::ElectricPiano,
                   "C5:1.5 A4:.5 F4 G4 A4:1 | G4:1.5 E4:.5 C4:1 E4 | D4 F4 A4 D5 | C5:2 A4:1 C5 |"
                   "F5:1.5 D5:.5 Bb4:1 D5 | C5 A4 F4 A4 | G4:1.5 A4:.5 Bb4:1 E4 | F4:3 r:1"),
            Arpeggio(I::Marimba, "0:.5 1 2 3 4 3 2 1", 0.34f),
            BassLine("1:1.5 1:.5 5:1 1", 0.59f),
            PadChords(0.35f),
            kick,
            Drums(I::Brush, "....x..o....x.o.", 0.45f),
            shaker,
        },
        0.85f,
        0.9f,
    });
    // The bass step of three beats crosses the change to C7 in the last bar, so it sounds as two
    // beats on C7sus4 and is struck again for one on C7.
    song.Sections.push_back({
        "B",
        "Bbmaj7 C Am7 Dm7 Gm7 Am7 Bbmaj7 C7sus4:2 C7:2",
        {
            Melody(I::ElectricPiano,
                   "F5:1.5 D5:.5 A4:2 | G5:1.5 E5:.5 C5:2 | E5:1.5 C5:.5 G4:2 |"
                   "F5:1.5 D5:.5 A4:1 C5 | D5:1.5 Bb4:.5 F4:1 G4 | A4:1.5 C5:.5 E5:2 |"
                   "D5:1 C5 Bb4 A4 | G4:2 A4:1 Bb4"),
            Arpeggio(I::Marimba, "0:1 1 2 3", 0.36f),
            BassLine("1:3 5:1", 0.59f),
            PadChords(0.5f),
            Drums(I::Kick, "x...............", 0.45f, 0.05f),
            Drums(I::Swish, "....x.......x...", 0.45f),
            Drums(I::Shaker, "o.o.o.o.o.o.o.o.", 0.27f),
        },
        0.9f,
        1.f,
    });
    // Index 4 depends on the chord's size: over a triad it is the second tone an octave up, over
    // Gm7 the first.
    song.Sections.push_back({
        "A''",
        "F C/E Dm F/C Bb F/A Gm7:2 C7:2 F",
        {
            Melody(I::ElectricPiano,
                   "C5:1.5 A4:.5 F4:1 A4:.5 C5 | G4:1.5 E4:.5 C4:1 G4 | D4:.5 F4 A4:1 D5 E5 |"
                   "F5:2 C5 | D5:1.5 F5:.5 D5:1 Bb4 | C5:1.5 A4:.5 F4:1 A4 | Bb4 A4 G4 E4 |"
                   "F4:4"),
            // Bells that answer the tune in its gaps.
            Melody(I::Marimba,
                   "r:3 C6:.5 A5 | r:2 G5:1 E5 | r:4 | A5:1 G5 F5 E5 | r:3 F5:.5 G5 |"
                   "A5:2 r | r:2 G5:1 Bb5 | A5:4",
                   0.3f),
            Arpeggio(I::Marimba, "0:.5 2 1 3 2 4 3 2", 0.34f),
            BassLine("1:1.5 1:.5 5:1 8", 0.64f),
            PadChords(0.4f),
            Drums(I::Kick, "x.......x.......", 0.5f, 0.05f),
            Drums(I::Brush, "....x.......x..o", 0.45f),
            Drums(I::Shaker, "o.x.o.x.o.x.o.x.", 0.3f),
        },
        1.f,
        1.f,
    });
    // There is no kick here, and piano and marimba trade the tune and the arpeggio.
    song.Sections.push_back({
        "bridge",
        "Dm7 Am7 Bbmaj7 F/A Gm7 Dm7 Bbmaj7 C7sus4:2 C7:2",
        {
            Melody(I::Marimba,
                   "A4:.5 C5 D5 F5 E5:1 D5 | C5:1.5 A4:.5 E4:2 | F4:.5 A4 Bb4 D5 C5:1 Bb4 |"
                   "A4:3 r:1 | Bb4:.5 D5 F5 G5 F5:1 D5 | E5:1.5 D5:.5 A4:2 | D5:1 C5 Bb4 A4 |"
                   "G4:2 r",
                   0.85f),
            Arpeggio(I::ElectricPiano, "0:1 1 2 1", 0.39f),
            BassLine("1:2 5", 0.55f),
            PadChords(0.5f),
            Drums(I::Swish, "....x.......x...", 0.38f),
            Drums(I::Shaker, "o...o...o...o...", 0.24f),
        },
        1.f,
        0.85f,
    });
    return song;
}

}  // namespace

const Song& HomeSong() {
    // Built once, on the first call; the reference stays valid until the program exits.
    static const Song song = Compose();
    return song;
}

}  // namespace hexolo::synth
