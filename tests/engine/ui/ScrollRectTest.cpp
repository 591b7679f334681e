/*
 * Drives scroll views with simulated pointer input and checks where the content ends up. The first
 * fixture tests free scrolling over a long vertical list: normalized position, scrolling to a
 * child, inertia, and the elastic and clamped edges. The second puts a pager on top of a scroll
 * view and checks which page a release selects and where the glide comes to rest. Pointer helpers
 * step one frame per event, so the number of drag steps sets the speed of a gesture.
 */
#include <gtest/gtest.h>

#include "engine/ui/PagedScroll.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace hexolo::testing {
namespace {

// A 600x600 view at the screen centre (pixels 240..840 x 660..1260) over a 2000-unit list of
// 20 rows of 100, anchored at its top.
class ScrollRectTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        RectTransform* view = Widget("view", {0, 0}, {600, 600});
        view->Owner().AddComponent<Image>();
        scroll = view->Owner().AddComponent<ScrollRect>();
        content = Widget("content", {}, {}, &view->Owner());
        // Stretched across the view and hung from its top edge with the pivot on top, so the
        // anchored y is the distance scrolled: 0 at the top, 2000 - 600 = 1400 at the bottom.
        content->SetAnchors({0, 1}, {1, 1});
        content->Pivot = {0.5f, 1};
        content->SizeDelta = {0, 2000};
        content->SetAnchoredPosition({0, 0});
        scroll->Content = content;
        for (int i = 0; i < 20; ++i) {
            RectTransform* row = Widget("row", {}, {}, &content->Owner());
            row->SetAnchors({0, 1}, {1, 1});
            row->Pivot = {0.5f, 1};
            row->SizeDelta = {0, 100};
            // Row i spans 100 * i to 100 * i + 100 below the top of the content.
            row->SetAnchoredPosition({0, -100.f * i});
            rows.push_back(row);
        }
    }

    // Starts at the view's centre so the press lands on it. Screen y grows upward, so a positive
    // dy pushes the content up and scrolls down the list. Fling(300, 6) moves 50 px per frame.
    void Fling(float dy, int frames) {
        Press({540, 960});
        for (int i = 1; i <= frames; ++i) DragTo({540, 960 + dy * i / frames});
        Release({540, 960 + dy});
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<RectTransform*> rows;
};

TEST_F(ScrollRectTest, NormalizedPositionRunsFromTopToBottom) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    EXPECT_EQ(scroll->ScrollRange(), Vec2(0, 1400));
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->AnchoredPosition().y, 1400, 0.01f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->AnchoredPosition().y, 700, 0.01f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f, 1e-4f);
}

TEST_F(ScrollRectTest, ScrollToChildBringsItIntoViewWithTheLeastMove) {
    // The bottom of row 10 is 1100 below the top, so 1100 - 600 = 500 is the smallest scroll that
    // shows it whole.
    scroll->ScrollToChild(*rows[10]);  // rows 10 spans 1000..1100 below the top
    EXPECT_NEAR(content->AnchoredPosition().y, 500, 0.01f);  // its bottom on the view's bottom
    UiRect row = rows[10]->ScreenRect(), view = scroll->ViewRect()->ScreenRect();
    EXPECT_NEAR(row.Y, view.Y, 0.01f);
    // At 500 the view shows 500..1100, which holds row 8 at 800..900.
    scroll->ScrollToChild(*rows[8]);  // already in view: nothing moves
    EXPECT_NEAR(content->AnchoredPosition().y, 500, 0.01f);
    scroll->ScrollToChild(*rows[2]);  // above: its top goes to the view's top
    EXPECT_NEAR(content->AnchoredPosition().y, 200, 0.01f);
    scroll->ScrollToChild(*rows[19]);
    EXPECT_NEAR(content->AnchoredPosition().y, 1400, 0.01f);
}

TEST_F(ScrollRectTest, SnapPositionIsTheNegatedLocalPositions) {
    Vec2 p = scroll->GetSnapToPositionToBringChildIntoView(*rows[3]);
    Vec2 expected =
        -(scroll->ViewRect()->Owner().LocalPosition().XY() + rows[3]->Owner().LocalPosition().XY());
    // The content's current scroll offset has no part in the expected value.
    EXPECT_EQ(p, expected);
}

TEST_F(ScrollRectTest, DragMovesTheContentAndInertiaStops) {
    Fling(300, 6);
    float released = content->AnchoredPosition().y;
    EXPECT_GE(released, 300);
    EXPECT_GT(scroll->Velocity().y, 0);
    StepSeconds(0.5f);
    float later = content->AnchoredPosition().y;
    EXPECT_GT(later, released);  // it glided on
    StepSeconds(10);
    // Compared exactly, so inertia has to end at zero; a velocity that only kept shrinking would
    // fail here and in the rest check below.
    EXPECT_EQ(scroll->Velocity(), Vec2{});
    float rest = content->AnchoredPosition().y;
    Step(10);
    EXPECT_EQ(content->AnchoredPosition().y, rest);
    EXPECT_LE(rest, 1400.01f);
}

