#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "look/FlashButton.h"
#include "look/MyButton.h"
#include "tests/support/WorldFixture.h"

namespace hexolo::testing {
namespace {

using LookWidgetsTest = WorldFixture;

TEST_F(LookWidgetsTest, FlashButtonSweepsThenWaitsAboutTimeWait) {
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
    EXPECT_NEAR(glint->LocalPosition().x, 0, 10);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(glint->LocalPosition().x, -100) << "back at the start";
    EXPECT_GE(flash->wait, 1.3f);
    EXPECT_LE(flash->wait, 2.5f);
    StepSeconds(1.2f);
    EXPECT_FLOAT_EQ(glint->LocalPosition().x, -100) << "still waiting";
}

TEST_F(LookWidgetsTest, MyButtonLabelSinksWhilePressed) {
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

}  // namespace
}  // namespace hexolo::testing
