// The layout check itself, on small hand-made screens: what it must report and what it must let
// pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "look/NoticeIcon.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "tests/layout/LayoutCheck.h"
#include "tests/support/WorldFixture.h"

namespace hexolo::testing {
namespace {

namespace W = Widgets;

// Each test puts its widgets on one canvas and reads the result through Findings(), which matches
// them by the start of their text.
class LayoutCheckTest : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        canvas = &Canvas::Create(world())->Owner();
    }
    void TearDown() override {
        // The safe area is static state in Screen, so a test that narrows it would pass its notch
        // on to the next one without this reset.
        Screen::ResetSafeArea();
        WorldFixture::TearDown();
    }
    // The findings, one text each.
    std::vector<std::string> Findings() {
        // One frame runs before the check, so the widgets a test has just made are stepped before
        // their rectangles are read.
        Step();
        std::vector<std::string> out;
        // Empty options mean the headless measurer and a tolerance of 2 pixels.
        for (const LayoutFinding& f : CheckLayout(world(), {})) out.push_back(f.What);
        return out;
    }
    static bool Has(const std::vector<std::string>& findings, const std::string& start) {
        // rfind with position 0 matches at the very start of the text, so a caller gives the kind
        // and the first object and leaves the rest of the finding open.
        for (const std::string& f : findings)
            if (f.rfind(start, 0) == 0) return true;
        return false;
    }
    void Control(const char* name, Vec2 at, std::string caption = "") {
        W::AddButton(world(), name, canvas, Look::kCentre, {300, 120}, at, std::move(caption),
                     Look::kButton, [] {});
    }

    Object* canvas = nullptr;
};

TEST_F(LayoutCheckTest, ApartAndInsideIsClean) {
    Control("A", {0, 200}, "PLAY");
    Control("B", {0, -200}, "HOME");
    EXPECT_TRUE(Findings().empty());
}

TEST_F(LayoutCheckTest, ReportsButtonsOverEachOther) {
    Control("A", {0, 0});
    // The two 300x120 buttons are 100 and 50 apart, so they share an area of 200x70, far over the
    // tolerance.
    Control("B", {100, 50});
    EXPECT_TRUE(Has(Findings(), "overlap: /Canvas/A"));
}

TEST_F(LayoutCheckTest, ReportsAButtonHalfOffTheScreenButNotOneParkedBesideIt) {
    // Half of the width is 150, so on a 1080 wide screen this button crosses the left edge by 110
    // (-650 against -540). The parked one touches no part of the screen and counts as put away,
    // not as badly placed.
    Control("Half", {-500, 0});
    Control("Parked", {3000, 0});
    const std::vector<std::string> findings = Findings();
    EXPECT_TRUE(Has(findings, "off screen: /Canvas/Half"));
    EXPECT_FALSE(Has(findings, "off screen: /Canvas/Parked"));
}

TEST_F(LayoutCheckTest, ControlsKeepInsideTheSafeArea) {
    // The rectangle is x, y, width and height with y counted from the bottom, so on a 1920 high
    // screen this covers the top 120. The button still fits the screen itself and is reported for
    // the safe area alone.
    Screen::SetSafeArea({0, 0, 1080, 1800});  // a notch along the top
    W::AddButton(world(), "Top", canvas, Look::kTop, {300, 120}, {0, -70}, "", Look::kButton,
                 [] {});
    EXPECT_TRUE(Has(Findings(), "off screen: /Canvas/Top"));
}

TEST_F(LayoutCheckTest, ReportsACaptionOverAnotherButton) {
    Control("A", {0, 0});
    // The centres are 80 apart and the half heights add up to 60 + 40 = 100, so the label's box
    // and the button share a strip 20 high.
    W::Label(world(), canvas, "SOME WORDS", 60, {0, 80}, {600, 80});
    EXPECT_TRUE(Has(Findings(), "overlap: /Canvas/A"));
}

TEST_F(LayoutCheckTest, LetsANumberSitOnItsIconAndABadgeOnItsButton) {
    W::Icon(world(), canvas, "heart", 120, {0, 0});
    W::Label(world(), canvas, "5", 40, {0, 0}, {60, 60});
    // The button and its badge are siblings under the slot. The badge's centre at (70, 70) lies
    // within the button's half size of 80, so the two do overlap and the check has to let it pass.
    Object* slot = &W::Rect(world(), "Slot", canvas, Look::kCentre, {200, 200}, {0, 400})->Owner();
    W::AddButton(world(), "Feature", slot, Look::kCentre, {160, 160}, {}, "", Look::kButton, [] {});
    W::Badge(world(), slot, {70, 70})->Owner().SetActive(true);
    EXPECT_TRUE(Findings().empty());
}

TEST_F(LayoutCheckTest, ComparesNothingUnderAFullScreenDim) {
    Control("Below", {0, 0});
    W::Dim(world(), canvas, 0.6f);
    // Above would overlap Below by 250x90, but the dim is made between them and so is drawn over
    // Below and under Above.
    Control("Above", {50, 30});
    EXPECT_TRUE(Findings().empty());
}

TEST_F(LayoutCheckTest, ReportsACaptionThatWrapsALoneWord) {
    // Two words that do not fit side by side: each gets a row of its own.
    W::Label(world(), canvas, "COLOUR SYMBOLS", 46, {0, 0}, {300, 120});
    EXPECT_TRUE(Has(Findings(), "lone word: /Canvas/Label"));
}

}  // namespace
}  // namespace hexolo::testing
