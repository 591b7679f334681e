// The settings through the driver: `setting`, the settings part of `state`, the two
// accessibility switches kept across a restart, the colour symbols on the stacks' top tiles and
// reduced motion shortening the wheel's turn.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/CellHexa.h"
#include "board/CellLane.h"
#include "board/TileSymbols.h"
#include "engine/anim/Motion.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "meta/settings/SettingController.h"
#include "meta/wheel/WheelSpinController.h"
#include "sim/SimDriver.h"
#include "tests/support/scene/DriverFixture.h"

namespace hexolo::testing {
namespace {

// Every command sent through this fixture's Run must succeed. Reopen stands for a restart, and
// ShownSymbols and SpinFrames measure what the two accessibility switches change.
class SettingsCommandsTest : public DriverFixture {
  protected:
    // Hides the base version and adds the check, so a failing command is reported with its text
    // without each test asking for it.
    std::string Run(const std::string& line) {
        const std::string answer = DriverFixture::Run(line);
        EXPECT_EQ(answer.rfind("{\"ok\":true", 0), 0u) << line << " -> " << answer;
        return answer;
    }
    // The app closed and opened again on the same store.
    void Reopen() {
        // The driver goes first because it refers to the scene, and a new one is made once the
        // scene has been rebuilt.
        driver.reset();
        scene.TearDown(world());
        Restart();
        scene = GameScene::Build(world());
        driver = std::make_unique<SimDriver>(world(), scene, &clock);
    }
    // The shown colour symbols of the board's and tray's cells: which tile each sits on.
    std::vector<const Object*> ShownSymbols() {
        std::vector<const Object*> on;
        std::vector<CellLane*> cells = game().BoardCells();
        for (CellLane* slot : game().BottomCell) cells.push_back(slot);
        for (const CellLane* cell : cells) {
            for (const Object* tile : cell->HexaObject->Children()) {
                const Object* mark = tile->FindChild("Symbol");
                // A tile without a Symbol child, or whose child has no renderer, counts as showing
                // none.
                const auto* r = mark != nullptr ? mark->GetComponent<MeshRenderer>() : nullptr;
                if (r != nullptr && r->Visible && tile->ActiveInHierarchy()) on.push_back(tile);
            }
        }
        return on;
    }
    // Frames until the wheel stops after a spin.
    int SpinFrames() {
        Run("wins 5");
        Run("button HomeController.OnButtonSpin");
        Run("frames 20");
        Run("button WheelSpinController.OnButtonSpin");
        // The result is the number of frames run until isSpin turns false.
        return driver->RunUntil([] { return !WheelSpinController::Instance->isSpin; });
    }
};

TEST_F(SettingsCommandsTest, SwitchesAnswerInStateAndRefuseBadNames) {
    EXPECT_NE(Run("state").find("\"settings\":{\"sound\":true,\"music\":true,\"vibration\":true,"
                                "\"symbols\":false,\"motion\":false,\"panel\":false}"),
              std::string::npos);
    EXPECT_NE(Run("setting symbols on").find("\"symbols\":true"), std::string::npos);
    EXPECT_NE(Run("setting symbols on").find("\"symbols\":true"), std::string::npos);  // stays
    EXPECT_NE(Run("setting sound off").find("\"sound\":false"), std::string::npos);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(store.GetInt("Sound", -1), 0);
    // Refusals go straight to the driver, because Run would report each of them as a failure.
    for (const char* bad : {"setting", "setting symbols", "setting colour on", "setting motion 1"})
        EXPECT_NE(driver->Execute(bad).value_or("").find("\"ok\":false"), std::string::npos) << bad;
}

TEST_F(SettingsCommandsTest, AccessibilitySwitchesAreStoredAndComeBackAfterARestart) {
    Run("setting symbols on");
    Run("setting motion on");
    EXPECT_EQ(store.GetInt("ColourSymbols", -1), 1);
    EXPECT_EQ(store.GetInt("ReducedMotion", -1), 1);
    EXPECT_TRUE(TileSymbols::Shown);
    EXPECT_TRUE((Motion::Scale() < 1));

    Reopen();
    EXPECT_NE(Run("state").find("\"symbols\":true,\"motion\":true"), std::string::npos);
    EXPECT_TRUE(TileSymbols::Shown);
    EXPECT_TRUE((Motion::Scale() < 1));
    // Only one switch is turned back, so the next restart shows that the two are stored
    // independently.
    Run("setting motion off");
    Reopen();
    EXPECT_NE(Run("state").find("\"symbols\":true,\"motion\":false"), std::string::npos);
    EXPECT_FALSE((Motion::Scale() < 1));
}

TEST_F(SettingsCommandsTest, AStoredValueOtherThanOneIsOff) {
    // Neither 7 nor -1 equals 1, so both switches must read as off, although a test for nonzero
    // would turn them on.
    store.SetInt("ColourSymbols", 7);
    store.SetInt("ReducedMotion", -1);
    Reopen();
    EXPECT_NE(Run("state").find("\"symbols\":false,\"motion\":false"), std::string::npos);
}

TEST_F(SettingsCommandsTest, TheHomePanelsButtonsFlipTheSwitches) {
    // A level is entered and left again to reach the home screen, where the settings panel under
    // test is opened.
    Run("level 6");
    Run("frames 120");
    Run("button OnButtonSetting");
    Run("button OnButtonHome");
    Run("wait-screen home");
    Run("button HomeController.OnButtonSetting");
    Run("frames 30");
    Run("button SettingController.OnButtonColourSymbols");
    Run("button SettingController.OnButtonReducedMotion");
    EXPECT_EQ(SettingController::ColourSymbols, 1);
    EXPECT_EQ(SettingController::ReducedMotion, 1);
}

TEST_F(SettingsCommandsTest, EveryStackShowsItsTopColoursSymbolOnItsTopTileOnly) {
    Run("level 6");
    Run("frames 120");
    EXPECT_TRUE(ShownSymbols().empty());  // off by default

    Run("setting symbols on");
    Run("frames 1");
    // These are the same cells that ShownSymbols walks, board first and then tray, so the two
    // counts can be compared.
    std::vector<CellLane*> cells = game().BoardCells();
    for (CellLane* slot : game().BottomCell) cells.push_back(slot);
    size_t stacks = 0;
    for (const CellLane* cell : cells) {
        if (cell->ListHexaObject.empty()) continue;
        ++stacks;
        // The last tile in the list is the top of the stack.
        const CellHexa* top = cell->ListHexaObject.back();
        const Object* mark = top->Owner().FindChild("Symbol");
        ASSERT_NE(mark, nullptr);
        const auto* renderer = mark->GetComponent<MeshRenderer>();
        EXPECT_TRUE(renderer->Visible);
        EXPECT_EQ(renderer->MeshData, TileSymbols::Mark(top->ColorId));
    }
    EXPECT_GT(stacks, 0u);
    // Each top tile was found to show its symbol above, so an equal total means that no lower tile
    // shows one.
    EXPECT_EQ(ShownSymbols().size(), stacks);  // one per stack

    // A placement moves tiles onto the board: the symbols follow the new tops.
    Run("tray 0 05");
    Run("place 0 3 0");
    Run("wait-idle");
    const CellLane* placed = Cell(3, 0);
    ASSERT_FALSE(placed->ListHexaObject.empty());
    // The lookup is repeated because the tiles on top may have changed with the placement.
    const Object* mark = placed->ListHexaObject.back()->Owner().FindChild("Symbol");
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->GetComponent<MeshRenderer>()->Visible);