TEST_F(ScrollRectTest, NoInertiaStopsAtRelease) {
    scroll->Inertia = false;
    Fling(300, 6);
    // Gives any velocity left from the drag 30 frames in which to show itself.
    Step(30);
    EXPECT_NEAR(content->AnchoredPosition().y, 300, 0.01f);
}

TEST_F(ScrollRectTest, PullingPastTheTopIsResistedAndSpringsBack) {
    Press({540, 960});
    DragTo({540, 760});  // 200 down, past the top
    float stretched = content->AnchoredPosition().y;
    EXPECT_LT(stretched, 0);
    // Without resistance the content would have followed the pointer to -200.
    EXPECT_GT(stretched, -200);
    Release({540, 760});
    StepSeconds(2);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.01f);
    EXPECT_EQ(scroll->Velocity(), Vec2{});
}

TEST_F(ScrollRectTest, ClampedMovementNeverLeavesTheRange) {
    scroll->MovementType = ScrollRect::Movement::Clamped;
    Press({540, 960});
    DragTo({540, 760});
    // Read while the pointer is still down, so the limit must hold during the drag and not just
    // after release.
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.01f);
    Release({540, 760});
}

// Three pages of 600 in a horizontal carousel.
class PagedScrollTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        RectTransform* view = Widget("carousel", {0, 0}, {600, 600});
        view->Owner().AddComponent<Image>();
        auto* scroll = view->Owner().AddComponent<ScrollRect>();
        // The content and its pages start without size or position; the 600-unit spacing the tests
        // expect has to come from the pager. StartingPage is set before the first frame so that
        // frame can already apply it.
        scroll->Content = Widget("pages", {}, {}, &view->Owner());
        for (int i = 0; i < 3; ++i) ImageWidget("page", {}, {}, &scroll->Content->Owner());
        paged = view->Owner().AddComponent<PagedScroll>();
        paged->StartingPage = 1;
        content = scroll->Content;
        Step();
    }
    // More frames for the same dx make a slower swipe, which is what separates a flick from a drag
    // in the cases below.
    void Swipe(float dx, int frames) {
        Press({540, 960});
        for (int i = 1; i <= frames; ++i) DragTo({540 + dx * i / frames, 960});
        Release({540 + dx, 960});
    }
    PagedScroll* paged = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(PagedScrollTest, StartsOnTheStartingPageWithoutGliding) {
    EXPECT_EQ(paged->PageCount(), 3);
    EXPECT_EQ(paged->CurrentPage(), 1);
    EXPECT_FALSE(paged->IsGliding());
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, -600);
}

TEST_F(PagedScrollTest, ReleasesPickThePage) {
    struct Case {
        const char* Name;
        float Dx;
        int Frames;
        int Page;
    };
    // Page n rests at x = -600 * n, and each case starts from page 1 at -600. A slow drag of -400
    // leaves the content at -1000, nearer to page 2 at -1200; one of -150 leaves it at -750,
    // nearer to page 1.
    const Case cases[] = {
        {"fast short swipe left turns to the next page", -150, 3, 2},
        {"fast short swipe right turns back", 150, 3, 0},
        {"short slow drag settles back", -150, 30, 1},
        {"tiny fast flick is too short", -60, 2, 1},
        {"slow long drag settles on the nearest", -400, 30, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Returns to the middle page without a glide, so no case starts from the motion of the one
        // before.
        paged->SetPage(1, false);
        Swipe(c.Dx, c.Frames);
        // The page is decided at release; the position is checked later, once the glide is over.
        EXPECT_EQ(paged->CurrentPage(), c.Page);
        StepSeconds(2);
        EXPECT_FALSE(paged->IsGliding());
        EXPECT_FLOAT_EQ(content->AnchoredPosition().x, -600.f * c.Page);
    }
}

TEST(PageSwipe, FastSwipeNeedsDistanceWithinLimitsAndTime) {
    PageSwipe s;
    s.FastSwipeThresholdMaxLimit = 600;
    // A positive distance turns forward here, the opposite sign to the pointer's dx in Swipe,
    // where moving left leads to the next page. The second argument is the nearest page, the
    // answer when the swipe does not count as fast.
    EXPECT_EQ(s.TargetPage(1, 1, 3, 150, 0.1f), 2);
    EXPECT_EQ(s.TargetPage(1, 1, 3, -150, 0.1f), 0);
    EXPECT_EQ(s.TargetPage(1, 1, 3, 150, 0.3f), 1);  // too slow
    EXPECT_EQ(s.TargetPage(1, 2, 3, 700, 0.1f), 2);  // longer than a page: nearest
    EXPECT_EQ(s.TargetPage(2, 2, 3, 150, 0.1f), 2);  // no page after the last
    EXPECT_EQ(s.TargetPage(0, 0, 3, -150, 0.1f), 0);
}

}  // namespace
}  // namespace hexolo::testing
