#include "engine/sdl/ClipSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/sdl/synth/SoundEffects.h"

namespace hexolo {
namespace {

constexpr int kRate = 22050;

// Each clip made once for all the tests: the music takes a while.
const std::vector<float>& Clip(std::string_view name) {
    static std::map<std::string, std::vector<float>, std::less<>> made;
    auto it = made.find(name);
    if (it == made.end()) it = made.emplace(std::string(name), SynthesizeClip(name, kRate)).first;
    return it->second;
}

float Peak(const std::vector<float>& s) {
    float top = 0;
    for (float v : s) top = std::max(top, std::abs(v));
    return top;
}

float Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0.f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

// The volume the sound controller plays each effect at when sound is on.
float GameVolume(std::string_view name) {
    if (name == "Nhac") return 0.4f;
    if (name == "Dat" || name == "Finish" || name == "Hammer") return 0.7f;
    return 1.f;
}

std::vector<std::string_view> Music() {
    return {"background", "backgroundDrawGame"};
}

std::vector<std::string_view> Effects() {
    std::vector<std::string_view> out;
    for (std::string_view name : ClipNames())
        if (!IsMusicClip(name)) out.push_back(name);
    return out;
}

TEST(ClipSynth, KnowsEverySoundTheGamePlays) {
    for (const char* name : {"background", "backgroundDrawGame", "Win", "Lose", "Click",
                             "ClickPlay", "ObjectSpawn", "Nhac", "Dat", "KetHop", "Finish", "Draw",
                             "DrawFinish", "DrawComplete", "WoodBreak", "IceBreak", "Hammer"})
        EXPECT_NE(std::find(ClipNames().begin(), ClipNames().end(), name), ClipNames().end())
            << name;
    EXPECT_TRUE(SynthesizeClip("NoSuchClip", kRate).empty());
    EXPECT_TRUE(SynthesizeClip("Click", 0).empty());
    EXPECT_EQ(ClipSampleCount("NoSuchClip", kRate), 0u);
    EXPECT_TRUE(IsLoopClip("Draw"));
    EXPECT_FALSE(IsMusicClip("Draw"));
}

TEST(ClipSynth, EveryClipIsAudibleFiniteAndWellBelowFullScale) {
    for (std::string_view name : ClipNames()) {
        SCOPED_TRACE(std::string(name));
        const auto& s = Clip(name);
        ASSERT_FALSE(s.empty());
        EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v); }));
        // At the volume the game plays it, with 6 dB to spare for sounds that overlap.
        EXPECT_GT(Peak(s), 0.1f);
        EXPECT_LE(Peak(s) * GameVolume(name), 0.5f);
        EXPECT_EQ(s.size(), ClipSampleCount(name, kRate));
    }
}

TEST(ClipSynth, EffectsAreShortAndStartAndEndInSilence) {
    for (std::string_view name : Effects()) {
        SCOPED_TRACE(std::string(name));
        const auto& s = Clip(name);
        EXPECT_LE(static_cast<float>(s.size()) / kRate, 1.5f);
        EXPECT_LT(std::abs(s.front()), 0.01f);
        EXPECT_LT(std::abs(s.back()), 0.01f);
    }
}

TEST(ClipSynth, EachPieceOfMusicPlaysAMinuteOrMoreBeforeItRepeats) {
    for (std::string_view name : Music()) {
        SCOPED_TRACE(std::string(name));
        EXPECT_TRUE(IsLoopClip(name));
        float seconds = static_cast<float>(ClipSampleCount(name, kRate)) / kRate;
        EXPECT_GE(seconds, 60.f);
        EXPECT_LE(seconds, 120.f);
    }
}

TEST(ClipSynth, MusicDoesNotRepeatItselfWithinTheLoop) {
    // Cut each piece into 4-second blocks: no block may be (nearly) a copy of another, as a
    // short loop pasted end to end would be.
    for (std::string_view name : Music()) {
        SCOPED_TRACE(std::string(name));
        const auto& s = Clip(name);
        const size_t block = 4 * kRate, blocks = s.size() / block;
        float worst = 0;
        for (size_t a = 0; a < blocks; ++a)
            for (size_t b = a + 1; b < blocks; ++b) {
                double ab = 0, aa = 0, bb = 0;
                for (size_t i = 0; i < block; ++i) {
                    double x = s[a * block + i], y = s[b * block + i];
                    ab += x * y, aa += x * x, bb += y * y;
                }
                worst = std::max(worst, static_cast<float>(ab / std::sqrt(aa * bb + 1e-12)));
            }
        EXPECT_LT(worst, 0.9f);
    }
}

TEST(ClipSynth, LoopClipsJoinWithoutAJump) {
    // Across the join the wave moves no more than it does anywhere near it (notes start on the
    // downbeat, so "near it" includes an attack or two); a note cut off at the end, or one
    // starting from nothing at the start, would jump by a good part of the peak.
    for (std::string_view name : {"background", "backgroundDrawGame", "Draw"}) {
        SCOPED_TRACE(std::string(name));
        const auto& s = Clip(name);
        const size_t near = std::min<size_t>(2000, s.size() / 2);
        float largestStep = 0;
        for (size_t i = 1; i < near; ++i)
            largestStep = std::max({largestStep, std::abs(s[i] - s[i - 1]),
                                    std::abs(s[s.size() - i] - s[s.size() - i - 1])});
        float seam = std::abs(s.front() - s.back());
        EXPECT_LE(seam, largestStep);
        EXPECT_LT(seam, 0.05f);
    }
}

TEST(ClipSynth, ClipsSoundDifferentAndTheSameEachTime) {
    const auto names = ClipNames();
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(Clip(names[i]), SynthesizeClip(names[i], kRate)) << names[i];
        for (size_t j = i + 1; j < names.size(); ++j)
            EXPECT_NE(Clip(names[i]), Clip(names[j])) << names[i] << " vs " << names[j];
    }
}

TEST(ClipSynth, MusicStopsEarlyWhenAskedTo) {
    std::atomic<bool> stop{true};
    EXPECT_TRUE(SynthesizeClip("background", kRate, &stop).empty());
}

TEST(ClipSynth, EffectsAreBalancedAndSitAboveTheMusic) {
    // Short-term loudness at the game's volumes: every effect within 6 dB of the middle one.
    std::vector<float> loudness;
    for (std::string_view name : Effects())
        loudness.push_back(synth::LoudestRms(Clip(name), kRate) * GameVolume(name));
    std::vector<float> sorted = loudness;
    std::sort(sorted.begin(), sorted.end());
    const float middle = sorted[sorted.size() / 2];
    for (size_t i = 0; i < loudness.size(); ++i) {
        SCOPED_TRACE(std::string(Effects()[i]));
        EXPECT_GE(loudness[i], middle / 2);
        EXPECT_LE(loudness[i], middle * 2);
    }
    // The music, on the whole, stays under the effects, so they are heard over it.
    for (std::string_view name : Music()) EXPECT_LT(Rms(Clip(name)), 0.7f * middle) << name;
}

TEST(ClipSynth, MusicWithAClearAndAMergeStaysBelowFullScale) {
    // A run clears (pencils reach the score bar) while tiles merge, over the music: even with
    // every peak falling on the same sample the sum stays below 1.
    for (std::string_view name : Music()) {
        float sum = Peak(Clip(name)) + Peak(Clip("Finish")) * GameVolume("Finish") +
                    Peak(Clip("KetHop")) * GameVolume("KetHop");
        EXPECT_LT(sum, 1.f) << name;
    }
}

}  // namespace
}  // namespace hexolo