    Run("setting symbols off");
    EXPECT_TRUE(ShownSymbols().empty());
}

TEST_F(SettingsCommandsTest, ReducedMotionTurnsTheWheelInAFractionOfTheTime) {
    Run("level 6");
    Run("frames 120");
    Run("button OnButtonSetting");
    Run("button OnButtonHome");
    Run("wait-screen home");
    const int full = SpinFrames();
    // The wheel is closed so that the second spin starts from the home screen like the first.
    Run("button WheelSpinController.OnButtonClose");
    Run("frames 30");
    Run("setting motion on");
    const int reduced = SpinFrames();
    // Guards the comparison below: a wheel that never turned would give a count near zero both
    // times.
    EXPECT_GT(full, 60);
    // If the full spin took 300 frames, for example, the reduced one would have to stop in fewer
    // than 150.
    EXPECT_LT(reduced, full / 2);
}

TEST(TileSymbols, NineDistinctShapesWithinTheUnitCircle) {
    for (int32_t a = 0; a < TileSymbols::Count; ++a) {
        const auto& shape = TileSymbols::Shape(a);
        EXPECT_FALSE(shape.empty());
        for (const auto& polygon : shape) {
            EXPECT_GE(polygon.size(), 3u);
            // The extra 0.001 allows for rounding in points that lie on the circle itself.
            for (const Vec2& p : polygon) EXPECT_LE(p.Length(), 1.001f) << a;
        }
        // Comparing only with smaller indexes covers each pair once and never a shape with itself.
        for (int32_t b = 0; b < a; ++b) EXPECT_NE(shape, TileSymbols::Shape(b)) << a << " " << b;
    }
    // Comparing addresses shows that index -1 gives the very same object as the last shape, not an
    // equal copy.
    EXPECT_EQ(&TileSymbols::Shape(-1), &TileSymbols::Shape(TileSymbols::Count - 1));
}

}  // namespace
}  // namespace hexolo::testing
