#include "services/ads/DesktopAdProvider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include <string>
#include <vector>

namespace hexolo::testing {
namespace {

using Slot = DesktopAdProvider::SlotState;

// Writes every notification as one word, in order.
class Journal : public AdListener {
  public:
    void OnSdkInitialized() override { Lines.push_back("up"); }
    void OnAdLoaded(AdFormat f, const AdInfo&) override { Add("loaded", f); }
    void OnAdLoadFailed(AdFormat f, const std::string&, const AdError&) override {
        Add("failed", f);
    }
    void OnAdDisplayed(AdFormat f, const AdInfo&) override { Add("displayed", f); }
    void OnAdDisplayFailed(AdFormat f, const AdInfo&, const AdError&) override {
        Add("display-failed", f);
    }
    void OnAdHidden(AdFormat f, const AdInfo&) override { Add("hidden", f); }
    void OnAdClicked(AdFormat f, const AdInfo&) override { Add("clicked", f); }
    void OnAdRevenuePaid(AdFormat f, const AdInfo&) override { Add("revenue", f); }
    void OnRewardReceived(const AdInfo&, const AdReward&) override { Lines.push_back("reward"); }

    void Add(const char* what, AdFormat f) {
        Lines.push_back(std::string(what) + " " + std::string(AdFormatName(f)));
    }
    std::vector<std::string> Take() { return std::exchange(Lines, {}); }
    std::vector<std::string> Lines;
};

class DesktopAdProviderTest : public ::testing::Test {
  protected:
    void Up(AdFill fill) {
        ads.SetFill(fill);
        ads.SetListener(&journal);
        ads.Initialize("");
        ads.Poll(0);
    }
    void Pass(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) ads.Poll(0.1f);
    }

    DesktopAdProvider ads;
    Journal journal;
};

TEST_F(DesktopAdProviderTest, AnInterstitialLoadsShowsAndClosesOnlyAfterItsWait) {
    Up(AdFill::Fill);
    EXPECT_EQ(journal.Take(), std::vector<std::string>{"up"});
    ads.LoadInterstitial("i");
    EXPECT_EQ(ads.State(AdFormat::Interstitial), Slot::Loading);
    Pass(0.6f);
    EXPECT_TRUE(ads.IsInterstitialReady("i"));
    EXPECT_FALSE(ads.IsInterstitialReady("other unit"));
    ads.ShowInterstitial("i");
    Pass(4.8f);
    EXPECT_FALSE(ads.CanClose());
    EXPECT_FALSE(ads.Close());
    Pass(0.3f);
    ads.Click();
    EXPECT_TRUE(ads.Close());
    ads.Poll(0);
    EXPECT_EQ(journal.Take(),
              (std::vector<std::string>{"loaded interstitial", "displayed interstitial",
                                        "revenue interstitial", "clicked interstitial",
                                        "hidden interstitial"}));
    EXPECT_EQ(ads.State(AdFormat::Interstitial), Slot::Idle);
}

TEST_F(DesktopAdProviderTest, ARewardedAdPaysOnlyWhenItsCountdownEnds) {
    Up(AdFill::Fill);
    ads.LoadRewarded("r");
    Pass(0.6f);
    ads.ShowRewarded("r");
    Pass(ads.Settings().RewardedSeconds + 0.2f);
    EXPECT_FALSE(ads.Showing());
    journal.Take();
    ads.LoadRewarded("r");
    Pass(0.6f);
    ads.ShowRewarded("r");
    Pass(3);
    EXPECT_TRUE(ads.Close()) << "a rewarded ad can be left at any time";
    ads.Poll(0);
    const std::vector<std::string> early = journal.Take();
    EXPECT_EQ(std::count(early.begin(), early.end(), "reward"), 0);
    EXPECT_EQ(early.back(), "hidden rewarded");
}

TEST_F(DesktopAdProviderTest, EveryAnswerOfTheNetwork) {
    struct Case {
        AdFill fill;
        float wait;
        const char* answer;  // empty: none
    };
    const Case cases[] = {{AdFill::Fill, 0.6f, "loaded rewarded"},
                          {AdFill::Slow, 0.6f, ""},
                          {AdFill::Slow, 8.2f, "loaded rewarded"},
                          {AdFill::Fail, 0.6f, "failed rewarded"},
                          {AdFill::None, 60, ""}};
    for (const Case& c : cases) {
        DesktopAdProvider fresh;
        Journal heard;
        fresh.SetFill(c.fill);
        fresh.SetListener(&heard);
        fresh.Initialize("");
        fresh.Poll(0);
        fresh.LoadRewarded("r");
        for (float t = 0; t < c.wait; t += 0.1f) fresh.Poll(0.1f);
        std::vector<std::string> lines = heard.Take();
        if (!lines.empty() && lines[0] == "up") lines.erase(lines.begin());
        EXPECT_EQ(lines,
                  c.answer[0] ? std::vector<std::string>{c.answer} : std::vector<std::string>{})
            << AdFillName(c.fill) << " after " << c.wait;
    }
}

TEST_F(DesktopAdProviderTest, LosingTheNetworkDropsLoadedAdsUntilItIsBack) {
    Up(AdFill::Fill);
    ads.LoadRewarded("r");
    Pass(0.6f);
    ASSERT_TRUE(ads.IsRewardedReady("r"));
    ads.SetFill(AdFill::None);
    EXPECT_FALSE(ads.IsRewardedReady("r"));
    Pass(30);
    EXPECT_FALSE(ads.IsRewardedReady("r"));
    ads.SetFill(AdFill::Fill);
    Pass(0.6f);
    EXPECT_TRUE(ads.IsRewardedReady("r"));
}

TEST_F(DesktopAdProviderTest, ShowingWithoutAnAdOrOverAnotherFails) {
    Up(AdFill::Fill);
    ads.ShowRewarded("r");
    ads.LoadRewarded("r");
    ads.LoadInterstitial("i");
    Pass(0.6f);
    ads.ShowInterstitial("i");
    ads.ShowRewarded("r");
    ads.Poll(0);
    const std::vector<std::string> lines = journal.Take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "display-failed rewarded"), 2);
    EXPECT_EQ(ads.Showing(), AdFormat::Interstitial);
    EXPECT_TRUE(ads.IsRewardedReady("r")) << "the refused ad stays loaded";
}

TEST(AdFillTest, NamesRoundTrip) {
    for (AdFill fill : {AdFill::Fill, AdFill::None, AdFill::Fail, AdFill::Slow})
        EXPECT_EQ(ParseAdFill(AdFillName(fill)), fill);
    EXPECT_FALSE(ParseAdFill("Fill"));
    EXPECT_FALSE(ParseAdFill(""));
}

}  // namespace
}  // namespace hexolo::testing
