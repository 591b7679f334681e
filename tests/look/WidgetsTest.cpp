#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "look/FlashButton.h"
#include "look/MyButton.h"
#include "look/NoticeIcon.h"
#include "look/Palette.h"
#include "look/Widgets.h"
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

// Between sweeps the glint waits outside its button, where the button's mask hides it; it
// crosses the whole button during a sweep.
TEST_F(LookWidgetsTest, AGlintIsHiddenBetweenSweepsAndCrossesTheButtonInOne) {
    Object* canvas = &Canvas::Create(world())->Owner();
    Button* button = Widgets::AddButton(world(), "Play", canvas, Look::kCentre, {560, 140}, {},
                                        "PLAY", Look::kPlay, [] {});
    Widgets::AddGlint(world(), button, 560);
    auto* flash = button->Owner().GetComponent<FlashButton>();
    ASSERT_NE(flash, nullptr);
    const RectTransform* mask = flash->Flash->Parent()->GetComponent<RectTransform>();
    const RectTransform* glint = flash->Flash->GetComponent<RectTransform>();
    auto overlap = [&] {
        canvas->GetComponent<Canvas>()->UpdateLayout();
        const UiRect a = mask->ScreenRect(), b = glint->ScreenRect();
        return std::max(0.f, std::min(a.XMax(), b.XMax()) - std::max(a.X, b.X));
    };
    Step();
    EXPECT_EQ(overlap(), 0.f) << "waiting before the first sweep";
    StepSeconds(flash->wait + flash->TimeEnd / 2);
    EXPECT_GT(overlap(), 0.f) << "half way";
    StepSeconds(flash->TimeEnd / 2 + 0.1f);
    EXPECT_EQ(overlap(), 0.f) << "waiting again";
    EXPECT_EQ(button->Owner().FindChild("GlintMask"), flash->Flash->Parent());
}

// A popup over a button stills its glint and its badge (nobody sees them under the dimmer, and
// every moving frame costs a redraw); they move again once it goes. What lies under them does
// not count.
TEST_F(LookWidgetsTest, GlintAndBadgeRestWhileAPopupCoversThem) {
    world().CreateObject("EventSystem")->AddComponent<UiEventSystem>();
    Object* canvas = &Canvas::Create(world())->Owner();
    // A backdrop that takes presses, drawn under the button (a sibling, not its parent).
    Widgets::AddImage(Widgets::Full(world(), "Backdrop", canvas), Look::kPanel);
    Button* button = Widgets::AddButton(world(), "Play", canvas, Look::kCentre, {560, 140}, {},
                                        "PLAY", Look::kPlay, [] {});
    Widgets::AddGlint(world(), button, 560);
    // On the button's corner, its centre over the backdrop.
    NoticeIcon* badge = Widgets::Badge(world(), &button->Owner(), {290, 80});
    badge->Show();
    auto* cover = Canvas::Create(world());
    cover->SortOrder = 10;
    Image* dim = Widgets::Dim(world(), &cover->Owner(), 0.6f);
    auto* flash = button->Owner().GetComponent<FlashButton>();
    const Vec3 rest = flash->Flash->LocalPosition();
    // Watches ten seconds, a frame at a time.
    auto moved = [&] {
        bool glint = false, pulse = false;
        for (int i = 0; i < 600; ++i) {
            Step();
            glint = glint || !(flash->Flash->LocalPosition() == rest);
            pulse = pulse || badge->Owner().LocalScale().x > 1.001f;
        }
        return std::pair{glint, pulse};
    };
    EXPECT_EQ(moved(), std::pair(false, false)) << "covered";
    dim->Owner().SetActive(false);
    EXPECT_EQ(moved(), std::pair(true, true)) << "uncovered";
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
