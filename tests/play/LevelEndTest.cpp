/*
 * Follows a level to its end and checks what a win, a loss, a revive, a restart or leaving for
 * home does to the scene and to the store. Tests load a small record, set the score or call the
 * ending directly, then step time until the delayed screens appear. Ending a level takes effect at
 * once in the store and wallet, but the result screen comes later, so the two are checked at
 * different moments. Cases that need fresh counters restart the world and rebuild the scene, while
 * the store carries over.
 */
#include <gtest/gtest.h>

#include "engine/ui/InputField.h"
#include "engine/ui/UiEventSystem.h"
#include "meta/settings/SettingController.h"

#include <string>

#include "board/BoardHost.h"
#include "board/Pencil.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/home/BottomPanelController.h"
#include "meta/home/HomeController.h"
#include "meta/result/ResultController.h"
#include "meta/streak/StreakController.h"
#include "meta/wallet/CurrencyManager.h"
#include "services/ads/PluginController.h"
#include "services/notifications/NotificationController.h"
#include "services/rating/AppRating.h"
#include "tests/support/scene/GameFixture.h"

namespace hexolo::testing {
namespace {

using LevelEndTest = GameFixture;

TEST_F(LevelEndTest, ScoreDisplayShowsScoreOverTarget) {
    // The second field is the target, 200, and the last entry a lock at cell 2 that opens at 150.
    Load(10, "6;200;8;2,L,150");
    game().CurrentScore = 50;
    game().SetTextScore();
    EXPECT_EQ(game().TextScore->GetText(), "50/200");
    EXPECT_FLOAT_EQ(game().FillScore->FillAmount, 0.25f);
    EXPECT_EQ(Cell(0, 2)->TypeLane, TypeLane::LOCK);
    // The lock opens when the score equals its number, and 150 of 200 does not yet end the level.
    game().CurrentScore = 150;
    game().SetTextScore();
    EXPECT_EQ(Cell(0, 2)->TypeLane, TypeLane::DEFAULT);
    EXPECT_EQ(Cell(0, 2)->CountLock, 0);
    EXPECT_TRUE(game().IsPlaying);
}

TEST_F(LevelEndTest, OnePencilOpensTheLockAndWinsTheLevel) {
    // The target and the first lock are both 100, so one update must open the lock and win. The
    // second lock, at 250, has to stay shut.
    Load(6, "6;100;8;2,L,100;5,L,250;22,34");
    StepSeconds(2.f);
    store.SetInt("CountMove", 4);  // a save that the win must discard
    game().CurrentScore = 100;     // merge resolution scores first; the display waits
    // Setting the score alone changes nothing on the board until the display is refreshed.
    EXPECT_EQ(Cell(0, 2)->TypeLane, TypeLane::LOCK);

    Pencil* pencil = BoardHost::Instance->GetAPencil(3, Cell(4, 2)->HexaObject);
    // Nothing else in this test refreshes the score before the checks, so it is the pencil's
    // effect that opens the lock and ends the level.
    pencil->ShowEffect1(Cell(4, 2)->HexaObject, 3, 0.f);
    StepSeconds(1.2f);

    EXPECT_EQ(Cell(0, 2)->TypeLane, TypeLane::DEFAULT);
    EXPECT_EQ(Cell(1, 0)->TypeLane, TypeLane::LOCK) << "a lock above the score stays";
    EXPECT_FALSE(game().IsPlaying);
    EXPECT_EQ(game().CurrentLevel, 7);
    EXPECT_EQ(store.GetInt("CurrentLevel"), 7);
    EXPECT_EQ(store.GetInt("CacheGame"), 0);
    EXPECT_EQ(store.GetInt("CountMove"), 0);
    EXPECT_TRUE(Logged("xxxxxx Done_Level_6"));
    EXPECT_EQ(store.GetInt("done_level_1_7"), 1);
    EXPECT_EQ(scene.Wallet->CountWin, 1);
    EXPECT_EQ(StreakController::Instance->CountStreak, 1);

    EXPECT_EQ(game().Result->CountShow, 0) << "the result screen waits 1.5 s";
    EXPECT_TRUE(game().EffectEnd->ActiveSelf()) << "the win celebration plays meanwhile";
    // Together with the time since the win, 1.6 s is past the 1.5 s delay.
    StepSeconds(1.6f);
    EXPECT_EQ(game().Result->CountShow, 1);
    EXPECT_TRUE(game().Result->IsWin);
    EXPECT_FALSE(game().EffectEnd->ActiveSelf()) << "and does not stay over the next board";

    // Later pencils of the same clear do not win twice.
    game().SetTextScore();
    EXPECT_EQ(game().CurrentLevel, 7);
}

TEST_F(LevelEndTest, WinPromptsDependOnTheNewLevel) {
    struct Case {
        int level;  // the level won
        int rating, permission;
        bool rank;
    };
    // The prompts go by the level reached: winning 6 leads to 7 and a rating request, 4 to 5 and
    // the notification permission, 8 and 20 to an active rank button, and 3 to none of them.
    for (const Case& c : {Case{6, 1, 0, false}, Case{4, 0, 1, false}, Case{8, 0, 0, true},
                          Case{20, 0, 0, true}, Case{3, 0, 0, false}}) {
        for (const char* flag : {"UnlockBooster2", "UnlockBooster4", "UnlockBooster7"})
            store.SetInt(flag, 1);
        // The counters must start from zero for each case, or a prompt from the case before would
        // be counted again.
        Restart();
        scene = GameScene::Build(world());
        Load(c.level, "6;10;8");
        game().CurrentScore = 10;
        game().SetTextScore();
        EXPECT_EQ(AppRating::Instance->CountShow, c.rating) << c.level;
        EXPECT_EQ(NotificationController::Instance->CountRequestAuth, c.permission) << c.level;
        EXPECT_EQ(BottomPanelController::Instance->RankActive, c.rank) << c.level;
    }
}

TEST_F(LevelEndTest, LossSpendsAHeartAndKeepsTheSave) {
    Step();  // the first frame finds the analytics services ready
    Load(10, "6;300;8");
    // A save in progress that, unlike after a win, must outlive the loss.
    store.SetInt("CountMove", 3);
    game().LoseLevel();
    EXPECT_FALSE(game().IsPlaying);
    // The hearts start at five, and the store is updated along with the wallet.
    EXPECT_EQ(scene.Wallet->Heart, 4);
    EXPECT_EQ(store.GetInt("Heart"), 4);
    EXPECT_TRUE(Logged("xxxxxx Lose_Level_10"));
    EXPECT_EQ(store.GetInt("CacheGame"), 1);
    EXPECT_EQ(store.GetInt("CountMove"), 3);
    StepSeconds(1.6f);
    EXPECT_EQ(game().Result->CountShow, 1);
    EXPECT_FALSE(game().Result->IsWin);
}

TEST_F(LevelEndTest, ReviveClearsAtMostFourOrdinaryStacks) {
    struct Case {
        const char* record;
        size_t cleared;
    };
    // With two stacks both go; with six only four do, so two remain.
    for (const Case& c :
         {Case{"6;300;8;22,34;12,55", 2}, Case{"6;300;8;10,11;11,22;12,33;13,44;14,55;15,16", 4}}) {
        Restart();
        scene = GameScene::Build(world());
        Load(10, c.record);
        // Locked first and then given runs, so the cell holds a stack but is not an ordinary one.
        Cell(0, 2)->SetLock(100, "");
        Cell(0, 2)->DataCell = {DataHexa(2, 2)};  // a locked stack is no candidate
        game().LoseLevel();
        const auto before = game().BoardCells();
        // Counted after the loss and before the revive, so that the difference is the revive's
        // work alone.
        size_t withRuns = 0;
        for (CellLane* cell : before)
            if (cell->TypeLane == TypeLane::DEFAULT && !cell->DataCell.empty()) ++withRuns;
        game().SaveLife();
        size_t left = 0;
        for (CellLane* cell : game().BoardCells())
            if (cell->TypeLane == TypeLane::DEFAULT && !cell->DataCell.empty()) ++left;
        EXPECT_EQ(withRuns - left, c.cleared) << c.record;
        EXPECT_FALSE(Cell(0, 2)->DataCell.empty());
        EXPECT_TRUE(game().IsPlaying);
        auto shown = [&] {
            size_t effects = 0;
            // A shown effect adds 1 and a hidden one 0; the total must match the number of stacks
            // cleared.
            for (Object* effect : game().ListEffectRevival) effects += effect->ActiveSelf();
            return effects;
        };
        EXPECT_EQ(shown(), c.cleared);
        StepSeconds(1.f);
        EXPECT_EQ(shown(), 0u) << "the revive effects play once and go";
    }
}

TEST_F(LevelEndTest, ResultScreenReviveGivesTheHeartBack) {
    // The loss takes the hearts from five to four, and the revive puts back that one.
    Load(10, "6;300;8;22,34");
    game().LoseLevel();
    StepSeconds(1.6f);
    game().Result->SaveLife();
    EXPECT_EQ(scene.Wallet->Heart, 5);
    EXPECT_TRUE(game().IsPlaying);
    EXPECT_FALSE(game().Result->Owner().ActiveSelf());
}

// Infinite lives: the loss spends no heart and starts no refill clock, so the revive has none
// to give back.
TEST_F(LevelEndTest, LossDuringInfiniteLivesKeepsTheHeartsAndTheReviveAddsNone) {
    // Three hearts, below the full five, leave room for both a wrong loss and a wrong gift to
    // show.
    store.SetInt("Heart", 3);
    store.SetString("TimeGetHeart", FormatDateTime(clock.Now()));
    Restart();
    scene = GameScene::Build(world());
    Step();
    scene.Wallet->SetInfiHeart(30);
    // Moves the time on before the loss, so a refill clock started by it would carry a later stamp
    // than the mark.
    clock.AdvanceSeconds(60);
    const std::string mark = store.GetString("TimeGetHeart");
    Load(10, "6;300;8;22,34");
    game().LoseLevel();
    EXPECT_EQ(scene.Wallet->Heart, 3);
    EXPECT_EQ(store.GetInt("Heart"), 3);
    EXPECT_EQ(store.GetString("TimeGetHeart"), mark);
    StepSeconds(1.6f);
    ASSERT_EQ(game().Result->CountShow, 1);
    // The same call that returns a heart after an ordinary loss must add nothing here.
    game().Result->SaveLife();
    EXPECT_EQ(scene.Wallet->Heart, 3);
    EXPECT_EQ(store.GetInt("Heart"), 3);
    EXPECT_TRUE(game().IsPlaying);
}

TEST_F(LevelEndTest, LeavingHomeRequestsABreakAdvertFromLevelTwo) {
    // Level 1 is left without a request, level 2 with exactly one.
    for (const auto& [level, requests] : {std::pair{1, 0}, std::pair{2, 1}}) {
        Restart();
        scene = GameScene::Build(world());
        store.SetInt("UnlockBooster2", 1);
        Load(level, "6;300;8");
        StepSeconds(2.f);
        game().OnButtonHome();
        StepSeconds(0.5f);
        EXPECT_FALSE(game().IsPlaying);
        EXPECT_FALSE(game().Group->Owner().ActiveSelf());
        EXPECT_FALSE(game().CanvasWorld->ActiveSelf());
        EXPECT_EQ(HomeController::Instance->CountShow, 1);
        EXPECT_EQ(scene.Plugin->CountRequestBreakAds, requests) << "level " << level;
    }
}

TEST_F(LevelEndTest, HideCanvasWithAnActionKeepsTheLevelOpen) {
    Load(10, "6;300;8");
    StepSeconds(2.f);
    int ran = 0;
    // The action runs in a later frame, so the counter is still 0 right after the call although
    // the screen is already hidden.
    game().HideCanvas([&ran] { ++ran; });
    EXPECT_FLOAT_EQ(game().Group->Alpha, 0.f);
    EXPECT_EQ(ran, 0);
    Step(2);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(game().IsPlaying);
    EXPECT_TRUE(game().CanvasWorld->ActiveSelf());
    // The stored action is dropped once it has run, so it cannot fire on a later hide.
    EXPECT_FALSE(game().actionDoneHide);
}

TEST_F(LevelEndTest, SettingsOverlayTogglesAndHidesAtTheEnd) {
    Load(10, "6;300;8");
    game().OnButtonSetting();
    EXPECT_TRUE(game().showSettingGame);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(game().CanvasSetting->Alpha, 1.f);
    // The second press closes what the first opened; the object is switched off only after the
    // fade, hence the wait.
    game().OnButtonSetting();
    StepSeconds(0.3f);
    EXPECT_FALSE(game().showSettingGame);
    EXPECT_FALSE(game().CanvasSetting->Owner().ActiveSelf());
}

TEST_F(LevelEndTest, RestartDiscardsTheSaveAndDropsTheStreak) {
    Load(10, "6;300;8;22,34");
    store.SetInt("CountMove", 5);
    store.SetInt("ScoreTarget", 80);
    // The save holds a stack at cell 12, which is (2,2). Finding that cell empty after the restart
    // shows that the level's own record was used.
    store.SetString("DataLevelSave", "6;300;8;12,55");
    StreakController& streak = *StreakController::Instance;
    const int32_t milestone = streak.DataStreaks.at(0).Target;
    // One win past the first milestone, so a drop to the milestone can be told apart from a drop
    // to zero.
    streak.CountStreak = milestone + 1;
    game().RestartLevel();
    EXPECT_EQ(game().CountMove, 0);
    EXPECT_TRUE(Cell(2, 2)->DataCell.empty()) << "the level starts fresh";
    EXPECT_EQ(streak.CountStreak, milestone) << "back to the milestone reached";
}

// Space skips a level only in developer mode, and never while a name is being typed.
TEST_F(LevelEndTest, SpaceSkipsToTheNextLevelOnlyAsADeveloperKey) {
    struct Case {
        bool Developer;
        bool Typing;
        int32_t Level;
    };
    for (const Case c : {Case{false, false, 10}, Case{true, false, 11}, Case{true, true, 10}}) {
        // Loads level 10 anew, as the case before may have moved on to 11.
        Load(10, "6;300;8");
        world().GetInput().SetDeveloperMode(c.Developer);
        if (c.Typing) {
            scene.Settings->ShowSetting();
            StepSeconds(0.5f);
            // The name field must have the focus for key presses to count as typing.
            UiEventSystem::Find(world())->SetFocus(scene.Settings->TextName);
            ASSERT_TRUE(world().GetInput().TextEntryActive());
        }
        world().GetInput().PressKey(Key::Space);
        // The key has to be down during a frame to be noticed, so the step comes between press and
        // release.
        Step();
        world().GetInput().ReleaseKey(Key::Space);
        EXPECT_EQ(game().CurrentLevel, c.Level) << c.Developer << c.Typing;
        EXPECT_EQ(store.GetInt("CurrentLevel"), 0) << "the skip is not stored";
        // Level 11 is far enough for the rank button, so the skip must refresh it as a win would.
        if (c.Level == 11) {
            EXPECT_TRUE(BottomPanelController::Instance->RankActive);
        }
    }
}

TEST_F(LevelEndTest, BoosterLabelsShowCountsOrPlus) {
    Load(10, "6;300;8");
    // The setters add to a starting count of one: the hammer goes to 0 and shows a plus, the hand
    // goes to 3, and the untouched refresh stays at 1.
    scene.Wallet->SetCountSkillHammer(-1);
    scene.Wallet->SetCountSkillHand(2);
    // The labels are brought up to date during a frame and not by the setters' callers.
    Step();
    EXPECT_EQ(game().TextSkillHammer->GetText(), "+");
    EXPECT_EQ(game().TextSkillHand->GetText(), "3");
    EXPECT_EQ(game().TextSkillSpawn->GetText(), "1");
}

}  // namespace
}  // namespace hexolo::testing
