// The flows that wait for an advertisement, played through the driver on the whole scene with
// the desktop ad network: watch cells, the revive, the lives and booster offers, and breaks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "meta/lives/BuyHeart.h"
#include "meta/result/ResultController.h"
#include "meta/wallet/CurrencyManager.h"
#include "services/ads/DesktopAdPanels.h"
#include "services/ads/PluginController.h"
#include "services/ads/WaitShowAds.h"
#include "sim/SimDriver.h"
#include "tests/support/scene/DriverFixture.h"

namespace hexolo::testing {
namespace {

// Level index 3 of the catalogue has watch cells at (4, 0) and (4, 4).
constexpr int kWatchLevel = 3;
// The last free cell, (4, 4), filled by a stack that clears nothing loses the level.
constexpr const char* kLosingRecord =
    "10;500;5;0,02;1,12;2,02;3,12;4,02;5,12;6,22;7,12;8,22;9,12;10,02;11,32;12,02;13,32;14,02;"
    "15,12;16,22;17,12;18,22;19,12;20,02;21,32;22,02;23,32";

// Plays each flow with driver commands and then reads the cells, the wallet and the ad provider
// directly. SetUp fills the ads for every test, so a test that needs none has to send "ads none"
// itself.
class AdFlowTest : public DriverFixture {
  protected:
    void SetUp() override {
        DriverFixture::SetUp();
        Run("ads fill");
    }
    // Only a refusal or a missing answer makes this false; the rest of the answer is not looked
    // at.
    bool Ok(const std::string& line) { return Run(line).find("\"ok\":true") != std::string::npos; }

