/*
 * Checks the guided first level and the notices around play on the scene built by the game
 * fixture. The tutorial tests lay a dotted path between two points, follow the hand along it frame
 * by frame, then send the level 0 script as text commands to see which slot and cell are accepted.
 * The remaining tests cover the goal notice, the new tile notice and the replay popup, where a
 * press can take effect at once, a frame later or after a fade. Most durations are stepped in
 * ticks of 1/64 s and checked a few ticks to either side of the expected moment.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/lives/BuyHeart.h"
#include "meta/wallet/CurrencyManager.h"
#include "play/notices/NotificationNewTile.h"
#include "play/notices/NotificationTarget.h"
#include "play/notices/PopupReplay.h"
#include "play/tutorial/TutorialController.h"
#include "services/ads/PluginController.h"
#include "sim/SimDriver.h"
#include "tests/support/scene/GameFixture.h"

namespace hexolo::testing {
namespace {

// A binary fraction, so that the 2 s wait and the fades end on exact frames.
constexpr float kTick = 1.f / 64.f;

// Adds path end points, a command driver and a hand image with readable alpha to the game fixture.
// The driver and the image are made on demand, so a test that needs neither runs on the plain
// scene.
class TutorialTest : public GameFixture {
  protected:
    TutorialController& tutorial() { return *TutorialController::Instance; }
    Object* Point(const Vec3& at) {
        Object* object = world().CreateObject("Holder");
        object->SetPosition(at);
        return object;
    }
    // The driver is built on the first command and kept, so the commands of one test act on the
    // same session. A command without a reply gives an empty string.
    std::string Run(const std::string& line) {
        if (!driver) driver = std::make_unique<SimDriver>(world(), scene, &clock);
        return driver->Execute(line).value_or("");
    }
    // Needs UseHandImage first, because the pointer is null until then.
    float HandAlpha() const { return hand->Tint.a; }
    // Dot positions as the path was laid out, before the holder moved toward the viewer.
    std::vector<Vec3> Dots() {
        std::vector<Vec3> dots;
        const Vec3 lift = tutorial().ParentPoint.Get()->Position();
        // Taking off the holder's position cancels its shift: with the holder at (0, 0, -1), a dot
        // laid at (3, 0, 0) reads (3, 0, -1) and comes back as (3, 0, 0), ready to compare with
        // the points given to CreatePoint.
        for (const auto& dot : tutorial().ListPoint) dots.push_back(dot.Get()->Position() - lift);
        return dots;
    }
    // Called before CreatePoint, so that the fades of that pass act on an image the test can read.
    void UseHandImage() {
        hand = world().CreateObject("HandImage")->AddComponent<Image>();
        tutorial().ImageHand = hand;
    }

    std::unique_ptr<SimDriver> driver;
    Image* hand = nullptr;
};

TEST_F(TutorialTest, ThreeUnitPathGetsADotEveryFourthSampleAndOneOnTheTarget) {
    tutorial().CreatePoint(Point({0, 0, 0}), Point({3, 0, 0}));
    const std::vector<Vec3> dots = Dots();
    ASSERT_EQ(dots.size(), 13u);
    // Fifty samples over 3 units leave 49 gaps of 0.0612. Both layouts in this test fit a dot on
    // the first sample at least 0.2 past the previous one: three gaps make 0.184, four make 0.245.
    const float sample = 3.f / 49.f;
    // Only dots 0 to 11 are evenly spaced. The step from dot 11 at 2.694 to the target at 3 is
    // 0.306, so it is left out of the loop.
    for (size_t i = 0; i + 1 < 12; ++i)
        EXPECT_NEAR(dots[i + 1].x - dots[i].x, 4 * sample, 1e-4f) << i;
    EXPECT_NEAR(dots.front().x, 0, 1e-5f);
    EXPECT_EQ(dots.back().x, 3.f) << "the last dot sits exactly on the target";
    EXPECT_NEAR(dots[11].x, 44 * sample, 1e-4f);
    EXPECT_EQ(tutorial().ParentPoint.Get()->LocalPosition().z, -1.f);
    EXPECT_TRUE(tutorial().ParentPoint.Get()->ActiveSelf());
    EXPECT_TRUE(tutorial().HandTut.Get()->ActiveSelf());

    // A new path replaces the old one.
    tutorial().CreatePoint(Point({0, 0, 0}), Point({0, 0.5f, 0}));
    // Samples 0.0102 apart: dots at 0 and 0.204; at 0.306 the target is within reach.
    EXPECT_EQ(Dots().size(), 3u);
}

TEST_F(TutorialTest, HandWaitsThenFadesInGlidesFadesOutAndPauses) {
    UseHandImage();
    tutorial().VelocityHand = 2;
    tutorial().CreatePoint(Point({0, 0, 0}), Point({3, 0, 0}));
    // A stretch of 0.245 units at 2 units per second takes about 0.122 s, a little under eight
    // ticks. Each fade lasts as long as one stretch.
    const float segment = 4 * (3.f / 49.f) / 2;
    EXPECT_NEAR(tutorial().TimeHandEnd, segment, 1e-5f);
    EXPECT_NEAR(tutorial().TimeEndFade, segment, 1e-5f);
    // A marker far from the path: any movement during the wait would change it.
    tutorial().HandTut.Get()->SetPosition({10000, 0, 0});

    // 128 ticks of 1/64 s are exactly 2 s, so the very next frame is the first one of the pass.
    Step(128, kTick);  // the 2 s wait
    EXPECT_EQ(tutorial().HandTut.Get()->Position().x, 10000.f) << "the hand stays off screen";
    EXPECT_EQ(HandAlpha(), 1.f) << "untouched while waiting";

    Step(1, kTick);
    // One tick is 0.0156 s: alpha reaches 0.0156 / 0.122, about 0.13, while the hand moves 0.031
    // units.
    EXPECT_NEAR(HandAlpha(), kTick / segment, 1e-4f);
    const Vec3 lift = tutorial().ParentPoint.Get()->Position();
    EXPECT_NEAR(tutorial().HandTut.Get()->Position().x - lift.x, 2 * kTick, 1e-4f);

    // Through the first segment the fade in ends at full alpha.
    int frames = 1;
    // The count began at 1 for the tick already taken, so that the total covers the whole pass.
    while (tutorial().IndexHand == 0) {
        Step(1, kTick);
        ++frames;
    }
    EXPECT_EQ(HandAlpha(), 1.f);
    EXPECT_FALSE(tutorial().FadeIn);

    // Entering the last segment starts the fade out.
    while (tutorial().IndexHand < 11) {
        Step(1, kTick);
        ++frames;
    }
    // Thirteen dots give twelve stretches, numbered 0 to 11, so index 11 is the one that ends on
    // the target.
    EXPECT_TRUE(tutorial().FadeOut);
    // A positive wait marks the end of the pass, because the pause before the next one has then
    // been set.
    while (tutorial().TimeWait <= 0) {
        Step(1, kTick);
        ++frames;
    }
    // One pass: 3 units at 2 units per second.
    EXPECT_NEAR(static_cast<float>(frames) * kTick, 1.5f, 2 * kTick);
    // A single tick is worth about 0.13 of the fade and the pass rarely ends on a whole frame, so
    // the last alpha is only required to be near zero.
    EXPECT_LT(HandAlpha(), 0.2f);
    EXPECT_GE(tutorial().TimeWait, 0.5f);
    EXPECT_LE(tutorial().TimeWait, 1.f);
    // The state is already reset for the next pass although the hand itself still rests near the
    // target.
    EXPECT_EQ(tutorial().IndexHand, 0);
    EXPECT_TRUE(tutorial().FadeIn);
    EXPECT_NEAR(tutorial().HandTut.Get()->Position().x - lift.x, 3, 0.05f);
}

TEST_F(TutorialTest, StoppedTutorialHidesTheHandAfterTheWait) {
    tutorial().CreatePoint(Point({0, 0, 0}), Point({3, 0, 0}));
    tutorial().HidePoint();
    EXPECT_FALSE(tutorial().ParentPoint.Get()->ActiveSelf());
    tutorial().ShowPoint();
    EXPECT_TRUE(tutorial().ParentPoint.Get()->ActiveSelf());
    tutorial().StopTutorial();
    EXPECT_TRUE(tutorial().ListPoint.empty());
    // The list empties inside StopTutorial, but the dot objects are checked a frame later, once
    // their removal has gone through.
    Step(1, kTick);
    EXPECT_TRUE(tutorial().ParentPoint.Get()->Children().empty());
    // Runs past the 2 s wait that CreatePoint began; the hand is hidden when that wait ends, not
    // by the stop itself.
    StepSeconds(2.1f, kTick);
    EXPECT_FALSE(tutorial().HandTut.Get()->ActiveSelf());
}

TEST_F(TutorialTest, LevelZeroScriptGatesSlotsAndCells) {
    ASSERT_NE(Run("level 0").find("\"shown\":true"), std::string::npos);
    CellLane* first = Cell(2, 2);
    CellLane* second = Cell(2, 3);
    // The path runs from the tray slot to the cell to fill, so the back dot names the target and
    // the front dot the stack to pick.
    EXPECT_NEAR(Dots().back().x, first->Owner().Position().x, 1e-4f);
    EXPECT_NEAR(Dots().front().x, game().BottomCell[0]->Owner().Position().x, 1e-4f);
    EXPECT_EQ(tutorial().HandTut.Get()->LocalPosition().x, GameController::HandOffScreenX);

    // This local type hides the fixture's Step method for the rest of the test. MovesAfter is the
    // running total, so a refused command repeats the previous value.
    struct Step {
        const char* Command;
        bool Placed;
        int MovesAfter;
    };
    const Step script[] = {
        {"place 2 2 2", false, 0},                             // slot 2 first: not pickable
        {"place 1 2 2", false, 0},                             // slot 1 first: not pickable
        {"place 0 1 1", false, 0},                             // slot 0 elsewhere: returns
        {"place 0 2 2", true, 1},  {"place 2 2 3", false, 1},  // now only slot 1
        {"place 1 1 1", false, 1},                             // and only onto (2, 3)
        {"place 1 2 3", true, 2},  {"place 2 1 1", true, 3},   // free play
    };
    // Order matters: each command meets the state left by those before it, and the same slot can
    // be refused early and accepted later.
    for (const Step& step : script) {
        EXPECT_EQ(Run(step.Command),
                  std::string("{\"ok\":true,\"placed\":") + (step.Placed ? "true" : "false") + "}")
            << step.Command;
        EXPECT_EQ(game().CountMove, step.MovesAfter) << step.Command;
        // Checked after refused commands too, since a failed attempt must also leave the guide
        // visible.
        if (game().CountMove < 2) {
            EXPECT_TRUE(tutorial().ParentPoint.Get()->ActiveSelf())
                << "dots back after " << step.Command;
        }
        // CountMove stays at 1 through the refusals that follow, so the command text is compared
        // as well to pick out the move that switched the guide to the second stack.
        if (game().CountMove == 1 && std::string(step.Command) == "place 0 2 2") {
            EXPECT_NEAR(Dots().back().x, second->Owner().Position().x, 1e-4f);
            EXPECT_NEAR(Dots().front().x, game().BottomCell[1]->Owner().Position().x, 1e-4f);
            EXPECT_EQ(tutorial().HandTut.Get()->LocalPosition().x, GameController::HandOffScreenX);
            // The cell just filled loses its hover tint on release; the rest are dimmed.
            for (CellLane* cell : game().BoardCells()) {
                if (cell == first) continue;
                EXPECT_EQ(cell->LaneObject->Materials[0],
                          cell == second ? game().MaterialDeactiveLane : game().MaterialTutorial);
            }
        }
        if (game().CountMove == 2 && std::string(step.Command) == "place 1 2 3") {
            EXPECT_TRUE(tutorial().ListPoint.empty());
            for (CellLane* cell : game().BoardCells())
                EXPECT_NE(cell->LaneObject->Materials[0], game().MaterialTutorial);
            // The merge has to play out before the score is read; its ten tiles then give ten
            // points.
            Run("wait-idle");
            EXPECT_EQ(game().CurrentScore, 10) << "the two fives of colour 1 clear";
        }
    }
}

TEST_F(TutorialTest, ResumedLevelZeroHasNoGuide) {
    store.SetString("DataLevelSave", "0;100;5;12,15");
    store.SetString("DataBottomSave", "1,0315;2,15");
    // One move made is also the state in which the script would guide the second stack, so the
    // empty path below shows that resuming, and not progress, turns the guide off.
    store.SetInt("CountMove", 1);
    store.SetInt("CacheGame", 1);
    game().ShowLevel(0);
    EXPECT_EQ(game().CountMove, 1);
    EXPECT_TRUE(tutorial().ListPoint.empty());
}

TEST_F(TutorialTest, GoalNoticeReadsTheLevelAndHandsOverToTheScreen) {
    // Levels count from 0 inside the game and from 1 on screen, so index 9 reads as Level 10; the
    // goal of 120 is the record's second field.
    Load(9, "10;120;8");
    NotificationTarget& notice = *game().NotifyTarget;
    EXPECT_EQ(notice.TextTarget->GetText(),
              "<size=40>Level 10</size>\nGOAL <color=#CB953Cff>120</color>");
    // The notice fades in for 0.3 s, holds for 1 s and fades out for 0.3 s. The two alpha checks
    // fall two ticks after the hold begins and two ticks before it ends.
    StepSeconds(0.3f + 2 * kTick, kTick);
    EXPECT_EQ(notice.Group->Alpha, 1.f);
    StepSeconds(1.f - 4 * kTick, kTick);
    EXPECT_EQ(notice.Group->Alpha, 1.f) << "held for a second";
    EXPECT_TRUE(notice.Owner().ActiveSelf());
    EXPECT_FALSE(game().Group->Owner().ActiveSelf());
    // Brings the total to 1.6 s plus five ticks, just past the fade out, when the in-game screen
    // takes over.
    StepSeconds(0.3f + 7 * kTick, kTick);
    EXPECT_FALSE(notice.Owner().ActiveSelf());
    EXPECT_TRUE(game().Group->Owner().ActiveSelf()) << "the in-game screen follows";
}

TEST_F(TutorialTest, NewTileNoticeNamesTheObstacle) {
    struct Case {
        int Level;
        size_t Icon;
        const char* Title;
        const char* Description;
    };
    const Case cases[] = {
        {49, 1, "ICE TILE",
         "MERGE STACKS NEXT TO ICE TILES\nTO BREAK IT AND GET TO THE STACK INSIDE"},
        {39, 0, "WOOD TILE", "MERGE STACKS NEXT TO WOOD TILES\nTO BREAK IT"},
    };
    for (const Case& c : cases) {
        Load(c.Level, "10;300;8");
        NotificationNewTile& notice = *game().NotifyNewTile;
        EXPECT_TRUE(notice.IsWaiting());
        EXPECT_FALSE(game().BoardCells().empty()) << "the level loads underneath";
        EXPECT_EQ(notice.TextTitle->GetText(), c.Title);
        EXPECT_EQ(notice.TextDescription->GetText(), c.Description);
        // Exactly one icon may be on, so the others are checked to be off as well.
        for (size_t i = 0; i < notice.ObjectIcons.size(); ++i)
            EXPECT_EQ(notice.ObjectIcons[i]->ActiveSelf(), i == c.Icon);
        // Continue does not close the notice at once: Che stays active during the 0.3 s that
        // follows, then both go inactive.
        notice.OnButtonContinue();
        EXPECT_TRUE(notice.Che->ActiveSelf());
        StepSeconds(0.3f + 3 * kTick, kTick);
        EXPECT_FALSE(notice.Che->ActiveSelf());
        EXPECT_FALSE(notice.Owner().ActiveSelf());
    }
}

// Opens the replay popup over a saved level with two moves made, so a restart shows as CountMove
// falling from 2 to 0 and the save disappearing. SetUp also runs the 0.3 s fade in, so each test
// begins with the popup fully visible.
class PopupReplayTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        Load(10, "10;300;8;11,15");
        game().CountMove = 2;
        game().SaveGame();
        popup().ButtonReplay = world().CreateObject("ButtonReplay")->AddComponent<Image>();
        popup().ButtonActive = "button_green";
        popup().ButtonUnactive = "button_grey";
        popup().Show();
        StepSeconds(0.3f, kTick);
    }
    PopupReplay& popup() { return *game().PopupReplay; }
};

TEST_F(PopupReplayTest, WithoutHeartsOffersHeartsInstead) {
    CurrencyManager::Instance->Heart = 0;
    // The button's sprite follows the heart count on a frame update, so a tick must pass before it
    // is read.
    Step(1, kTick);
    EXPECT_EQ(popup().ButtonReplay->Sprite, "button_grey");
    const int offers = BuyHeart::Instance->CountShow;
    popup().OnButtonReplay();
    // A restart would show after a single frame, as the next test proves, so half a second is
    // ample to establish that none happened.
    StepSeconds(0.5f, kTick);
    EXPECT_EQ(BuyHeart::Instance->CountShow, offers + 1);
    EXPECT_TRUE(popup().Owner().ActiveSelf());
    EXPECT_EQ(game().CountMove, 2) << "no restart";
}

TEST_F(PopupReplayTest, ReplaySpendsAHeartAndRestarts) {
    CurrencyManager::Instance->Heart = 3;
    Step(1, kTick);
    EXPECT_EQ(popup().ButtonReplay->Sprite, "button_green");
    const int ads = PluginController::Instance->CountRequestBreakAds;
    // The press hides the popup within the call and leaves the rest to the next frame: hearts go
    // from 3 to 2, moves from 2 to 0, the save is dropped and one ad break is requested.
    popup().OnButtonReplay();
    EXPECT_EQ(popup().Group->Alpha, 0.f) << "gone at once";
    EXPECT_EQ(CurrencyManager::Instance->Heart, 3) << "the action waits a frame";
    Step(1, kTick);
    EXPECT_FALSE(popup().Owner().ActiveSelf());
    EXPECT_EQ(CurrencyManager::Instance->Heart, 2);
    EXPECT_EQ(game().CountMove, 0);
    EXPECT_FALSE(game().HaveCache());
    EXPECT_EQ(PluginController::Instance->CountRequestBreakAds, ads + 1);
}

TEST_F(PopupReplayTest, CloseFadesOutAndChangesNothing) {
    popup().OnButtonClose();
    // Unlike replay, closing only starts a fade: alpha is still 1 here, partly down at 0.1 s, and
    // the popup is inactive just after 0.2 s.
    EXPECT_EQ(popup().Group->Alpha, 1.f);
    StepSeconds(0.1f, kTick);
    EXPECT_GT(popup().Group->Alpha, 0.f);
    EXPECT_TRUE(popup().Owner().ActiveSelf());
    StepSeconds(0.1f + 3 * kTick, kTick);
    EXPECT_FALSE(popup().Owner().ActiveSelf());
    EXPECT_EQ(game().CountMove, 2);
    EXPECT_EQ(CurrencyManager::Instance->Heart, CurrencyManager::MaxHeart);
}

}  // namespace
}  // namespace hexolo::testing
