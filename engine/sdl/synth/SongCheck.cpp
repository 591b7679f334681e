/*
 * Checks a song's notation before it is played, one section at a time. The chords are parsed first
 * because their length in beats is what a melody is measured against. Each line is then parsed by
 * its kind, and problems are collected under the section's name instead of stopping at the first.
 */
#include "engine/sdl/synth/SongCheck.h"

#include <cmath>

#include "engine/sdl/synth/Score.h"
#include "engine/sdl/synth/SectionNotes.h"

namespace hexolo::synth {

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
                // Zero needs its own test, since 0 % 16 would pass as whole bars. In 4/4, 32 steps
                // pass and 24 do not.
                if (steps == 0 || steps % static_cast<size_t>(sixteenthsPerBar) != 0)
                    problem("a drum grid is not whole bars: " + text);
                continue;
            }
            if (line.Kind == LineKind::Pad) continue;
            StepLine steps = ParseSteps(line.Text, song.BeatsPerBar);
            if (!steps.Error.empty()) problem(steps.Error + " in " + text);
            // Only melodies must match the chords' length, as bass and arpeggio patterns repeat
            // through the section. The tolerance absorbs float rounding in the summed beats.
            if (line.Kind == LineKind::Notes && std::abs(steps.Beats - chords.Beats) > 1e-3f)
                problem("the melody is " + std::to_string(steps.Beats) + " beats, the chords " +
                        std::to_string(chords.Beats) + ": " + text);
            for (const Step& s : steps.Steps) {
                if (s.Symbol == "r") continue;
                // A negative result marks an unreadable pitch, so MIDI 0 is accepted.
                bool ok = line.Kind == LineKind::Notes  ? ParsePitch(s.Symbol) >= 0
                          : line.Kind == LineKind::Bass ? IsBassDegree(s.Symbol)
                                                        : IsArpeggioIndex(s.Symbol);
                if (!ok) problem("bad note " + std::string(s.Symbol) + " in " + text);
            }
        }
    }
    return problems;
}

}  // namespace hexolo::synth
