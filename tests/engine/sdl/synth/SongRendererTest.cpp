#include "engine/sdl/synth/SongRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace hexolo::synth {
namespace {

constexpr int kRate = 22050;

float Rms(const std::vector<float>& s, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = from; i < from + count; ++i) sum += static_cast<double>(s[i]) * s[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(count)));
}

// One bar, and the only note struck on its last beat: the note, its echo and its reverb all
// ring on past the end of the loop.
Song RingingPastTheEnd(Instrument voice) {
    Song song;
    song.Bpm = 120;
    song.Sections.push_back({"A", "C", {Melody(voice, "r:3 C4:1", 1, 0.6f)}});
    return song;
}

// One bar with a short tick just before its end: only the echo and the room ring on.
Song EchoingPastTheEnd() {
    Song song;
    song.Bpm = 120;
    song.Reverb = 1;
    song.Sections.push_back({"A", "C", {Drums(Instrument::Tick, "..............x.", 1, 1)}});
    return song;
}

TEST(SongRenderer, WhatRingsPastTheEndIsHeardAtTheStart) {
    const Song songs[] = {RingingPastTheEnd(Instrument::ElectricPiano),
                          RingingPastTheEnd(Instrument::Marimba),
                          RingingPastTheEnd(Instrument::Pad), EchoingPastTheEnd()};
    for (const Song& song : songs) {
        SCOPED_TRACE(static_cast<int>(song.Sections[0].Lines[0].Voice));
        std::vector<float> s = RenderSong(song, kRate);
        ASSERT_EQ(s.size(), SongLength(song, kRate));
        ASSERT_EQ(s.size(), static_cast<size_t>(2 * kRate));  // four beats at 120
        const size_t window = kRate / 50;
        const float end = Rms(s, s.size() - window, window), start = Rms(s, 0, window);
        EXPECT_GT(end, 0.002f);
        EXPECT_GT(start, 0.5f * end);
        EXPECT_LT(start, 2.f * end);
        // Nothing starts near the join, so the wave there moves as smoothly as around it.
        float largestStep = 0;
        for (size_t i = 1; i < window; ++i)
            largestStep = std::max({largestStep, std::abs(s[i] - s[i - 1]),
                                    std::abs(s[s.size() - i] - s[s.size() - i - 1])});
        EXPECT_LE(std::abs(s.front() - s.back()), 1.5f * largestStep);
    }
}

TEST(SongRenderer, TheLoudestSampleIsThePeakAskedFor) {
    Song song = RingingPastTheEnd(Instrument::Marimba);
    song.Peak = 0.25f;
    std::vector<float> s = RenderSong(song, kRate);
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::abs(v));
    EXPECT_NEAR(peak, 0.25f, 1e-4f);
}

TEST(SongRenderer, AnEmptySongIsSilence) {
    EXPECT_TRUE(RenderSong(Song{}, kRate).empty());
    EXPECT_EQ(SongLength(RingingPastTheEnd(Instrument::Pad), 0), 0u);
}

}  // namespace
}  // namespace hexolo::synth
