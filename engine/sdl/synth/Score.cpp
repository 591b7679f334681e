/*
 * Reads the text notation for melodies, patterns, chords and drums into timed values. Text is
 * split into tokens, tokens become steps with a start and a length, and chord lines reuse those
 * steps and then read each symbol as a chord. Mistakes do not stop the reading: steps and chords
 * come back with an error text beside them, and pitches with -1. Step symbols are views into the
 * text passed in, so that text must outlive them.
 */
#include "engine/sdl/synth/Score.h"

#include <charconv>
#include <cmath>
#include <string>

namespace hexolo::synth {

namespace {

// Splits at spaces; a bar line is a token of its own even without spaces around it.
std::vector<std::string_view> Tokens(std::string_view text) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        if (i < text.size() && text[i] == '|') {
            out.push_back(text.substr(i++, 1));
            continue;
        }
        size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '|') ++i;
        // Trailing spaces leave nothing to add here. Only the space character separates tokens; a
        // tab would become part of one.
        if (i > start) out.push_back(text.substr(start, i - start));
    }
    return out;
}

// "1.5", ".5", "2" → beats; false when it is not a positive number.
bool ParseBeats(std::string_view text, float& beats) {
    std::string padded = text.substr(0, 1) == "." ? "0" + std::string(text) : std::string(text);
    const char* end = padded.data() + padded.size();
    auto [ptr, ec] = std::from_chars(padded.data(), end, beats);
    // The whole text must be used up, so "1.5x" fails. The output may have been overwritten even
    // when the result is false, as with "0".
    return ec == std::errc() && ptr == end && beats > 0;
}

int PitchClass(char letter) {
    switch (letter) {
        case 'C':
            return 0;
        case 'D':
            return 2;
        case 'E':
            return 4;
        case 'F':
            return 5;
        case 'G':
            return 7;
        case 'A':
            return 9;
        case 'B':
            return 11;
        default:
            return -1;
    }
}

// -1 cannot mark a missing name, because Cb reads as -1.
constexpr int kNoName = -100;

// Reads a letter and an optional accidental from the front of `text`: semitones above the
// letter's C, so Cb is -1 and B# is 12; kNoName when there is none.
int ReadNoteName(std::string_view& text) {
    if (text.empty()) return kNoName;
    int pc = PitchClass(text[0]);
    if (pc < 0) return kNoName;
    // The name is taken off the caller's view, which leaves the rest to be read next: "Bbmaj7"
    // gives 10 and leaves "maj7".
    text.remove_prefix(1);
    if (!text.empty() && text[0] == '#') {
        pc += 1;
        text.remove_prefix(1);
    } else if (!text.empty() && text[0] == 'b') {
        pc -= 1;
        text.remove_prefix(1);
    }
    return pc;
}

int Wrap12(int semitones) {
    // The remainder keeps the sign in C++, so -1 needs the added 12 to become 11.
    return ((semitones % 12) + 12) % 12;
}

bool FillsBars(float beats, int beatsPerBar) {
    float bars = beats / static_cast<float>(beatsPerBar);
    // Lengths are summed as floats, so a small error is allowed. Zero beats count as full bars,
    // which permits a bar line at the very start.
    return std::abs(bars - std::round(bars)) < 1e-4f;
}

}  // namespace

StepLine ParseSteps(std::string_view text, int beatsPerBar, float defaultBeats, bool carry) {
    StepLine line;
    float length = defaultBeats;
    for (std::string_view token : Tokens(text)) {
        // With carry the length lives on from step to step, across bar lines too; without it each
        // step starts from the default.
        if (!carry) length = defaultBeats;
        if (token == "|") {
            if (!FillsBars(line.Beats, beatsPerBar))
                line.Error = "a bar line falls inside a bar, at beat " + std::to_string(line.Beats);
            continue;
        }
        Step step;
        size_t colon = token.find(':');
        step.Symbol = token.substr(0, colon);
        // The parsed length goes straight into the running one, which is how later steps inherit
        // it. A later error replaces an earlier one.
        if (colon != std::string_view::npos && !ParseBeats(token.substr(colon + 1), length))
            line.Error = "bad length in " + std::string(token);
        // The start is taken before the length is added, so steps follow one another without gaps.
        step.Beat = line.Beats;
        step.Beats = length;
        if (step.Symbol.empty()) line.Error = "empty step " + std::string(token);
        line.Beats += length;
        line.Steps.push_back(step);
    }
    // Checked only when nothing else went wrong, so a more exact message is not replaced by this
    // one.
    if (line.Error.empty() && !FillsBars(line.Beats, beatsPerBar))
        line.Error = "the line does not end on a bar line";
    return line;
}

