/*
 * Checks the fitter that moves a panel's anchors to the screen's safe area, on the shared UI
 * fixture. The tests change the safe area or screen size, step a frame and read back anchors,
 * rectangles and static state. That state (safe area, listeners, fitter registry) is shared
 * between tests, so the fixture resets the first two around each test.
 */
#include <gtest/gtest.h>

#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/Screen.h"
#include "tests/engine/ui/UiFixture.h"

namespace hexolo::testing {
namespace {

class SafeAreaFitterTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        Screen::ResetSafeArea();
        panel = Widget("SafeArea", {}, {});
        fitter = canvas->Owner().AddComponent<SafeAreaFitter>();
        fitter->SafeAreaTransform = panel;
    }
    void TearDown() override {
        Screen::ResetSafeArea();
        // The listeners are static and one test's listener captures a local by reference, so it
        // must not outlive that test.
        SafeAreaFitter::OnResolutionChange.RemoveAllListeners();
        UiFixture::TearDown();
    }
    RectTransform* panel = nullptr;
    SafeAreaFitter* fitter = nullptr;
};

TEST_F(SafeAreaFitterTest, AnchorsFollowTheSafeArea) {
    Screen::SetSafeArea({0, 96, 1080, 1728});  // bars of 96 px top and bottom
    Step();
    EXPECT_EQ(panel->AnchorMin, Vec2(0, 0.05f));
    EXPECT_EQ(panel->AnchorMax, Vec2(1, 0.95f));
    UiRect r = panel->ScreenRect();
    EXPECT_NEAR(r.Y, 96, 0.01f);
    EXPECT_NEAR(r.Height, 1728, 0.01f);
    EXPECT_NEAR(SafeAreaFitter::GetSafeAreaSize().y, 1728, 0.01f);
    EXPECT_NEAR(SafeAreaFitter::GetCanvasSize().y, 1920, 0.01f);
}

TEST_F(SafeAreaFitterTest, LaterChangesRefitEveryFitter) {
    Step();
    EXPECT_EQ(panel->AnchorMin, Vec2(0, 0));
    RectTransform* second = Widget("Second", {}, {});
    Widget("holder", {}, {})->Owner().AddComponent<SafeAreaFitter>()->SafeAreaTransform = second;
    Step();
    // The left edge is 54 / 1080 = 0.05 and the right edge (54 + 972) / 1080 = 0.95.
    Screen::SetSafeArea({54, 0, 972, 1920});
    Step();
    EXPECT_NEAR(second->AnchorMin.x, 0.05f, 1e-6f);
    EXPECT_NEAR(panel->AnchorMax.x, 0.95f, 1e-6f);
}

TEST_F(SafeAreaFitterTest, ResolutionChangeIsAnnouncedOnce) {
    int changes = 0;
    SafeAreaFitter::OnResolutionChange.AddListener([&] { ++changes; });
    // The listener is already attached here, so an announcement for the initial size would also
    // count.
    Step();
    world().SetScreenSize(1600, 900);
    Step(3);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(SafeAreaFitter::IsLandscape());
}

TEST_F(SafeAreaFitterTest, DestroyedFittersLeaveTheRegistry) {
    EXPECT_EQ(SafeAreaFitter::Helpers().size(), 1u);
    world().Destroy(&canvas->Owner());
    // Removal is checked after a frame, not inside Destroy itself.
    Step();
    EXPECT_TRUE(SafeAreaFitter::Helpers().empty());
}

}  // namespace
}  // namespace hexolo::testing
