/*
 * Checks how a RectTransform turns anchors, pivot, offset and size into a rectangle in screen
 * pixels, and how the canvas picks its scale. The LayoutTest cases run once per window in
 * kWindows; they work in reference units and multiply by the scale. The RectTransformTest cases
 * start in a 1080x1920 window at scale 1, where a unit is a pixel, the centre is (540, 960) and y
 * points up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/ui/UiFixture.h"

namespace hexolo::testing {
namespace {

// x and y are the lower-left corner. The tolerance is a hundredth of a pixel, to absorb rounding
// from the scale.
void ExpectRect(const UiRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.X, x, 0.01f);
    EXPECT_NEAR(r.Y, y, 0.01f);
    EXPECT_NEAR(r.Width, w, 0.01f);
    EXPECT_NEAR(r.Height, h, 0.01f);
}

struct Window {
    int Width, Height;
    float Scale;
};

// 1200x1600 is wider than the reference: the scale is the geometric mean of the width and height
// ratios, sqrt(1200/1080 * 1600/1920).
const Window kWindows[] = {{1080, 1920, 1}, {540, 960, 0.5f}, {1200, 1600, 0.962250f}};

class LayoutTest : public UiFixture, public ::testing::WithParamInterface<Window> {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The window changes after the base has set up the canvas, so the canvas has to follow the
        // new size.
        world().SetScreenSize(GetParam().Width, GetParam().Height);
    }
    float W() const { return static_cast<float>(GetParam().Width); }
    float H() const { return static_cast<float>(GetParam().Height); }
    float S() const { return GetParam().Scale; }
};

TEST_P(LayoutTest, CanvasCoversTheWindowAtItsScale) {
    EXPECT_NEAR(canvas->ScaleFactor(), S(), 1e-4f);
    ExpectRect(canvas->Rect()->ScreenRect(), 0, 0, W(), H());
    // The canvas size is in reference units, so it grows as the scale shrinks: 1200 pixels at
    // 0.96225 are about 1247 units.
    EXPECT_NEAR(canvas->Size().x, W() / S(), 0.01f);
}

class CanvasExpandTest : public UiFixture {};

TEST_F(CanvasExpandTest, FitsTheNarrowerSideSoTheWholeDesignShows) {
    struct Case {
        int Width, Height;
        float Scale;
    };
    // 20:9 fits its width (the canvas grows taller), 4:3 its height (it grows wider).
    const Case cases[] = {{1080, 1920, 1}, {432, 960, 0.4f}, {720, 960, 0.5f}, {540, 960, 0.5f}};
    // Expand takes the smaller of the two ratios. For 432x960 these are 0.4 and 0.5, so the scale
    // is 0.4 and the canvas 1080x2400; for 720x960 the height decides with 0.5, giving 1440x1920.
    canvas->Expand = true;
    for (const Case& c : cases) {
        world().SetScreenSize(c.Width, c.Height);
        EXPECT_NEAR(canvas->ScaleFactor(), c.Scale, 1e-5f) << c.Width << "x" << c.Height;
        // The fitted side comes out at the reference size itself, so a little slack keeps rounding
        // from failing the check.
        EXPECT_GE(canvas->Size().x + 0.01f, 1080.f);
        EXPECT_GE(canvas->Size().y + 0.01f, 1920.f);
    }
}

// The size is the anchor span times the canvas plus SizeDelta, and the pivot point lies between
// the anchors, moved by the position. For "wide bar" at 1080x1920 the width is 1080 - 40 = 1040
// and the pivot is at (540, 990), so the rectangle starts at (540 - 520, 990) = (20, 990) and is
// 100 high.
TEST_P(LayoutTest, AnchorsAndPivotPlaceWidgets) {
    struct Case {
        const char* Name;
        Vec2 AnchorMin, AnchorMax, Pivot, Pos, SizeDelta;
    };
    const Case cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
        {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
        {"bottom-left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}},
        {"top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100}},
        {"wide bar", {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 30}, {-40, 100}},
    };
    float cw = W() / S(), ch = H() / S();  // canvas size in reference units
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        RectTransform* rt = Widget(c.Name, {}, {});
        rt->SetAnchors(c.AnchorMin, c.AnchorMax);
        rt->Pivot = c.Pivot;
        rt->SizeDelta = c.SizeDelta;
        // The position is set last, when the anchors and pivot it is measured against are final.
        rt->SetAnchoredPosition(c.Pos);
        // Expected, worked out in reference units from the canvas's bottom-left corner.
        float w = cw * (c.AnchorMax.x - c.AnchorMin.x) + c.SizeDelta.x;
        float h = ch * (c.AnchorMax.y - c.AnchorMin.y) + c.SizeDelta.y;
        float px = cw * Lerp(c.AnchorMin.x, c.AnchorMax.x, c.Pivot.x) + c.Pos.x;
        float py = ch * Lerp(c.AnchorMin.y, c.AnchorMax.y, c.Pivot.y) + c.Pos.y;
        ExpectRect(rt->ScreenRect(), (px - c.Pivot.x * w) * S(), (py - c.Pivot.y * h) * S(),
                   w * S(), h * S());
    }
    // Spot checks in pixels, independent of the formula above.
    ExpectRect(world().Find("stretch")->GetComponent<RectTransform>()->ScreenRect(), 0, 0, W(),
               H());
    // An inset of 10 plus a size of 100 puts the lower-left corner 110 units from the right and
    // top edges.
    ExpectRect(world().Find("top-right")->GetComponent<RectTransform>()->ScreenRect(),
               W() - 110 * S(), H() - 110 * S(), 100 * S(), 100 * S());
}

// When the anchors are stretched, SizeDelta is added to the parent's size: 400 - 40 leaves 360,
// shared evenly about the centred pivot.
TEST_P(LayoutTest, StretchedChildKeepsItsPaddingInsideAParent) {
    RectTransform* parent = Widget("parent", {0, 0}, {400, 400});
    RectTransform* child = Widget("child", {}, {}, &parent->Owner());
    child->Stretch();
    child->SizeDelta = {-40, -40};  // 20 units of padding on each side
    UiRect p = parent->ScreenRect();
    ExpectRect(child->ScreenRect(), p.X + 20 * S(), p.Y + 20 * S(), 360 * S(), 360 * S());
}

// Names each run after its window, as in "1080x1920". The names must differ from one another and
// hold only characters that googletest accepts.
INSTANTIATE_TEST_SUITE_P(Windows, LayoutTest, ::testing::ValuesIn(kWindows), [](const auto& info) {
    return std::to_string(info.param.Width) + "x" + std::to_string(info.param.Height);
});

using RectTransformTest = UiFixture;

// At full size the left edge is 1080 - 20 - 100 = 960. At half scale the inset is 10 pixels and
// the width 50, so it is 540 - 10 - 50 = 480, while the anchored position stays in reference
// units.
TEST_F(RectTransformTest, WindowResizeKeepsAnchoredLayout) {
    RectTransform* rt = Widget("corner", {}, {100, 100});
    rt->SetAnchors({1, 0}, {1, 0});
    rt->Pivot = {1, 0};
    rt->SetAnchoredPosition({-20, 20});
    ExpectRect(rt->ScreenRect(), 960, 20, 100, 100);
    world().SetScreenSize(540, 960);
    ExpectRect(rt->ScreenRect(), 480, 10, 50, 50);
    EXPECT_EQ(rt->AnchoredPosition(), Vec2(-20, 20));
}

TEST_F(RectTransformTest, MovingTheObjectMovesTheAnchoredPosition) {
    RectTransform* rt = Widget("w", {100, 0}, {50, 50});
    Vec3 local = rt->Owner().LocalPosition();
    rt->Owner().SetLocalPosition(local + Vec3{0, 30, 0});  // as a tween would
    EXPECT_EQ(rt->AnchoredPosition(), Vec2(100, 30));
    world().SetScreenSize(540, 960);
    // The lower-left corner is the offset (100, 30) less half the size of 50, so (75, 5) units
    // from the centre. The centre is now (270, 480) and a unit half a pixel.
    ExpectRect(rt->ScreenRect(), 270 + 75 * 0.5f, 480 + 5 * 0.5f, 25, 25);
}

TEST_F(RectTransformTest, WorldPositionIsThePivotInPixels) {
    RectTransform* rt = Widget("w", {100, -200}, {50, 50});
    // The pivot is at the centre plus the offset: 540 + 100 and 960 - 200.
    EXPECT_TRUE(NearlyEqual(rt->Owner().Position(), {640, 760, 0}, 1e-3f));
    rt->Owner().SetPosition({100, 100, 0});
    EXPECT_TRUE(NearlyEqual(rt->ScreenPivot().x, 100) && NearlyEqual(rt->ScreenPivot().y, 100));
}

// The panel's centre is at (540, 460). Keeping the world position leaves a at y = 960, so its
// offset becomes 960 - 460 = 500; keeping the layout leaves b's offset at (100, 0) and moves it on
// screen to y = 460.
TEST_F(RectTransformTest, ReparentingKeepsWorldOrLayoutAsAsked) {
    RectTransform* panel = Widget("panel", {0, -500}, {400, 400});
    RectTransform* a = Widget("a", {100, 0}, {50, 50});
    RectTransform* b = Widget("b", {100, 0}, {50, 50});
    a->Owner().SetParent(&panel->Owner(), true);
    EXPECT_NEAR(a->ScreenPivot().x, 640, 1e-3f);
    EXPECT_NEAR(a->ScreenPivot().y, 960, 1e-3f);
    EXPECT_NEAR(a->AnchoredPosition().y, 500, 1e-3f);
    b->Owner().SetParent(&panel->Owner(), false);
    EXPECT_EQ(b->AnchoredPosition(), Vec2(100, 0));
    EXPECT_NEAR(b->ScreenPivot().y, 460, 1e-3f);
}

TEST_F(RectTransformTest, LocalScaleGrowsAboutThePivot) {
    RectTransform* rt = Widget("w", {0, 0}, {100, 50});
    rt->Pivot = {0, 0};
    rt->SetAnchoredPosition({0, 0});
    rt->Owner().SetLocalScale({2, 2, 1});
    // The pivot is the lower-left corner, so that corner stays at the centre and the growth goes
    // right and up.
    ExpectRect(rt->ScreenRect(), 540, 960, 200, 100);
}

TEST_F(RectTransformTest, RotationTurnsTheRectangleAndItsHitArea) {
    RectTransform* rt = Widget("w", {0, 0}, {200, 20});
    rt->Owner().SetLocalEulerAngles({0, 0, 90});
    // Turned by 90 degrees, the 200x20 bar covers x 530 to 550 and y 860 to 1060.
    ExpectRect(rt->ScreenRect(), 530, 860, 20, 200);
    EXPECT_TRUE(rt->ContainsScreenPoint({540, 1050}));
    EXPECT_FALSE(rt->ContainsScreenPoint({630, 960}));  // inside the unrotated bar only
}

// The point tested is the pivot itself, which a rectangle shrunk to nothing might still claim. A
// zero scale also has no inverse with which to map a screen point back.
TEST_F(RectTransformTest, ZeroScaleCoversNothing) {
    RectTransform* rt = Widget("w", {0, 0}, {200, 200});
    rt->Owner().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(rt->ContainsScreenPoint({540, 960}));
}

}  // namespace
}  // namespace hexolo::testing
