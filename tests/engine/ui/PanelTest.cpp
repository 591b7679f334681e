/*
 * Checks how a Panel shows and hides: the fade of its alpha, the full-screen blocker Che that is
 * active while it hides, the action passed to Hide, and the hooks at the end. Show and Hide are
 * called through Caller, from inside a frame's Update, so frame counts and fade times start from a
 * known point.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Panel.h"
#include "tests/engine/ui/UiFixture.h"

namespace hexolo::testing {
namespace {

// A screen that records its hooks.
struct Popup : Panel {
    // These count finished transitions: they go up when the panel calls its hooks, not when Show
    // or Hide is called.
    int Shown = 0, Hidden = 0;
    void DoneShow() override {
        Panel::DoneShow();
        ++Shown;
    }
    void DoneHide() override {
        Panel::DoneHide();
        ++Hidden;
    }
};

// Calls a function from inside a frame's Update, as game code does.
struct Caller : Component {
    std::function<void()> Fn;
    void Update(float) override {
        // Fn is cleared before the call, so it runs once, and a function that sets Fn again keeps
        // the new one for a later frame.
        if (auto fn = std::exchange(Fn, nullptr)) fn();
    }
};

class PanelTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        RectTransform* rt = Widget("popup", {0, 0}, {}, nullptr);
        rt->Stretch();
        popup = rt->Owner().AddComponent<Popup>();
        che = ImageWidget("Che", {}, {});
        che->Rect()->Stretch();
        // The blocker starts inactive; the panel itself turns it on for a hide and off afterwards.
        che->Owner().SetActive(false);
        popup->Che = &che->Owner();
        caller = world().CreateObject("caller")->AddComponent<Caller>();
    }
    // Runs fn during the next frame.
    void InFrame(std::function<void()> fn) {
        caller->Fn = std::move(fn);
        Step();
    }
    float Alpha() { return popup->Group().Alpha; }

    Popup* popup = nullptr;
    Image* che = nullptr;
    Caller* caller = nullptr;
};

// With an action there is no fade. In frame N alpha drops to 0 and the blocker comes on; in frame
// N+1 the action runs, and only then are the popup and the blocker deactivated.
TEST_F(PanelTest, HideWithActionRunsItOneFrameAfterAlphaZero) {
    int ran = 0;
    uint64_t ranFrame = 0, hideFrame = 0;
    InFrame([&] {
        hideFrame = world().FrameCount();
        popup->Hide([&] {
            ++ran;
            ranFrame = world().FrameCount();
            EXPECT_TRUE(popup->Owner().ActiveSelf());  // deactivated after the action
        });
        EXPECT_EQ(Alpha(), 0);
        EXPECT_TRUE(che->Owner().ActiveSelf());
    });
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(popup->Owner().ActiveSelf());
    Step();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(ranFrame, hideFrame + 1);
    EXPECT_FALSE(popup->Owner().ActiveSelf());
    EXPECT_FALSE(che->Owner().ActiveSelf());
    EXPECT_EQ(popup->Hidden, 1);
    // Further frames must not run the action again.
    Step(5);
    EXPECT_EQ(ran, 1);
}

// The default fade lasts about 0.2 seconds: alpha is near 0.5 after 0.1 and exactly 0 after 0.21.
// The tolerance allows for time moving in whole frames.
TEST_F(PanelTest, HideWithoutActionFadesFirst) {
    InFrame([&] { popup->Hide(); });
    StepSeconds(0.1f);
    EXPECT_NEAR(Alpha(), 0.5f, 0.02f);
    EXPECT_TRUE(popup->Owner().ActiveSelf());
    EXPECT_TRUE(che->Owner().ActiveSelf());
    StepSeconds(0.11f);
    EXPECT_EQ(Alpha(), 0);
    EXPECT_FALSE(popup->Owner().ActiveSelf());
    EXPECT_FALSE(che->Owner().ActiveSelf());
    EXPECT_EQ(popup->Hidden, 1);
}

// The fade starts from the present alpha and spreads what is left over the whole duration: 0.5 to
// 1 in 0.3 seconds gives 0.75 at 0.15. A fixed speed of 1 / 0.3 would already be at 1 by then.
TEST_F(PanelTest, ShowFromHalfFadedReachesOneAfterTheDuration) {
    popup->Owner().SetActive(false);
    popup->Group().Alpha = 0.5f;
    popup->TimeShowPopup = 0.3f;
    InFrame([&] { popup->Show(); });
    EXPECT_TRUE(popup->Owner().ActiveSelf());
    EXPECT_EQ(Alpha(), 0.5f);
    StepSeconds(0.15f);
    EXPECT_NEAR(Alpha(), 0.75f, 0.02f);
    EXPECT_EQ(popup->Shown, 0);
    StepSeconds(0.16f);
    EXPECT_EQ(Alpha(), 1);
    EXPECT_EQ(popup->Shown, 1);
}

TEST_F(PanelTest, ShowDuringAHideCancelsIt) {
    int ran = 0;
    InFrame([&] { popup->Hide([&] { ++ran; }); });
    // This is the frame in which the action would have run, so Show must drop the pending action
    // as well as bring alpha back and turn the blocker off.
    InFrame([&] { popup->Show(); });
    StepSeconds(0.5f);
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(popup->Owner().ActiveSelf());
    EXPECT_EQ(Alpha(), 1);
    EXPECT_FALSE(che->Owner().ActiveSelf());
}

// The popup is normally deactivated after the action, so a Show from within the action has to call
// that off.
TEST_F(PanelTest, ActionMayShowThePanelAgain) {
    InFrame([&] { popup->Hide([&] { popup->Show(); }); });
    Step();
    EXPECT_TRUE(popup->Owner().ActiveSelf());
    StepSeconds(0.3f);
    EXPECT_EQ(Alpha(), 1);
}

TEST_F(PanelTest, BlockerSwallowsPressesWhileHiding) {
    Image* img = ImageWidget("under", {0, 0}, {200, 200});
    // As the first sibling the button lies below everything else, and the popup lets presses
    // through, so only the blocker can stop the first tap. The second tap comes after the fade,
    // when the blocker is off.
    img->Owner().SetSiblingIndex(0);
    int clicks = 0;
    img->Owner().AddComponent<Button>()->OnClick.AddListener([&] { ++clicks; });
    popup->Group().BlocksRaycasts = false;  // the popup itself lets presses through
    InFrame([&] { popup->Hide(); });
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    StepSeconds(0.3f);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace hexolo::testing
