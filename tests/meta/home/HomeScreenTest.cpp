/*
 * Drives the home screen and its tab bar through the shared fixture and reads the result from the
 * widgets. A typical test puts progress into the store or the flow, opens the screen with Launch
 * or Show, runs some frames and then looks at labels, badge and active flags. Stored values go in
 * before Launch, so that the screen opens with them. Level starts are not played but read back
 * from the calls recorded in flow.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "net/account/UserController.h"
#include "tests/support/meta/MetaScreenFixture.h"

namespace hexolo::testing {
namespace {

using HomeScreenTest = MetaScreenFixture;

// The popup needs all three at once: no lives, no infinite lives and no saved level. Any one of
// them missing starts the level.
TEST_F(HomeScreenTest, PlayWithNoLivesOpensTheLivesPopupUnlessALevelIsSaved) {
    struct Case {
        int heart;
        bool infinite;
        int cache;
        bool popup;
    };
    const Case cases[] = {
        {0, false, 0, true},
        {0, false, 1, false},  // a saved level resumes even with no lives
        {0, true, 0, false},
        {1, false, 0, false},
    };
    for (const Case& c : cases) {
        // The cases share one screen, so the recorded calls are emptied and home is shown again,
        // as a started level has left it inactive.
        flow.Calls.clear();
        home->Show(0);
        Step(20);
        // Written straight to the fields, so the case gets exactly this balance whatever the
        // wallet's own rules for changing it are.
        wallet->Heart = c.heart;
        wallet->IsInfiHeart = c.infinite;
        store.SetInt("CacheGame", c.cache);
        // CountShow keeps growing over the cases, so only the difference says whether this press
        // opened the popup.
        const int popups = lives->CountShow;
        home->OnButtonPlay();
        Step(2);
        const std::string which = "heart " + std::to_string(c.heart) + " cache " +
                                  std::to_string(c.cache) + " infinite " +
                                  std::to_string(c.infinite);
        EXPECT_EQ(lives->CountShow - popups, c.popup ? 1 : 0) << which;
        // Home stays active behind the popup and is left only when a level starts.
        EXPECT_EQ(home->Owner().ActiveSelf(), c.popup) << which;
        EXPECT_EQ(flow.Calls,
                  c.popup ? std::vector<std::string>{} : std::vector<std::string>{"ShowLevel 0"})
            << which;
        EXPECT_EQ(wallet->Heart, c.heart) << "starting a level spends no life";
    }
}

// One home screen going through the balances in turn, so each case also shows the badge
// following a change in either direction.
TEST_F(HomeScreenTest, ColouringBadgePulsesOnlyAbove200PencilsWhileAPictureIsOpen) {
    struct Case {
        int pencils;
        int unlocked;
        bool shown;
    };
    // 200 is the limit itself and shows nothing, 201 is the first balance that does. In the last
    // case every picture is finished, so even 250 pencils have nothing to colour.
    const Case cases[] = {
        {250, 0, true}, {200, 0, false}, {201, 0, true}, {199, 0, false}, {250, kPictures, false}};
    store.SetInt("FirstOpen", 1);
    for (const Case& c : cases) {
        store.SetInt("UnlockPicture", c.unlocked);
        home->Launch();
        // SetPencilCollect takes a change, not a balance: going from 250 to 200 passes -50.
        wallet->SetPencilCollect(c.pencils - wallet->PencilCollect);
        Step(2);
        const std::string which =
            std::to_string(c.pencils) + " pencils, " + std::to_string(c.unlocked) + " finished";
        Object& badge = home->NoticeDraw->Owner();
        EXPECT_EQ(badge.ActiveSelf(), c.shown) << which;
        EXPECT_EQ(home->TextPencil->GetText(), std::to_string(c.pencils)) << which;
        // The pulse comes and goes, so the largest scale over 150 frames is kept instead of
        // reading one moment. A hidden badge must stay below the same threshold.
        float largest = badge.LocalScale().x;
        for (int i = 0; i < 150; ++i) {
            Step();
            largest = std::max(largest, badge.LocalScale().x);
        }
        EXPECT_EQ(largest > 1.1f, c.shown) << which << ": it pulses within 2.5 s when shown";
    }
}

TEST_F(HomeScreenTest, TheBadgeSitsOnTheOpenPictureAndPulses) {
    // One finished picture makes index 1 the open one, and the badge hangs under that picture's
    // draw button.
    store.SetInt("UnlockPicture", 1);
    store.SetInt("FirstOpen", 1);
    wallet->SetPencilCollect(300);
    home->Launch();
    Step(2);
    Object& badge = home->NoticeDraw->Owner();
    EXPECT_EQ(badge.Parent(), &home->ListPicture[1]->ButtonDraw->Owner());
    float largest = 1;
    for (int i = 0; i < 150; ++i) {
        Step();
        largest = std::max(largest, badge.LocalScale().x);
    }
    EXPECT_GT(largest, 1.1f) << "a pulse within 2.5 s";
    // The pulse may reach PulseScale but not pass it; the small margin is for float rounding.
    EXPECT_LE(largest, NoticeIcon::PulseScale + 1e-4f);
    // Hiding also puts the scale back to 1, so no half-finished pulse is left on the badge.
    home->NoticeDraw->Hide();
    EXPECT_FALSE(badge.ActiveSelf());
    EXPECT_FLOAT_EQ(badge.LocalScale().x, 1);
}

TEST_F(HomeScreenTest, EachFinishedPictureFillsOneThirtiethOfTheCollectionRing) {
    store.SetInt("FirstOpen", 1);
    home->Launch();
    EXPECT_FLOAT_EQ(home->FillCollection->FillAmount, 0);
    // Each call moves the saved count, the open picture, the ring and the badge together, with no
    // frame in between: two calls give 2 / 30 of the ring and put the badge on picture 2.
    home->IncreaseUnlockPicture();
    home->IncreaseUnlockPicture();
    EXPECT_FLOAT_EQ(home->FillCollection->FillAmount, 2.f / 30.f);
    EXPECT_EQ(store.GetInt("UnlockPicture"), 2);
    EXPECT_EQ(home->IndexPicture, 2);
    EXPECT_EQ(home->NoticeDraw->Owner().Parent(), &home->ListPicture[2]->ButtonDraw->Owner());
}

// The percentage is cut, not rounded: 299 of 300 is 99.67 and reads 99%, so 100% appears only when
// the picture is complete. A picture with no points reads 0% instead of dividing by zero.
TEST_F(HomeScreenTest, PercentOfAPictureIsWholeAndZeroWithoutPoints) {
    EXPECT_EQ(HomeController::PercentText(0, 0), "0%");
    EXPECT_EQ(HomeController::PercentText(1, 3), "33%");
    EXPECT_EQ(HomeController::PercentText(299, 300), "99%");
    EXPECT_EQ(HomeController::PercentText(300, 300), "100%");
}

TEST_F(HomeScreenTest, ShowingHomeLabelsTheNextLevelOneBased) {
    // Levels count from 0 inside and from 1 on the label, so level 4 reads "LEVEL 5".
    flow.Level = 4;
    home->Show(1);
    Step(20);
    EXPECT_EQ(home->TextLevel->GetText(), "LEVEL 5");
    EXPECT_TRUE(home->BoardHeart->ActiveSelf());
    EXPECT_TRUE(home->BottomPanel->ActiveSelf());
    EXPECT_FLOAT_EQ(home->Group().Alpha, 1);
}

TEST_F(HomeScreenTest, RankingTabBeforeItUnlocksShowsComingSoonForTwoSeconds) {
    // One level short of the unlock, the last level at which the tab is still refused.
    flow.Level = UserController::DefaultLevelUnlockTournament - 1;
    ItemBottom* rank = tabs->ListItemBottom[2];
    home->Show(0);
    Step();
    tabs->OnButtonSelectItem(BottomPanelController::TabRank);
    EXPECT_TRUE(rank->Notice->ActiveSelf());
    EXPECT_EQ(tabs->IdSelect, BottomPanelController::TabHome);
    EXPECT_TRUE(home->Owner().ActiveSelf());
    EXPECT_FALSE(rank->TextItem->ActiveSelf()) << "the tab stays unselected";
    // Checked at 1.9 s and again at 2.1 s, so the test does not depend on the exact frame where
    // the notice goes.
    StepSeconds(1.9f);
    EXPECT_TRUE(rank->Notice->ActiveSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(rank->Notice->ActiveSelf());
}

TEST_F(HomeScreenTest, TabBarStartsWithTheSelectedTabRaised) {
    ItemBottom* homeTab = tabs->ListItemBottom[0];
    ItemBottom* rank = tabs->ListItemBottom[2];
    EXPECT_TRUE(homeTab->TextItem->ActiveSelf());
    EXPECT_FLOAT_EQ(homeTab->Icon->Owner().LocalPosition().y, ItemBottom::IconRaisedY);
    // The selected tab cannot be pressed again; a tab without a button passes as well.
    EXPECT_FALSE(homeTab->MyButton != nullptr && homeTab->MyButton->Interactable);
    EXPECT_FALSE(rank->TextItem->ActiveSelf());
    EXPECT_FLOAT_EQ(rank->Icon->Owner().LocalPosition().y, ItemBottom::IconRestY);
    EXPECT_FALSE(tabs->RankActive);
}

}  // namespace
}  // namespace hexolo::testing
