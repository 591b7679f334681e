/*
 * Checks who receives a pointer press: a widget, a scroll view around it, or the plain input
 * handlers. Every test starts with a button at the screen centre that counts clicks and a
 * TouchSurface registered as a plain handler, and most compare the two counts. Whoever takes the
 * press keeps it until release, wherever the pointer goes, except that a scroll view can take it
 * over from a button once the drag is long enough.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace hexolo::testing {
namespace {

// Counts what reaches the plain handlers (the game's full-screen touch surface).
struct TouchSurface : PointerHandler {
    int Downs = 0, Drags = 0, Ups = 0;
    void OnPointerDown(const PointerEvent&) override { ++Downs; }
    void OnPointerDrag(const PointerEvent&) override { ++Drags; }
    void OnPointerUp(const PointerEvent&) override { ++Ups; }
};

class PointerRoutingTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        world().GetInput().AddHandler(&surface);
        // The button covers x 440 to 640 and y 910 to 1010, which decides which of the points used
        // below are on it.
        image = ImageWidget("button", {0, 0}, {200, 100});
        button = image->Owner().AddComponent<Button>();
        button->OnClick.AddListener([this] { ++clicks; });
    }
    void TearDown() override {
        // The input was given the address of a member of this fixture, so the handler is removed
        // before the base tears down.
        world().GetInput().RemoveHandler(&surface);
        UiFixture::TearDown();
    }

    static constexpr Vec2 kCentre{540, 960};
    TouchSurface surface;
    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(PointerRoutingTest, ReleaseOverTheButtonClicks) {
    Press(kCentre);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(image->StateTint, button->PressedTint);
    // Still inside the button, so moving between press and release does not cost the click.
    DragTo({560, 970});
    Release({560, 970});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(image->StateTint, button->NormalTint);
    EXPECT_EQ(surface.Downs + surface.Ups, 0);  // the widget took the press
}

TEST_F(PointerRoutingTest, ReleaseOutsideTheButtonIsNoClick) {
    Press(kCentre);
    // The right edge is at 640, so the release is well outside. The press still belongs to the
    // button, which drops it without a click.
    DragTo({900, 960});
    Release({900, 960});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsPressed());
    // Nor does the surface hear about a press it never got.
    EXPECT_EQ(surface.Ups, 0);
}

TEST_F(PointerRoutingTest, PressOnNothingGoesToThePlainHandlers) {
    Press({100, 100});
    DragTo({540, 960});  // over the button now, but the press belongs to the surface
    Release({540, 960});
    EXPECT_EQ(surface.Downs, 1);
    EXPECT_EQ(surface.Drags, 1);
    EXPECT_EQ(surface.Ups, 1);
    EXPECT_EQ(clicks, 0);
    // And the router is back in place for the next press.
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(surface.Downs, 1);
}

// A disabled button still takes the press, so a tap on it does not fall through to the surface
// behind.
TEST_F(PointerRoutingTest, NonInteractableButtonSwallowsThePressWithoutClicking) {
    button->Interactable = false;
    Tap(kCentre);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(surface.Downs, 0);
    Step();
    EXPECT_EQ(image->StateTint, button->DisabledTint);
}

TEST_F(PointerRoutingTest, CanvasGroupsOverTheButton) {
    struct Case {
        const char* Name;
        float Alpha;
        bool Blocks;
        bool OverlayIsTarget;  // a full-screen image in the group
        int Clicks;
    };
    // The press is stopped only when the group blocks raycasts and the overlay is a raycast
    // target. Alpha plays no part: an invisible group blocks just as a visible one does.
    const Case cases[] = {
        {"blocking group takes the press", 1, true, true, 0},
        {"group not blocking lets it through", 1, false, true, 1},
        {"invisible group still blocks", 0, true, true, 0},
        {"invisible non-blocking group", 0, false, true, 1},
        {"overlay not a raycast target", 1, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        clicks = 0;
        Image* overlay = ImageWidget("overlay", {}, {});
        overlay->Rect()->Stretch();
        overlay->RaycastTarget = c.OverlayIsTarget;
        auto* group = overlay->Owner().AddComponent<CanvasGroup>();
        group->Alpha = c.Alpha;
        group->BlocksRaycasts = c.Blocks;
        Tap(kCentre);
        EXPECT_EQ(clicks, c.Clicks);
        // Holds for the blocked cases too: the overlay has no button, yet it uses up the press
        // instead of passing it to the surface.
        EXPECT_EQ(surface.Downs, 0);
        // The overlay must be gone before the next case, or the blocking one of the first case
        // would still lie over the button in the second.
        world().Destroy(&overlay->Owner());
        Step();
    }
}

// The group sits on the canvas, an ancestor of the button, and its flag takes effect at the next
// press in both directions.
TEST_F(PointerRoutingTest, NonInteractableGroupDisablesButtonsBelow) {
    auto* group = canvas->Owner().AddComponent<CanvasGroup>();
    group->Interactable = false;
    Tap(kCentre);
    EXPECT_EQ(clicks, 0);
    group->Interactable = true;
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
}

// The cover spans x 490 to 690 and the button 440 to 640, so x = 560 is on both and x = 460 on the
// button alone. Moving the cover to sibling index 0 reverses who is hit first at the same point.
TEST_F(PointerRoutingTest, LaterSiblingIsHitFirst) {
    Image* cover = ImageWidget("cover", {50, 0}, {200, 100});
    int coverClicks = 0;
    cover->Owner().AddComponent<Button>()->OnClick.AddListener([&] { ++coverClicks; });
    Tap({560, 960});  // where both overlap
    EXPECT_EQ(coverClicks, 1);
    EXPECT_EQ(clicks, 0);
    Tap({460, 960});  // the uncovered part of the first button
    EXPECT_EQ(clicks, 1);
    cover->Owner().SetSiblingIndex(0);  // now under the button
    Tap({560, 960});
    EXPECT_EQ(clicks, 2);
}

// The label is hit first, being a child drawn over the button, but has no handler of its own, so
// the press goes up to its parent.
TEST_F(PointerRoutingTest, LabelOnAButtonPassesThePressToIt) {
    ImageWidget("label", {0, 0}, {100, 50}, &button->Owner());
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
}

// Deactivation drops the press for good: the button is active again and under the pointer at
// release, and still gets no click.
TEST_F(PointerRoutingTest, ButtonDeactivatedMidPressGetsNoClick) {
    Press(kCentre);
    button->Owner().SetActive(false);
    DragTo(kCentre);
    button->Owner().SetActive(true);
    Release(kCentre);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(PointerRoutingTest, DragPastThresholdInsideAScrollViewHandsThePressOver) {
    RectTransform* view = Widget("scroll", {0, 0}, {600, 600});
    view->Owner().AddComponent<Image>();
    auto* scroll = view->Owner().AddComponent<ScrollRect>();
    RectTransform* content = Widget("content", {}, {600, 2000}, &view->Owner());
    // Anchored and pivoted at the top, the content starts level with the top of the view. At 2000
    // units in a view of 600 it has 1400 to travel, so the 100 units dragged below stay within
    // range.
    content->SetAnchors({0, 1}, {1, 1});
    content->Pivot = {0.5f, 1};
    content->SizeDelta = {0, 2000};
    content->SetAnchoredPosition({0, 0});
    scroll->Content = content;
    // Without inertia the content stays where the drag left it, so its position can be checked
    // exactly.
    scroll->Inertia = false;
    // Keeps the world position, so the button is still at the screen centre after the move.
    button->Owner().SetParent(&content->Owner(), true);
    Step();

    Press(kCentre);
    DragTo(kCentre + Vec2{0, 5});  // within the threshold: still the button's press
    EXPECT_TRUE(button->IsPressed());
    DragTo(kCentre + Vec2{0, 80});
    EXPECT_FALSE(button->IsPressed());
    EXPECT_TRUE(scroll->IsDragging());
    DragTo(kCentre + Vec2{0, 100});
    Release(kCentre);  // back over the button: still no click
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(scroll->IsDragging());
    // The scroll is counted from where the press began, not from where the threshold was passed,
    // and the release back at the centre does not undo it.
    EXPECT_NEAR(content->AnchoredPosition().y, 100, 0.01f);
}

// With the event system off the button is not considered, even though the tap is right on it.
TEST_F(PointerRoutingTest, DisabledEventSystemGivesEverythingToTheHandlers) {
    events->SetEnabled(false);
    Tap(kCentre);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(surface.Downs, 1);
}

}  // namespace
}  // namespace hexolo::testing