    // A level with both ads loaded.
    void Play(int level) {
        // A failed ASSERT in a helper leaves only the helper, and the calling test carries on.
        ASSERT_TRUE(Ok("level " + std::to_string(level)));
        ASSERT_TRUE(Ok("frames 60"));
        ASSERT_TRUE(scene.Plugin->CheckHaveRewardAds());
    }
    void Lose() {
        // The record is set before the level is entered, and the stack then goes on the board's
        // last free cell. The loss costs one life, so tests calling this find 4 of 5 left.
        ASSERT_TRUE(Ok("record " + std::string(kLosingRecord)));
        ASSERT_TRUE(Ok("level 10"));
        ASSERT_TRUE(Ok("frames 60"));
        ASSERT_TRUE(Ok("tray 0 02"));
        ASSERT_TRUE(Ok("place 0 4 4"));
        ASSERT_TRUE(Ok("wait-screen result"));
        ASSERT_TRUE(Ok("frames 30"));
    }
    DesktopAdProvider& ads() { return *DesktopAdPanels::Provider(); }
    CurrencyManager& wallet() { return *scene.Wallet; }
};

TEST_F(AdFlowTest, AWatchCellOpensOnceItsRewardedAdHasBeenWatched) {
    Play(kWatchLevel);
    ASSERT_EQ(Cell(4, 0)->TypeLane, TypeLane::WATCH);
    ASSERT_TRUE(Ok("tap 4 0"));
    EXPECT_EQ(ads().Showing(), AdFormat::Rewarded);
    EXPECT_EQ(Cell(4, 0)->TypeLane, TypeLane::WATCH) << "nothing before the ad has run";
    EXPECT_TRUE(world().Find("AdRewarded")->ActiveSelf()) << "the panel is on screen";
    EXPECT_TRUE(Ok("ad-finish"));
    EXPECT_EQ(Cell(4, 0)->TypeLane, TypeLane::DEFAULT);
    // Only the tapped cell opens; the level's other watch cell still needs an ad of its own.
    EXPECT_EQ(Cell(4, 4)->TypeLane, TypeLane::WATCH);
    EXPECT_FALSE(world().Find("AdRewarded")->ActiveSelf());
}

TEST_F(AdFlowTest, ClosingTheRewardedAdEarlyLeavesTheCellClosed) {
    Play(kWatchLevel);
    ASSERT_TRUE(Ok("tap 4 0"));
    // The ad runs for a while first, so this covers closing it part of the way through and not
    // just at once.
    ASSERT_TRUE(Ok("frames 300"));
    EXPECT_TRUE(Ok("ad-close"));
    EXPECT_TRUE(Ok("frames 5"));
    EXPECT_EQ(Cell(4, 0)->TypeLane, TypeLane::WATCH);
    EXPECT_FALSE(ads().Showing());
}

TEST_F(AdFlowTest, WithNoAdLoadedATapOnAWatchCellDoesNothing) {
    ASSERT_TRUE(Ok("ads none"));
    // Play can't be used here, because it asserts that a rewarded ad is loaded.
    ASSERT_TRUE(Ok("level " + std::to_string(kWatchLevel)));
    ASSERT_TRUE(Ok("tap 4 0"));
    // The long wait would also reveal an ad that was shown late.
    ASSERT_TRUE(Ok("frames 600"));
    EXPECT_FALSE(ads().Showing());
    EXPECT_EQ(Cell(4, 0)->TypeLane, TypeLane::WATCH);
}

TEST_F(AdFlowTest, ALossIsRevivedByWatching) {
    Lose();
    ASSERT_EQ(wallet().Heart, 4);
    ASSERT_TRUE(Ok("button ResultController.SaveLifeByWatch"));
    EXPECT_EQ(ads().Showing(), AdFormat::Rewarded);
    EXPECT_TRUE(Ok("ad-finish"));
    EXPECT_TRUE(Ok("wait-screen level"));
    EXPECT_TRUE(game().IsPlaying);
    // The life lost in Lose comes back, 4 + 1 = 5.
    EXPECT_EQ(wallet().Heart, 5) << "the revive gives the life back";
}

TEST_F(AdFlowTest, AReviveAdClosedEarlyRevivesNothing) {
    Lose();
    ASSERT_TRUE(Ok("button ResultController.SaveLifeByWatch"));
    ASSERT_TRUE(Ok("ad-close"));
    ASSERT_TRUE(Ok("frames 30"));
    EXPECT_FALSE(game().IsPlaying);
    // The offer stays on screen after the closed ad.
    EXPECT_TRUE(ResultController::Instance->ObjectSaveLife->ActiveInHierarchy());
    EXPECT_EQ(wallet().Heart, 4);
}

TEST_F(AdFlowTest, LivesAndBoostersAreEarnedByWatchingOnly) {
    // SetHeart takes a change, not a total: 5 - 4 leaves 1. The hammer call below works the same
    // way, adding minus the current count to reach 0.
    wallet().SetHeart(-4);
    wallet().SetCountSkillHammer(-wallet().CountSkillHammer);
    Play(2);
    // Entering level index 2 brings up the new booster notice, which has to be dismissed before
    // other buttons are used.
    ASSERT_TRUE(Ok("button NotificationNewBooster.OnButtonContinue"));
    ASSERT_TRUE(Ok("frames 30"));
    BuyHeart::Instance->Show();
    ASSERT_TRUE(Ok("button BuyHeart.OnButtonWatch"));
    ASSERT_TRUE(Ok("ad-close"));
    // Still the single life left at the start, since an ad closed early pays nothing.
    EXPECT_EQ(wallet().Heart, 1);
    ASSERT_TRUE(Ok("frames 60"));
    ASSERT_TRUE(Ok("button BuyHeart.OnButtonWatch"));
    ASSERT_TRUE(Ok("ad-finish"));
    // One finished ad adds two lives, 1 + 2 = 3.
    EXPECT_EQ(wallet().Heart, 3);

    ASSERT_TRUE(Ok("frames 60"));
    ASSERT_TRUE(Ok("button OnButtonSkillHammer"));  // none left: the purchase popup
    ASSERT_TRUE(Ok("frames 30"));
    ASSERT_TRUE(Ok("button BuySkill.OnButtonWatch"));
    ASSERT_TRUE(Ok("ad-finish"));
    EXPECT_EQ(wallet().CountSkillHammer, 1);
}

TEST_F(AdFlowTest, ASecondRewardedRequestDoesNotTakeTheFirstOnesReward) {
    Play(kWatchLevel);
    const int hearts = wallet().Heart;
    ASSERT_TRUE(Ok("tap 4 0"));
    BuyHeart::Instance->OnButtonWatch();  // pressed behind the panel: refused
    ASSERT_TRUE(Ok("ad-finish"));
    EXPECT_EQ(Cell(4, 0)->TypeLane, TypeLane::DEFAULT);
    // The finished ad pays only the request that opened it, so the cell opens and no lives are
    // added.
    EXPECT_EQ(wallet().Heart, hearts);
}

TEST_F(AdFlowTest, ARewardForACellOfAFinishedBoardTouchesNothing) {
    Play(kWatchLevel);
    ASSERT_TRUE(Ok("tap 4 0"));
    ASSERT_TRUE(Ok("level " + std::to_string(kWatchLevel)));  // a new board; the old is gone
    ASSERT_TRUE(Ok("ad-finish"));
    // The new board has a watch cell at the same coordinates, and the reward earned for the old
    // cell must not open it.
    EXPECT_EQ(Cell(4, 0)->TypeLane, TypeLane::WATCH);
}

TEST_F(AdFlowTest, BreaksComeOnlyFromLevelIndex2) {
    struct Case {
        int level;
        bool breaks;
    };
    for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, true}}) {
        // All three cases run in one scene, so the settings and the record are set again each time
        // round.
        ASSERT_TRUE(Ok("remote time_watchads 1"));
        ASSERT_TRUE(Ok("remote ads_break 0"));
        ASSERT_TRUE(Ok("record 1;300;6;2,23"));
        Play(c.level);
        if (c.level == 2) {
            ASSERT_TRUE(Ok("button NotificationNewBooster.OnButtonContinue"));
        }
        ASSERT_TRUE(Ok("frames 120"));
        // The break is due by time at every level, so its absence at levels 0 and 1 can only come
        // from the level rule.
        ASSERT_TRUE(scene.Plugin->CanShowBreakAds) << c.level;
        ASSERT_TRUE(Ok("tray 1 11"));
        Run("place 1 3 0");
        EXPECT_EQ(WaitShowAds::Instance->IsOnShow(), c.breaks) << "placing at level " << c.level;
        if (c.breaks) {
            // These frames let the overlay run out, after which the interstitial appears.
            // Finishing it leaves no ad open.
            ASSERT_TRUE(Ok("frames 200"));
            ASSERT_EQ(ads().Showing(), AdFormat::Interstitial);
            ASSERT_TRUE(Ok("ad-finish"));
        }
    }
}

TEST_F(AdFlowTest, TheBreakOverlaysCoinsLandInTheBalance) {
    ASSERT_TRUE(Ok("remote time_watchads 1"));
    Play(2);
    ASSERT_TRUE(Ok("frames 60"));
    const int coins = wallet().Coin;
    // Coming back from a pause is the other way to a break, with no placement needed.
    ASSERT_TRUE(Ok("pause"));
    ASSERT_TRUE(Ok("resume"));
    ASSERT_TRUE(WaitShowAds::Instance->IsOnShow());
    ASSERT_TRUE(Ok("ads none"));  // the interstitial is gone before the overlay ends
    ASSERT_TRUE(Ok("frames 300"));
    EXPECT_FALSE(WaitShowAds::Instance->IsOnShow());
    EXPECT_EQ(wallet().Coin, coins + PluginController::BreakCoins);
    EXPECT_EQ(wallet().CoinInFlight(), 0);
    // The coins must be in the store as well as in memory, with none left in flight, even though
    // no interstitial followed.
    EXPECT_EQ(store.GetInt("CurrencyCoin"), coins + PluginController::BreakCoins);
}

}  // namespace
}  // namespace hexolo::testing
