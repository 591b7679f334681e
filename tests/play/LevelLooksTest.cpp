// How the level looks while it is played: the held stack, the eat marks it brings along, a
// clear's burst and points, and the reduced-motion switch.
#include <gtest/gtest.h>

#include <string>

#include "board/CellHexa.h"
#include "board/templates/BoardTemplates.h"
#include "engine/anim/Motion.h"
#include "engine/render/AboveUi.h"
#include "engine/render/WorldLabel.h"
#include "engine/ui/ParticleEmitter.h"
#include "play/ClearEffects.h"
#include "play/EffectEat.h"
#include "sim/SimDriver.h"
#include "tests/support/scene/GameFixture.h"

namespace hexolo::testing {
namespace {

// Level 1's map with five tiles of colour 3 at (0,2): seven more of it next to them clear.
constexpr const char* kRecord = "1;300;6;2,35;5,45;10,L,50;11,W";

// Each test starts on a loaded board and drives it with text commands through sim, while frames
// advance only as the test steps them.
class LevelLooksTest : public GameFixture {
  protected:
    // The 2.5 s outlast the goal notice and the fade-in of the in-game screen, so the commands
    // meet a level that is ready for play.
    void SetUp() override {
        GameFixture::SetUp();
        Load(5, kRecord);
        StepSeconds(2.5f);
        sim = std::make_unique<SimDriver>(world(), scene, &clock);
    }
    void TearDown() override {
        // The scale is shared by the whole process; without this reset the test that turns motion
        // off would leave it off for the tests after it.
        Motion::SetScale(1);
        GameFixture::TearDown();
    }
    std::string Run(const std::string& line) { return *sim->Execute(line); }
    // A cell without the component counts as not lifted, the same as one whose component is
    // disabled.
    bool Above(const CellLane& cell) {
        const auto* layer = cell.MoveObject->GetComponent<AboveUi>();
        return layer != nullptr && layer->Enabled();
    }
    // The clear effects of a kind now showing.
    std::vector<Object*> Showing(const char* name) {
        std::vector<Object*> out;
        // Effects are told apart by object name, and inactive ones are skipped, so an effect that
        // has finished and been hidden does not count.
        for (Object* o : game().Clears->Owner().Children())
            if (o->Name == name && o->ActiveSelf()) out.push_back(o);
        return out;
    }

    std::unique_ptr<SimDriver> sim;
};

TEST_F(LevelLooksTest, AHeldStackLiftsOverTheUiAndSettlesWhereItLands) {
    CellLane* slot = game().BottomCell[0];
    Run("tray 0 1214");
    Run("hover 0 3 2");
    StepSeconds(0.3f);
    EXPECT_TRUE(Above(*slot));
    EXPECT_GT(slot->HexaObject->LocalScale().x, BoardTemplates::HolderScale * 1.05f);
    // A copy of the pointers, so the same tiles can still be checked after they leave the slot for
    // the board.
    const std::vector<CellHexa*> tiles = slot->ListHexaObject;
    ASSERT_FALSE(tiles.empty());
    const Vec3 rest = tiles[0]->Owner().LocalScale();

    Run("pointer up 0 0");  // released off the board: home again
    StepSeconds(0.5f);
    EXPECT_FALSE(Above(*slot));
    EXPECT_NEAR(slot->HexaObject->LocalScale().x, BoardTemplates::HolderScale, 1e-4f);

    Run("place 0 3 2");
    Run("wait-idle");
    EXPECT_FALSE(Above(*slot));
    for (CellHexa* tile : tiles) EXPECT_TRUE(NearlyEqual(tile->Owner().LocalScale(), rest, 1e-4f));
}

TEST_F(LevelLooksTest, TheMarkOfTheHoveredCellRidesOnTheHeldStack) {
    Run("tray 0 37");  // one run: the hovered cell receives, and clears
    Run("hover 0 1 2");
    int marks = 0, onHeld = 0;
    // Empty pool entries and inactive marks are passed over; the others must hang under the cell
    // they mark, except the hovered cell's mark, which hangs under tray slot 0.
    for (const auto& entry : game().PoolEffectEat) {
        const EffectEat* mark = entry.Get();
        if (mark == nullptr || !mark->Owner().ActiveSelf()) continue;
        ++marks;
        const CellLane* under = mark->Owner().GetComponentInParent<CellLane>();
        const CellLane* meant = mark->Cell.Get();
        EXPECT_EQ(under, meant == Cell(1, 2) ? game().BottomCell[0] : meant);
        onHeld += under == game().BottomCell[0];
    }
    // Without this the loop could pass by finding no marks at all.
    EXPECT_GT(marks, 0);
    EXPECT_EQ(onHeld, 1);
}

TEST_F(LevelLooksTest, AClearBurstsInItsColourAndShowsItsPoints) {
    // Three tiles of colour 0 lie under seven of colour 3; the seven join the five at (0,2), so 12
    // tiles clear and the label reads "+12".
    Run("tray 0 0337");
    Run("place 0 1 2");
    EXPECT_TRUE(Showing("ClearPoints").empty());  // not before the run leaves
    bool labelled = false, burst = false;
    // The flags keep what an earlier frame showed, as the points and the burst need not be visible
    // in the same frame.
    for (int frame = 0; frame < 150 && !(labelled && burst); ++frame) {
        Step();
        for (Object* label : Showing("ClearPoints"))
            labelled |= label->GetComponent<WorldLabel>()->Text == "+12";
        for (Object* b : Showing("ClearBurst"))
            burst |= b->GetComponent<ParticleEmitter>()->StartColor == game().ListColor[3];
    }
    EXPECT_TRUE(labelled);
    EXPECT_TRUE(burst);
    StepSeconds(2.f);
    EXPECT_TRUE(Showing("ClearPoints").empty());
    EXPECT_TRUE(Showing("ClearBurst").empty());
}

TEST_F(LevelLooksTest, WithMotionOffAClearShowsNoEffectsAndTheHeldStackStillShows) {
    Motion::SetScale(0);
    Run("tray 0 0337");
    Run("hover 0 1 2");
    EXPECT_TRUE(Above(*game().BottomCell[0]));
    // The stack goes back to slot 0 first, so that the place command below finds it there.
    Run("pointer up 0 0");
    Run("place 0 1 2");
    // Checked after every frame, since an effect that flashed up briefly would be missed by one
    // check at the end.
    for (int frame = 0; frame < 150; ++frame) {
        Step();
        ASSERT_TRUE(Showing("ClearPoints").empty());
        ASSERT_TRUE(Showing("ClearBurst").empty());
    }
    // The score of 5 + 7 shows that the clear did happen, so the missing effects are not due to a
    // missing clear.
    EXPECT_EQ(game().CurrentScore, 12);
}

}  // namespace
}  // namespace hexolo::testing
