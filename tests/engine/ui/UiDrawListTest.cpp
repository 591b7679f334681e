/*
 * Checks the flat list of draw items collected from the canvases: its order, colours, rectangles,
 * texture coordinates, clipping and text runs. Most tests build a few widgets, collect the list
 * directly without stepping a frame, and compare it with pixel values worked out by hand. On the
 * fixture's screen one canvas unit is one pixel and the centre is (540, 960); tests that halve the
 * screen to 540x960 check the canvas scale as well. The radial fill geometry is also tested on its
 * own, without a world.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "tests/engine/ui/UiFixture.h"

namespace hexolo::testing {
namespace {

void ExpectRect(const UiRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.X, x, 0.01f);
    EXPECT_NEAR(r.Y, y, 0.01f);
    EXPECT_NEAR(r.Width, w, 0.01f);
    EXPECT_NEAR(r.Height, h, 0.01f);
}

void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

using UiDrawListTest = UiFixture;

TEST_F(UiDrawListTest, DrawsInSceneOrderWithGroupAlpha) {
    Image* back = ImageWidget("back", {0, 0}, {400, 400});
    back->Sprite = "rounded";
    back->Tint = Color(1, 0, 0, 1);
    Image* front = ImageWidget("front", {0, 0}, {100, 100}, &back->Owner());
    // The group sits on the parent, so its alpha must reach both the parent's own image and the
    // child made before the group was added.
    back->Owner().AddComponent<CanvasGroup>()->Alpha = 0.5f;
    ImageWidget("hidden", {0, 0}, {10, 10})->Owner().SetActive(false);
    ImageWidget("clear", {0, 0}, {10, 10})->Tint = Color::Clear();
    ImageWidget("last", {0, 0}, {10, 10});

    auto items = CollectUiDrawItems(world());
    // Five images were made; the inactive one and the fully transparent one give no item.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].Source, &back->Owner());
    EXPECT_EQ(items[0].Sprite, "rounded");
    EXPECT_EQ(items[0].Tint, Color(1, 0, 0, 0.5f));
    // Centred on (540, 960) with half size 200, so the lower-left corner is (340, 760).
    ExpectRect(items[0].Rect, 340, 760, 400, 400);
    EXPECT_EQ(items[1].Source, &front->Owner());
    EXPECT_FLOAT_EQ(items[1].Tint.a, 0.5f);
    EXPECT_EQ(items[2].Source->Name, "last");
}

TEST_F(UiDrawListTest, CanvasesDrawBySortOrder) {
    Canvas* top = Canvas::Create(world(), "Top");
    top->SortOrder = -1;  // below the fixture's canvas despite coming later
    ImageWidget("a", {0, 0}, {10, 10});
    RectTransform::Create(world(), "b", &top->Owner())->Owner().AddComponent<Image>();
    auto items = CollectUiDrawItems(world());
    // Items are listed back to front, so the canvas with the lower sort order comes first.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Source->Name, "b");
    EXPECT_EQ(items[1].Source->Name, "a");
}

TEST_F(UiDrawListTest, LinearFillsCutTheRectAndItsUvs) {
    struct Case {
        FillMethod Method;
        FillOrigin Origin;
        float Amount;
        UiRect Rect;
        Vec2 UvMin, UvMax;
    };
    // A 200x100 widget at the screen centre: x 440..640, y 910..1010.
    const Case cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, 0.5f, {440, 910, 100, 100}, {0, 0}, {0.5f, 1}},
        {FillMethod::Horizontal, FillOrigin::Right, 0.25f, {590, 910, 50, 100}, {0.75f, 0}, {1, 1}},
        {FillMethod::Vertical, FillOrigin::Bottom, 0.3f, {440, 910, 200, 30}, {0, 0}, {1, 0.3f}},
        {FillMethod::Vertical, FillOrigin::Top, 0.5f, {440, 960, 200, 50}, {0, 0.5f}, {1, 1}},
        {FillMethod::Horizontal, FillOrigin::Left, 1.5f, {440, 910, 200, 100}, {0, 0}, {1, 1}},
    };
    Image* bar = ImageWidget("bar", {0, 0}, {200, 100});
    // One image serves for every case, so each sets all three fill fields and inherits nothing
    // from the last.
    for (const Case& c : cases) {
        bar->Fill = c.Method;
        bar->Origin = c.Origin;
        bar->FillAmount = c.Amount;
        auto items = CollectUiDrawItems(world());
        ASSERT_EQ(items.size(), 1u);
        ExpectRect(items[0].Rect, c.Rect.X, c.Rect.Y, c.Rect.Width, c.Rect.Height);
        ExpectNear(items[0].UvMin, c.UvMin);
        ExpectNear(items[0].UvMax, c.UvMax);
        EXPECT_TRUE(items[0].Fan.empty());
    }
    // An empty fill gives no item at all, not an item of zero width.
    bar->FillAmount = 0;
    EXPECT_TRUE(CollectUiDrawItems(world()).empty());
}

// Area of a triangle fan around its first point.
float FanArea(const std::vector<Vec2>& fan) {
    // A triangle needs the centre and two rim points, so the sum starts at the third point and a
    // shorter fan has area 0. The absolute value lets both windings count as positive.
    float area = 0;
    for (size_t i = 2; i < fan.size(); ++i)
        area += std::fabs(Cross(fan[i - 1] - fan[0], fan[i] - fan[0])) / 2;
    return area;
}

TEST(ComputeFill, RadialFanCoversTheFilledShare) {
    UiRect r{0, 0, 100, 100};
    // At multiples of an eighth the swept share of the square is the share of the turn.
    for (float amount : {0.125f, 0.25f, 0.5f, 0.625f, 0.875f, 1.f}) {
        for (bool clockwise : {true, false}) {
            SCOPED_TRACE(::testing::Message() << amount << (clockwise ? " cw" : " ccw"));
            auto g = ComputeFill(r, FillMethod::Radial360, FillOrigin::Bottom, amount, clockwise);
            // At an eighth the fan is the triangle (50, 50), (50, 0) and a bottom corner, with
            // area 50 * 50 / 2 = 1250, an eighth of 10000.
            EXPECT_NEAR(FanArea(g.FanLocal), 10000 * amount, 1);
            EXPECT_EQ(g.FanLocal.size(), g.FanUv.size());
            ExpectNear(g.FanLocal[0], {50, 50});
            ExpectNear(g.FanLocal[1], {50, 0});  // starts at the bottom edge
        }
    }
    // Between them the sweep is by angle: a tenth clockwise from the bottom ends 36 degrees on.
    auto tenth = ComputeFill(r, FillMethod::Radial360, FillOrigin::Bottom, 0.1f, true);
    // Taken from the centre so that atan2 gives the sweep's angle. The bottom is at -90 degrees
    // and 36 degrees clockwise from it is -126. That is short of the corner at 45 degrees, so the
    // end still lies on the bottom edge, at y = -50.
    Vec2 end = tenth.FanLocal.back() - Vec2{50, 50};
    EXPECT_NEAR(std::atan2(end.y, end.x) * 180 / 3.14159265f, -126, 1e-3f);
    EXPECT_NEAR(end.y, -50, 1e-3f);
    // A quarter clockwise from the bottom sweeps toward the left edge.
    auto quarter = ComputeFill(r, FillMethod::Radial360, FillOrigin::Bottom, 0.25f, true);
    // The points run centre, bottom middle, corner, left middle. Without the corner point the fan
    // would cut straight across and lose area.
    ExpectNear(quarter.FanLocal.back(), {0, 50});
    ExpectNear(quarter.FanLocal[2], {0, 0});  // through the bottom-left corner
    auto top = ComputeFill(r, FillMethod::Radial360, FillOrigin::Top, 0.5f, false);
    ExpectNear(top.FanLocal[1], {50, 100});
    // Half a turn from the top ends at the middle of the bottom edge.
    EXPECT_NEAR(top.FanLocal.back().y, 0, 1e-3f);
    EXPECT_NEAR(top.FanLocal[2].x, 0, 1e-3f);  // counter-clockwise from the top goes left
    EXPECT_TRUE(ComputeFill(r, FillMethod::Radial360, FillOrigin::Top, 0, true).FanLocal.empty());
}

TEST_F(UiDrawListTest, RadialFillGivesAFanInScreenSpace) {
    Image* ring = ImageWidget("ring", {0, 0}, {100, 100});
    ring->Fill = FillMethod::Radial360;
    ring->Origin = FillOrigin::Top;
    ring->FillAmount = 0.5f;
    // Half the reference size, so the 100-unit ring covers 50 px round (270, 480) and its half
    // fill has an area of 1250.
    world().SetScreenSize(540, 960);
    auto items = CollectUiDrawItems(world());
    ASSERT_EQ(items.size(), 1u);
    ASSERT_FALSE(items[0].Fan.empty());
    ExpectNear(items[0].Fan[0].Position, {270, 480});
    std::vector<Vec2> fan;
    for (auto& v : items[0].Fan) fan.push_back(v.Position);
    EXPECT_NEAR(FanArea(fan), 50 * 50 * 0.5f, 0.5f);
}

TEST_F(UiDrawListTest, RotatedWidgetGivesCornersAndRotation) {
    Image* img = ImageWidget("r", {0, 0}, {200, 100});
    img->Owner().SetLocalEulerAngles({0, 0, 90});
    auto items = CollectUiDrawItems(world());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NEAR(items[0].Rotation, 90, 1e-3f);
    ExpectRect(items[0].Rect, 440, 910, 200, 100);  // unrotated, about the same centre
    // The first corner is the lower left, at (-100, -50) from the centre before the turn. Turned
    // 90 degrees counter-clockwise it becomes (50, -100), which is (590, 860) on screen.
    ExpectNear(items[0].Corners[0], {590, 860});
}

TEST_F(UiDrawListTest, PreserveAspectFitsTheSpriteInside) {
    Image* icon = ImageWidget("icon", {0, 0}, {200, 100});
    icon->Sprite = "icon_heart";
    icon->PreserveAspect = true;
    UiDrawOptions o;
    o.SpriteAspect = [](std::string_view) { return 1.f; };
    auto items = CollectUiDrawItems(world(), o);
    // An aspect of 1 in a 200x100 box is limited by the height: 100x100, centred by moving x from
    // 440 to 490.
    ExpectRect(items.at(0).Rect, 490, 910, 100, 100);
}

TEST_F(UiDrawListTest, ScrollViewClipsItsContent) {
    RectTransform* view = Widget("view", {0, 0}, {300, 300});
    auto* scroll = view->Owner().AddComponent<ScrollRect>();
    Image* row = ImageWidget("row", {0, 0}, {300, 1000}, &view->Owner());
    scroll->Content = row->Rect();
    auto items = CollectUiDrawItems(world());
    // The view has no image of its own, so the row is the single item.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(items[0].Clipped);
    // The clip is the view's rectangle, however tall the row is.
    ExpectRect(items[0].Clip, 390, 810, 300, 300);
    scroll->ClipContent = false;
    EXPECT_FALSE(CollectUiDrawItems(world()).at(0).Clipped);
}

TEST_F(UiDrawListTest, ARectMaskClipsItsChildrenButNotItself) {
    Image* frame = ImageWidget("frame", {0, 0}, {200, 100});
    auto* mask = frame->Owner().AddComponent<RectMask>();
    ImageWidget("inside", {150, 0}, {100, 100}, &frame->Owner());
    auto items = CollectUiDrawItems(world());
    // The child spans x 640..740, just beyond the mask's right edge at 640, yet it is expected in
    // the list, marked as clipped, and not dropped.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FALSE(items[0].Clipped);
    EXPECT_TRUE(items[1].Clipped);
    ExpectRect(items[1].Clip, 440, 910, 200, 100);
    mask->SetEnabled(false);
    EXPECT_FALSE(CollectUiDrawItems(world()).at(1).Clipped);
}

TEST_F(UiDrawListTest, ClippedContentTakesNoPressOutsideTheMask) {
    RectTransform* view = Widget("view", {0, 0}, {300, 300});
    auto* scroll = view->Owner().AddComponent<ScrollRect>();
    Image* row = ImageWidget("row", {0, 0}, {300, 1000}, &view->Owner());
    scroll->Content = row->Rect();
    EXPECT_EQ(events->Raycast({540, 960}), row);
    // The row reaches up to y 1460 but the view ends at 1110, so this point hits the row's
    // rectangle and must still be refused.
    EXPECT_EQ(events->Raycast({540, 1300}), nullptr);  // on the row, outside the view
}

TEST_F(UiDrawListTest, TextRunsAreDrawnAtPixelSizeWithTheirColours) {
    RectTransform* rt = Widget("label", {0, 0}, {400, 200});
    auto* text = rt->Owner().AddComponent<Text>(
        "<size=40>Level 3</size>\nGOAL <color=#CB953Cff>120</color>", 30);
    text->Tint = Color(1, 1, 1, 0.5f);
    text->Bold = true;
    world().SetScreenSize(540, 960);
    auto items = CollectUiDrawItems(world());
    // Each change of style or line starts a new item: "Level 3", the plain "GOAL" part and the
    // coloured "120".
    ASSERT_EQ(items.size(), 3u);
    for (auto& i : items) EXPECT_EQ(i.Type, UiDrawItem::Kind::Text);
    EXPECT_EQ(items[0].Text, "Level 3");
    // The tag's size of 40 overrides the base size of 30 and is halved by the canvas scale.
    EXPECT_FLOAT_EQ(items[0].FontSize, 20);
    EXPECT_TRUE(items[0].Bold);
    EXPECT_EQ(items[2].Text, "120");
    EXPECT_NEAR(items[2].Tint.r, 0xCB / 255.f, 1e-4f);
    EXPECT_FLOAT_EQ(items[2].Tint.a, 0.5f);       // the label's fade reaches coloured runs
    EXPECT_GT(items[0].Rect.Y, items[1].Rect.Y);  // the first line is above the second
    EXPECT_NEAR(items[1].Rect.Y, items[2].Rect.Y, 1e-3f);
}

}  // namespace
}  // namespace hexolo::testing
