/*
 * Exercises the pacing of ads against a scripted ad network whose fill each test picks, with time
 * moved by hand through Step and StepSeconds. Two counters drive the breaks: TimeCount has to pass
 * 45 s before CanShowBreakAds sets, and TimeCountBreak is compared with ads_break for breaks
 * inside a level. A break runs the overlay first and then the interstitial, and its coins fly once
 * the interstitial is closed. Rewarded requests report through a paid and an optional refused
 * callback. Stored settings have to be in place before the controller is built, while a test may
 * change the public fields afterwards.
 */
#include "services/ads/PluginController.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/services/ads/AdFixture.h"

namespace hexolo::testing {
namespace {

using Slot = DesktopAdProvider::SlotState;

class PluginControllerTest : public AdFixture {};

TEST_F(PluginControllerTest, StartReadsTheStoredPacingAndBringsBothAdsIn) {
    // The values go into the store before BuildLoaded, because the test expects the controller to
    // have them as soon as it is built.
    store.SetInt("time_watchads", 30);
    store.SetInt("ads_break", 120);
    store.SetInt("ads_resume", 0);
    store.SetInt("algorithm_type", 1);
    store.SetInt("next_game", 1);
    BuildLoaded();
    EXPECT_EQ(plugin->time_watchads, 30);
    EXPECT_EQ(plugin->ads_break, 120);
    EXPECT_EQ(plugin->ads_resume, 0);
    EXPECT_EQ(plugin->algorithm_type, 1);
    EXPECT_EQ(plugin->next_game, 1);
    EXPECT_TRUE(plugin->SdkReady());
    EXPECT_TRUE(plugin->CheckHaveInterstitial());
    EXPECT_TRUE(plugin->CheckHaveRewardAds());
}

TEST_F(PluginControllerTest, BreakIsPossibleOnceTheGapHasPassedWithAnInterstitialLoaded) {
    BuildLoaded();
    // BuildLoaded may already have used some seconds, so TimeCount is subtracted to land on 44 s
    // in total. The 1.1 s step below then reaches 45.1 s, just past the gap.
    StepSeconds(44 - plugin->TimeCount);
    EXPECT_FALSE(plugin->CanShowBreakAds);
    // While the latch is unset the call does nothing, so callers may ask for a break at any time.
    plugin->ShowBreakAds();
    EXPECT_FALSE(overlay->IsOnShow());
    StepSeconds(1.1f);
    EXPECT_TRUE(plugin->CanShowBreakAds);
    plugin->ShowBreakAds();
    EXPECT_TRUE(overlay->IsOnShow());
    // Taking the break spends the latch and sets the counter back to 0, so the next break needs a
    // whole new gap.
    EXPECT_FALSE(plugin->CanShowBreakAds);
    EXPECT_FLOAT_EQ(plugin->TimeCount, 0);
}

TEST_F(PluginControllerTest, WithoutALoadedInterstitialTheLatchNeverSets) {
    Build(AdFill::Fail);
    // 120 s is far beyond the 45 s gap, which leaves the missing interstitial as the reason the
    // latch stays unset.
    StepSeconds(120);
    EXPECT_FALSE(plugin->CanShowBreakAds);
    plugin->ShowBreakAds();
    EXPECT_FALSE(overlay->IsOnShow());
}

TEST_F(PluginControllerTest, ARewardedAdRestartsTheGap) {
    BuildLoaded();
    // This brings the counter to 30 s. Without the restart by the rewarded ad, the 44 s stepped
    // below would make 74 s and the latch would be set.
    StepSeconds(30 - plugin->TimeCount);
    plugin->ShowRewarded([] {});
    EXPECT_FLOAT_EQ(plugin->TimeCount, 0);
    ASSERT_TRUE(ads->Close());
    StepSeconds(44);
    EXPECT_FALSE(plugin->CanShowBreakAds) << "45 s count from the rewarded ad, not the start";
    StepSeconds(1.1f);
    EXPECT_TRUE(plugin->CanShowBreakAds);
}

TEST_F(PluginControllerTest, InLevelBreaksFollowAdsBreak) {
    struct Case {
        int adsBreak;
        float before;  // seconds of the level when the first stack is released
        bool breaks;
    };
    // With -1 in-level breaks are off even after 300 s. With 120 the level needs that many
    // seconds, so 100 is refused and 121 accepted. With 0 there is no interval of its own, and 50
    // s is enough because it passes the 45 s gap.
    const Case cases[] = {{-1, 300, false}, {120, 100, false}, {120, 121, true}, {0, 50, true}};
    for (const Case& c : cases) {
        Restart();
        BuildLoaded();
        plugin->ads_break = c.adsBreak;
        // Loading the ads may have moved this counter too, so it is zeroed here to make c.before
        // the exact age of the level.
        plugin->TimeCountBreak = 0;  // the level starts
        StepSeconds(c.before);
        // Each case waits longer than 45 s, so the latch is set in all of them and a refusal can
        // come only from ads_break.
        ASSERT_TRUE(plugin->CanShowBreakAds) << c.adsBreak;
        plugin->ShowBreakAdsInGame();
        EXPECT_EQ(overlay->IsOnShow(), c.breaks) << c.adsBreak << " at " << c.before;
        if (c.breaks) {
            EXPECT_FLOAT_EQ(plugin->TimeCountBreak, 0) << "the interval starts again";
        }
    }
}

TEST_F(PluginControllerTest, TheNextInLevelBreakWaitsTheFullIntervalAgain) {
    BuildLoaded();
    plugin->ads_break = 120;
    plugin->TimeCountBreak = 0;
    StepSeconds(121);
    plugin->ShowBreakAdsInGame();
    ASSERT_TRUE(overlay->IsOnShow());
    // The overlay has to finish before the interstitial appears, and Close is accepted only after
    // InterstitialCloseAfter seconds of the ad.
    RunOverlay();
    StepSeconds(ads->Settings().InterstitialCloseAfter);
    ASSERT_TRUE(ads->Close());
    StepSeconds(100);  // the 45 s gap has passed again, the 120 s have not
    ASSERT_TRUE(plugin->CanShowBreakAds);
    plugin->ShowBreakAdsInGame();
    EXPECT_FALSE(overlay->IsOnShow());
    // 100 and 25 make 125 s since the ad was closed, which is over the 120 s interval whatever
    // time the overlay and the ad added.
    StepSeconds(25);
    plugin->ShowBreakAdsInGame();
    EXPECT_TRUE(overlay->IsOnShow());
}

TEST_F(PluginControllerTest, LoadFailuresBackOffUpToAMinuteAndASuccessResetsThem) {
    Build(AdFill::Fail);
    std::vector<float> waits;
    for (int failures = 0; failures < 7; ++failures) {
        // Each load is answered after the network's wait; the retry is then due.
        StepSeconds(ads->Settings().LoadSeconds + 0.05f);
        // The delay is read just after the failure and then stepped out in full, so the next pass
        // of the loop begins with a new load.
        waits.push_back(plugin->RetryIn(AdFormat::Interstitial));
        EXPECT_EQ(plugin->retryAttempt, failures + 1);
        StepSeconds(plugin->RetryIn(AdFormat::Interstitial));
    }
    // The attempt is counted before its delay is worked out, so the first failure waits 2 s and
    // not 1. The sixth reaches 64 s and the seventh stays there. The tolerance of 0.1 covers the
    // 0.05 s stepped past the answer.
    const float expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (size_t i = 0; i < waits.size(); ++i) EXPECT_NEAR(waits[i], expected[i], 0.1f) << i;
    EXPECT_EQ(plugin->retryAttemptReward, plugin->retryAttempt)
        << "the rewarded ad backs off alike";

    ads->SetFill(AdFill::Fill);
    // Stepping the longest delay gives both formats time to load again, and the success puts their
    // counters back to 0.
    StepSeconds(64);
    EXPECT_TRUE(plugin->CheckHaveInterstitial());
    EXPECT_EQ(plugin->retryAttempt, 0);
    EXPECT_EQ(plugin->retryAttemptReward, 0);
}

TEST_F(PluginControllerTest, RetryDelaysDoubleAndStopAt64Seconds) {
    // The delay is 2 to the power of the attempt, held at 64 from attempt 6 on: attempt 3 gives 8,
    // attempt 8 still gives 64.
    const float expected[] = {1, 2, 4, 8, 16, 32, 64, 64, 64};
    for (int attempt = 0; attempt < 9; ++attempt)
        EXPECT_FLOAT_EQ(PluginController::RetryDelaySeconds(attempt), expected[attempt]);
    // Doubling a million times would overflow, so the limit has to hold for huge attempt counts as
    // well.
    EXPECT_FLOAT_EQ(PluginController::RetryDelaySeconds(1000000), 64);
}

TEST_F(PluginControllerTest, ARewardedRequestWithNothingLoadedRunsNothing) {
    for (const AdFill fill : {AdFill::None, AdFill::Fail, AdFill::Slow}) {
        Restart();
        Build(fill);
        StepSeconds(2);
        int paid = 0;
        int refused = 0;
        // The refusal callback is optional. This call leaves it out and must still be harmless,
        // which is why refused ends at 1 after two requests.
        plugin->ShowRewarded([&] { ++paid; });
        plugin->ShowRewarded([&] { ++paid; }, [&] { ++refused; });
        // The wait shows that a refused request is dropped and not kept to be paid later.
        StepSeconds(30);
        EXPECT_EQ(paid, 0) << AdFillName(fill);
        EXPECT_EQ(refused, 1) << AdFillName(fill);
        EXPECT_FALSE(ads->Showing());
    }
}

TEST_F(PluginControllerTest, TheRewardIsPaidAFrameAfterTheCountdownAndNeverWhenClosedEarly) {
    BuildLoaded();
    int paid = 0;
    int unpaid = 0;
    plugin->ShowRewarded([&] { ++paid; }, [&] { ++unpaid; });
    EXPECT_EQ(ads->Showing(), AdFormat::Rewarded);
    // Closing one second before the countdown ends counts as not watched: the second callback runs
    // and the first does not.
    StepSeconds(ads->Settings().RewardedSeconds - 1);
    ASSERT_TRUE(ads->Close());
    StepSeconds(1);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(unpaid, 1);
    EXPECT_FALSE(plugin->RewardedBusy());

    StepSeconds(1);  // the next rewarded ad has loaded
    // This ad runs to its end without a Close. The loop stops at the first frame with no ad on
    // show, so the check after it falls between the end of the ad and the payment. The unpaid
    // count of 1 is left from the first ad.
    plugin->ShowRewarded([&] { ++paid; }, [&] { ++unpaid; });
    while (ads->Showing()) Step();
    EXPECT_EQ(paid, 0) << "the reward waits one frame after the ad";
    Step();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(unpaid, 1);
}

TEST_F(PluginControllerTest, ASecondRewardedRequestWhileOneIsOnShowIsRefused) {
    BuildLoaded();
    std::vector<int> paid;
    plugin->ShowRewarded([&] { paid.push_back(1); });
    int refused = 0;
    // The second request is answered at once through its own callback and is not queued. It must
    // not replace the reward of the ad already on show, so only 1 is paid at the end.
    plugin->ShowRewarded([&] { paid.push_back(2); }, [&] { ++refused; });
    EXPECT_EQ(refused, 1);
    StepSeconds(ads->Settings().RewardedSeconds + 0.2f);
    EXPECT_EQ(paid, std::vector<int>{1});
}

TEST_F(PluginControllerTest, ARewardPendingWhenTheControllerGoesIsDropped) {
    BuildLoaded();
    int paid = 0;
    plugin->ShowRewarded([&] { ++paid; });
    StepSeconds(3);
    // Destroying the object ends the controller before the reward is due. The callback must not
    // run afterwards, and Instance has to be null so that nobody reaches the destroyed controller.
    world().Destroy(world().Find("Controllers"));  // the network goes with it
    StepSeconds(10);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(PluginController::Instance, nullptr);
}

TEST_F(PluginControllerTest, TheBreakOverlayCountsDownThenTheInterstitialShowsAndIsCounted) {
    BuildLoaded();
    // Setting the latch by hand saves waiting out the 45 s gap; the interstitial is already
    // loaded.
    plugin->CanShowBreakAds = true;
    plugin->ShowBreakAds();
    EXPECT_TRUE(overlay->Owner().ActiveSelf());
    StepSeconds(overlay->TimeShowAds - 0.1f);
    EXPECT_FALSE(ads->Showing()) << "the overlay comes first";
    RunOverlay();
    EXPECT_FALSE(overlay->Owner().ActiveSelf());
    EXPECT_EQ(ads->Showing(), AdFormat::Interstitial);
    EXPECT_EQ(store.GetInt("CountAdsInter"), 1);
    EXPECT_EQ(host.InFlight, PluginController::BreakCoins) << "stored when the overlay closes";
    EXPECT_TRUE(host.Flights.empty()) << "they fly in once the interstitial is closed";

    EXPECT_FALSE(ads->Close()) << "the close button shows after 5 s";
    StepSeconds(ads->Settings().InterstitialCloseAfter);
    ASSERT_TRUE(ads->Close());
    // The flight does not start inside Close, so a few frames pass before it is checked.
    Step(3);
    ASSERT_EQ(host.Flights.size(), 1u);
    EXPECT_EQ(host.Flights[0].Amount, PluginController::BreakCoins);
    EXPECT_EQ(host.Flights[0].From, overlay->Coin);
    EXPECT_FLOAT_EQ(host.Flights[0].Scale, PluginController::BreakCoinScale);
    EXPECT_EQ(ads->State(AdFormat::Interstitial), Slot::Loading) << "the next one loads at once";
}

// The ad can go while the overlay counts down; its coins must still land.
TEST_F(PluginControllerTest, BreakCoinsLandAtOnceWhenNoInterstitialIsShown) {
    BuildLoaded();
    plugin->CanShowBreakAds = true;
    plugin->ShowBreakAds();
    // The fill is withdrawn after the break was accepted, so the overlay runs to its end with no
    // interstitial to follow. CountAdsInter stays 0, and the coin flight starts without waiting
    // for an ad to close.
    ads->SetFill(AdFill::None);
    RunOverlay();
    EXPECT_FALSE(ads->Showing());
    EXPECT_EQ(store.GetInt("CountAdsInter"), 0);
    EXPECT_EQ(host.InFlight, PluginController::BreakCoins);
    ASSERT_EQ(host.Flights.size(), 1u);
    EXPECT_EQ(host.Flights[0].Amount, PluginController::BreakCoins);
}

TEST_F(PluginControllerTest, ComingBackToTheForegroundBreaksUnlessOffOrAfterRating) {
    struct Case {
        int adsResume;
        bool rating;
        bool breaks;
    };
    // With ads_resume at 1 a return shows a break, unless IsRateApp is set. With 0 it shows none.
    for (const Case& c : {Case{1, false, true}, Case{1, true, false}, Case{0, false, false}}) {
        Restart();
        BuildLoaded();
        plugin->ads_resume = c.adsResume;
        plugin->IsRateApp = c.rating;
        StepSeconds(45);
        ASSERT_TRUE(plugin->CanShowBreakAds);
        world().Pause();
        EXPECT_FALSE(overlay->IsOnShow()) << "leaving shows nothing";
        world().Resume();
        EXPECT_EQ(overlay->IsOnShow(), c.breaks) << c.adsResume << c.rating;
        if (c.rating && c.adsResume == 1) {
            EXPECT_FALSE(plugin->IsRateApp);
            // The spared return cleared IsRateApp but did not spend the latch, so leaving and
            // coming back again shows the break at once.
            world().Pause();
            world().Resume();
            EXPECT_TRUE(overlay->IsOnShow()) << "only the return from rating is spared";
        }
    }
}

TEST_F(PluginControllerTest, TheBannerWaitsForTheNetworkAndFollowsShowAndHide) {
    Build(AdFill::None);
    // The request is remembered while the network has no fill, and the banner appears without a
    // second call once it does.
    plugin->ShowBanner();
    StepSeconds(1);
    EXPECT_FALSE(ads->BannerShown());
    ads->SetFill(AdFill::Fill);
    Step(2);
    EXPECT_TRUE(ads->BannerShown()) << "asked for before the network was up";
    plugin->HideBanner();
    EXPECT_FALSE(ads->BannerShown());
}

TEST_F(PluginControllerTest, WithoutANetworkNothingShows) {
    // The controller is added alone, without the fixture's Build, so there is no network behind
    // it. Every request must then pass quietly.
    Object* controllers = world().CreateObject("Controllers");
    plugin = controllers->AddComponent<PluginController>();
    Step();
    int paid = 0;
    plugin->ShowRewarded([&] { ++paid; });
    plugin->CanShowBreakAds = true;
    plugin->ShowAds();
    plugin->ShowBanner();
    StepSeconds(60);
    EXPECT_EQ(paid, 0);
    // The latch was forced on above, so the check is on the pair: a set latch must not go together
    // with an interstitial that counts as loaded.
    EXPECT_FALSE(plugin->CanShowBreakAds && plugin->CheckHaveInterstitial());
    EXPECT_EQ(store.GetInt("CountAdsInter"), 0);
}

}  // namespace
}  // namespace hexolo::testing
