#include "engine/sdl/ClipSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace hexolo {
namespace {

constexpr int kRate = 22050;

TEST(ClipSynth, KnowsEverySoundTheGamePlays) {
    for (const char* name : {"background", "backgroundDrawGame", "Win", "Lose", "Click",
                             "ClickPlay", "ObjectSpawn", "Nhac", "Dat", "KetHop", "Finish", "Draw",
                             "DrawFinish", "DrawComplete", "WoodBreak", "IceBreak", "Hammer"})
        EXPECT_NE(std::find(ClipNames().begin(), ClipNames().end(), name), ClipNames().end())
            << name;
    EXPECT_TRUE(SynthesizeClip("NoSuchClip", kRate).empty());
    EXPECT_TRUE(SynthesizeClip("Click", 0).empty());
}

TEST(ClipSynth, ClipsAreAudibleInRangeAndOfSensibleLength) {
    for (std::string_view name : ClipNames()) {
        SCOPED_TRACE(std::string(name));
        auto s = SynthesizeClip(name, kRate);
        float seconds = static_cast<float>(s.size()) / kRate;
        if (IsLoopClip(name))
            EXPECT_GE(seconds, 0.9f);
        else
            EXPECT_LE(seconds, 1.5f);
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.2f);
        EXPECT_LE(peak, 1.f);
        // Starts and ends near silence, so neither a one-shot nor a loop clicks.
        EXPECT_LT(std::abs(s.front()), 0.05f);
        EXPECT_LT(std::abs(s.back()), 0.05f);
    }
}

TEST(ClipSynth, ClipsSoundDifferentAndTheSameEachTime) {
    const auto& names = ClipNames();
    for (size_t i = 0; i < names.size(); ++i) {
        auto a = SynthesizeClip(names[i], kRate);
        EXPECT_EQ(a, SynthesizeClip(names[i], kRate));
        for (size_t j = i + 1; j < names.size(); ++j)
            EXPECT_NE(a, SynthesizeClip(names[j], kRate)) << names[i] << " vs " << names[j];
    }
}

}  // namespace
}  // namespace hexolo