int ParsePitch(std::string_view name) {
    int pc = ReadNoteName(name);
    // A bare letter is not a pitch; the octave is required. A rest `r` fails here too and so
    // yields no pitch.
    if (pc == kNoName || name.empty()) return -1;
    int octave = 0;
    auto [ptr, ec] = std::from_chars(name.data(), name.data() + name.size(), octave);
    if (ec != std::errc() || ptr != name.data() + name.size() || octave < 0 || octave > 8)
        return -1;
    // F#3 is 12 * 4 + 6 = 54, and Cb4 is 60 - 1 = 59.
    return 12 * (octave + 1) + pc;  // the octave is the letter's: Cb4 is B3
}

Chord ParseChord(std::string_view symbol) {
    Chord chord;
    size_t slash = symbol.find('/');
    // Without a slash this takes the whole symbol.
    std::string_view main = symbol.substr(0, slash);
    int root = ReadNoteName(main);
    if (root == kNoName) return chord;
    root = Wrap12(root);
    struct Quality {
        std::string_view Name;
        std::vector<int> Tones;
    };
    // Longest names first, so "maj7" is not read as "m".
    static const Quality kQualities[] = {
        {"maj7", {0, 4, 7, 11}}, {"7sus4", {0, 5, 7, 10}}, {"add9", {0, 4, 7, 14}},
        {"sus4", {0, 5, 7}},     {"sus2", {0, 2, 7}},      {"dim", {0, 3, 6}},
        {"m7", {0, 3, 7, 10}},   {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}},
        {"", {0, 4, 7}},
    };
    // The text after the root must equal a name exactly, so "Gmaj9" matches nothing and the chord
    // stays invalid. The empty name is the plain major triad.
    for (const Quality& q : kQualities) {
        if (main != q.Name) continue;
        chord.Root = root;
        chord.Bass = root;
        chord.Tones = q.Tones;
        chord.Valid = true;
        break;
    }
    if (!chord.Valid || slash == std::string_view::npos) return chord;
    std::string_view bass = symbol.substr(slash + 1);
    int bassPc = ReadNoteName(bass);
    // Only a note name may follow the slash: "F/A" is valid, "F/A3" is not.
    if (bassPc == kNoName || !bass.empty()) {
        chord.Valid = false;
        return chord;
    }
    // The slash note changes the bass alone; C/E keeps root 0 and the C major tones, with bass 4.
    chord.Bass = Wrap12(bassPc);
    return chord;
}

ChordLine ParseChords(std::string_view text, int beatsPerBar) {
    ChordLine out;
    // Chords default to one bar and do not carry: in "Gm7:2 C7:2 F" the F lasts a full bar again.
    StepLine steps = ParseSteps(text, beatsPerBar, static_cast<float>(beatsPerBar), false);
    out.Error = steps.Error;
    out.Beats = steps.Beats;
    for (const Step& step : steps.Steps) {
        TimedChord timed{step.Beat, step.Beats, ParseChord(step.Symbol)};
        // An invalid chord stays in the list and keeps its place in time; only the error text
        // reports it.
        if (!timed.Harmony.Valid) out.Error = "unknown chord " + std::string(step.Symbol);
        out.Chords.push_back(timed);
    }
    return out;
}

std::vector<float> ParseDrumGrid(std::string_view text, std::string* error) {
    std::vector<float> steps;
    for (char c : text) {
        switch (c) {
            case '.':
                steps.push_back(0.f);
                break;
            case 'o':
                steps.push_back(0.45f);
                break;
            case 'x':
                steps.push_back(0.75f);
                break;
            case 'X':
                steps.push_back(1.f);
                break;
            case ' ':
            case '|':
                break;
            default:
                // A bad character adds no step, so the steps after it move one sixteenth earlier.
                // Callers that do not want the message may pass null.
                if (error) *error = std::string("bad drum step '") + c + "'";
        }
    }
    return steps;
}

}  // namespace hexolo::synth
