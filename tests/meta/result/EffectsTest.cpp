/*
 * Runs two result effects against an image and reads the alpha of its tint as simulated time
 * passes. One effect starts at 0, reaches 1, then blinks until its object is disabled; the other
 * is started by an explicit call.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "meta/result/EffectResult.h"
#include "meta/result/EffectStar.h"
#include "tests/support/WorldFixture.h"

namespace hexolo::testing {
namespace {

using ResultEffectsTest = WorldFixture;

TEST_F(ResultEffectsTest, EffectResultFadesInThenBlinksAndClearsWhenDisabled) {
    Object* object = world().CreateObject("Twinkle");
    auto* image = object->AddComponent<Image>();
    object->AddComponent<EffectResult>();
    Step();
    EXPECT_FLOAT_EQ(image->Tint.a, 0);
    StepSeconds(1.35f);
    EXPECT_FLOAT_EQ(image->Tint.a, 1) << "in after at most 1 s + 0.3 s";
    float lowest = 1;
    // One sample could miss the dip, so the minimum over 240 steps is kept.
    for (int i = 0; i < 240; ++i) {
        Step();
        lowest = std::min(lowest, image->Tint.a);
    }
    EXPECT_LT(lowest, 0.1f) << "it blinks within 3.3 s";
    object->SetActive(false);
    EXPECT_FLOAT_EQ(image->Tint.a, 0);
}

TEST_F(ResultEffectsTest, EffectStarFadesInOverAFifthOfASecond) {
    Object* object = world().CreateObject("Star");
    auto* image = object->AddComponent<Image>();
    // Disabled before the effect is added, so the check below proves that FadeIn itself switches
    // the object on.
    object->SetActive(false);
    auto* star = object->AddComponent<EffectStar>();
    star->FadeIn();
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_FLOAT_EQ(image->Tint.a, 0);
    StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(image->Tint.a, 1);
}

}  // namespace
}  // namespace hexolo::testing
