/*
 * Tests small visual components by building each on a bare object and stepping the world's clock.
 * The timed effects are read at moments chosen just past or halfway through their phases, while
 * the pressed label is driven by invoking the button's event directly. Where a component picks a
 * random or approximate time, the checks use bounds instead of exact values.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "meta/EffectResult.h"
#include "meta/EffectStar.h"
#include "meta/FlashButton.h"
#include "meta/MyButton.h"
#include "tests/support/WorldFixture.h"

namespace hexolo::testing {
namespace {

using WidgetsTest = WorldFixture;

TEST_F(WidgetsTest, FlashButtonSweepsThenWaitsAboutTimeWait) {
    Object* button = world().CreateObject("Button");
    Object* glint = world().CreateObject("Flash", button);
    auto* flash = button->AddComponent<FlashButton>();
    flash->Flash = glint;
    flash->StartPos = {-100, 0, 0};
    flash->EndPos = {100, 0, 0};
    flash->TimeEnd = 0.5f;
    flash->TimeWait = 2;
    Step();  // Start
    StepSeconds(0.25f);
    // Half of the 0.5 s sweep from -100 to 100 ends near 0. The margin of 10 covers a frame or so,
    // as one frame at 60 per second moves the glint about 6.7.
    EXPECT_NEAR(glint->LocalPosition().x, 0, 10);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(glint->LocalPosition().x, -100) << "back at the start";
    EXPECT_GE(flash->wait, 1.3f);
    EXPECT_LE(flash->wait, 2.5f);
    // Shorter than the 1.3 s lower bound just checked, so no second sweep can have begun.
    StepSeconds(1.2f);
    EXPECT_FLOAT_EQ(glint->LocalPosition().x, -100) << "still waiting";
}

TEST_F(WidgetsTest, MyButtonLabelSinksWhilePressed) {
    Object* object = world().CreateObject("Button");
    auto* button = object->AddComponent<Button>();
    Object* label = world().CreateObject("Label", object);
    auto* sink = object->AddComponent<MyButton>();
    sink->Text = label;
    sink->PosPressed = {0, -8, 0};
    Step();
    button->OnPressedChanged.Invoke(true);
    EXPECT_FLOAT_EQ(label->LocalPosition().y, -8);
    button->OnPressedChanged.Invoke(false);
    EXPECT_FLOAT_EQ(label->LocalPosition().y, 0);
}

TEST_F(WidgetsTest, EffectResultFadesInThenBlinksAndClearsWhenDisabled) {
    Object* object = world().CreateObject("Twinkle");
    auto* image = object->AddComponent<Image>();
    object->AddComponent<EffectResult>();
    Step();
    EXPECT_FLOAT_EQ(image->Tint.a, 0);
    // The longest fade-in of 1.3 s plus a small margin.
    StepSeconds(1.35f);
    EXPECT_FLOAT_EQ(image->Tint.a, 1) << "in after at most 1 s + 0.3 s";
    float lowest = 1;
    // 240 frames are 4 s at 60 per second, longer than the 3.3 s within which a blink is due. The
    // lowest value is kept because the moment of the blink is not fixed.
    for (int i = 0; i < 240; ++i) {
        Step();
        lowest = std::min(lowest, image->Tint.a);
    }
    EXPECT_LT(lowest, 0.1f) << "it blinks within 3.3 s";
    object->SetActive(false);
    // No step lies between, so the image must be cleared by the disabling itself.
    EXPECT_FLOAT_EQ(image->Tint.a, 0);
}

TEST_F(WidgetsTest, EffectStarFadesInOverAFifthOfASecond) {
    Object* object = world().CreateObject("Star");
    auto* image = object->AddComponent<Image>();
    // Switched off before the component is added, to show that FadeIn() activates the object on
    // its own.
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
