/*
 * Drives the daily reward popup through its free coins, its ladder of advert rewards and its
 * resets, with a clock that moves only when a test moves it. Most tests seed the store, build the
 * scene, act on the popup and then compare both the stored values and the displayed ones. Scene
 * time and the wall clock are separate: stepping frames runs animations and the periodic refresh,
 * while advancing `clock` makes rewards fall due. After a clock change a test must therefore call
 * Refresh before it looks at texts, buttons or the badge.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "look/NoticeIcon.h"
#include "tests/support/meta/RewardScene.h"

namespace hexolo::testing {
namespace {

using Daily = DailyRewardController;
constexpr int64_t kHour = 3600;

class DailyRewardTest : public RewardFixture {
  protected:
    Daily& daily() { return *app->daily; }
    // Builds the scene with adverts that wait in `ads` until the test says they were watched.
    void BuildWithAds() {
        // The popup exists only after Build, so the advert hook is set afterwards. Calling plain
        // Build again later would bring back a popup without this hook.
        Build();
        daily().ShowRewardedAd = [this](std::function<void()> paid) {
            ads.push_back(std::move(paid));
        };
    }
    // A returning player: the first start is over, with these stored times.
    void SeedTimes(int64_t freeIn, int64_t resetIn, int step = 0) {
        // Without the finished-first-start mark, the start-up would treat the player as new and
        // overwrite the seeded step and times.
        store.SetInt(Daily::FirstKey, Daily::FirstDone);
        store.SetInt(Daily::StepKey, step);
        store.SetString(Daily::TimeFreeKey, At(freeIn));
        store.SetString(Daily::TimeDailyKey, At(resetIn));
    }
    void Watch(int step) {
        daily().OnButtonWatch(step);
        ASSERT_FALSE(ads.empty());
        // The callback is taken out of the list before it runs, so the list is already consistent
        // if paying asks for another advert.
        auto paid = std::move(ads.back());
        ads.pop_back();
        paid();
    }
    // Steps just past one refresh period. This moves scene time only: the wall clock stays where
    // the test put it.
    void Refresh() { StepSeconds(Daily::RefreshTime + 0.1f); }
    bool Badge() { return home().NoticeDailyReward->Owner().ActiveSelf(); }
    std::string FreeText() { return daily().TextFree->GetText(); }

    std::vector<std::function<void()>> ads;
};

TEST_F(DailyRewardTest, FreshInstallOpensNothingAndTheFreeCoinsAreReady) {
    Build();
    EXPECT_FALSE(daily().IsShown()) << "the very first start never opens the popup";
    EXPECT_TRUE(daily().FreeReady());
    EXPECT_TRUE(Badge());
    EXPECT_EQ(store.GetInt(Daily::FirstKey), Daily::FirstDone);
    EXPECT_EQ(store.GetString(Daily::TimeFreeKey), At(0));
    EXPECT_EQ(store.GetString(Daily::TimeDailyKey), At(12 * kHour));
    Refresh();
    EXPECT_EQ(FreeText(), "COLLECT");
    EXPECT_TRUE(daily().ClaimFree->Interactable);

    // The second start opens the popup over the home screen, since the free coins are ready.
    Build();
    // The popup would be free to open now, but it waits for the home screen: CountShow stays 0
    // until ShowHome and is 1 after it.
    StepSeconds(0.4f);
    EXPECT_EQ(daily().CountShow, 0) << "a start that went into a level keeps it for home";
    ShowHome();
    EXPECT_EQ(daily().CountShow, 1);
    StepSeconds(0.4f);
    EXPECT_TRUE(daily().IsShown());
}

TEST_F(DailyRewardTest, FreeCoinsPayFiveWithAFlyInAndWaitAnHour) {
    Build();
    daily().Show();
    daily().ClaimFree->Click();
    EXPECT_EQ(store.GetInt("CurrencyCoin"), 5) << "stored at once";
    EXPECT_EQ(wallet().Coin, 0) << "shown as the coins land";
    // At counts from the clock's present time, so At(kHour) is the moment of the claim plus one
    // hour. After the clock has moved, the same expression names a later moment.
    EXPECT_EQ(store.GetString(Daily::TimeFreeKey), At(kHour));
    EXPECT_FALSE(daily().ClaimFree->Interactable);
    EXPECT_FALSE(Badge());
    clock.AdvanceSeconds(1);
    Refresh();
    EXPECT_EQ(FreeText(), "59m 59s");
    StepSeconds(1);
    EXPECT_EQ(wallet().Coin, 5) << "the fly-in has landed";

    daily().TakeFreeGoin();  // not ready: nothing
    EXPECT_EQ(store.GetInt("CurrencyCoin"), 5);
    // Together with the second above, 3599 of the 3600 seconds have passed: the last one must
    // still block the claim, and the next advance releases it.
    clock.AdvanceSeconds(kHour - 2);
    Refresh();
    EXPECT_FALSE(daily().ClaimFree->Interactable);
    clock.AdvanceSeconds(1);
    Refresh();
    EXPECT_EQ(FreeText(), "COLLECT");
    EXPECT_TRUE(daily().ClaimFree->Interactable);
    EXPECT_TRUE(Badge()) << "the badge follows the free coins, not only the claims";
}

TEST_F(DailyRewardTest, LadderPaysEachStepInOrder) {
    // Gives step 2 something to add to. Its 15 minutes make 25 out of the 10 left; a reward that
    // started from now would give only 15.
    store.SetString("TimeInfiHeart", At(10 * 60));  // 10 minutes of unlimited lives left
    BuildWithAds();
    // Step 1 isn't current yet, so no advert may even start. This matters because the player would
    // watch it for nothing.
    daily().OnButtonWatch(1);
    EXPECT_TRUE(ads.empty()) << "only the current step shows an advert";
    EXPECT_FALSE(daily().ListWatch[1]->Interactable);

    Watch(0);
    EXPECT_EQ(daily().StepDaily, 1);
    EXPECT_EQ(store.GetInt(Daily::StepKey), 1);
    // The coin steps pay 15, 25 and 35, so the total goes 15, 40, 40, 75; step 2 pays in time and
    // leaves it unchanged.
    EXPECT_EQ(store.GetInt("CurrencyCoin"), 15);
    EXPECT_FALSE(daily().ListWatch[0]->Owner().ActiveSelf());
    EXPECT_TRUE(daily().ListTick[0]->ActiveSelf());
    EXPECT_TRUE(daily().ListWatch[1]->Interactable);
    Watch(1);
    EXPECT_EQ(store.GetInt("CurrencyCoin"), 40);
    Watch(2);
    EXPECT_EQ(store.GetString("TimeInfiHeart"), At(25 * 60)) << "added to what remains";
    EXPECT_EQ(store.GetInt("CurrencyCoin"), 40);
    Watch(3);
    EXPECT_EQ(store.GetInt("CurrencyCoin"), 75);
    EXPECT_EQ(daily().StepDaily, Daily::StepCount);
    for (Button* watch : daily().ListWatch) EXPECT_FALSE(watch->Owner().ActiveSelf());
    daily().OnButtonWatch(4);
    EXPECT_TRUE(ads.empty());
    StepSeconds(1.5f);
    EXPECT_EQ(wallet().Coin, 75) << "every coin step flew in";
}

TEST_F(DailyRewardTest, TwelveHoursLaterTheLadderStartsAgainAndTheFreeCoinsAreReady) {
    BuildWithAds();
    Watch(0);
    Watch(1);
    // Claimed on purpose: the next free coins are now an hour away, so the reset has a waiting
    // time to replace with its own boundary.
    daily().TakeFreeGoin();
    clock.AdvanceSeconds(12 * kHour);
    Refresh();
    EXPECT_EQ(daily().StepDaily, 0);
    EXPECT_EQ(store.GetInt(Daily::StepKey), 0);
    EXPECT_TRUE(daily().FreeReady());
    EXPECT_EQ(store.GetString(Daily::TimeFreeKey), At(0)) << "the boundary just passed";
    EXPECT_EQ(store.GetString(Daily::TimeDailyKey), At(12 * kHour));
    EXPECT_TRUE(daily().ListWatch[0]->Owner().ActiveSelf());
    EXPECT_TRUE(daily().ListWatch[0]->Interactable);
}

TEST_F(DailyRewardTest, StartUpCatchesUpOnResetsMissedWhileClosed) {
    struct Case {
        const char* name;
        int64_t resetIn, freeIn;
        int64_t resetAfter, freeAfter;
        int step;
    };
    constexpr int64_t kDay = 24 * kHour;
    // Each case gives the stored times relative to now and what the start-up makes of them.
    // Eighteen hours late, the reset moves on by 12 hours twice: -18, -6, +6. The free coins take
    // the last boundary passed, -6 hours, and the ladder returns to step 0. When the gap is very
    // long, both start from now. Times too far ahead are cut to one full wait, 12 hours and 1
    // hour, and the step is kept, since no reset was due.
    for (const Case& c : {
             Case{"18 hours past: two periods", -18 * kHour, 30 * 60, 6 * kHour, -6 * kHour, 0},
             Case{"not yet", 2 * kHour, 30 * 60, 2 * kHour, 30 * 60, 3},
             Case{"a month and more: from now", -40 * kDay, -40 * kDay, 12 * kHour, 0, 0},
             Case{"clock set back: clamped", 5 * kDay, 3 * kDay, 12 * kHour, kHour, 3},
         }) {
        store.DeleteAll();
        SeedTimes(c.freeIn, c.resetIn, 3);
        Build();
        ShowHome();
        EXPECT_EQ(store.GetString(Daily::TimeDailyKey), At(c.resetAfter)) << c.name;
        EXPECT_EQ(store.GetString(Daily::TimeFreeKey), At(c.freeAfter)) << c.name;
        EXPECT_EQ(daily().StepDaily, c.step) << c.name;
        EXPECT_EQ(store.GetInt(Daily::StepKey), c.step) << c.name;
        // The popup opens by itself only if the free coins are ready, which is the case when their
        // time isn't in the future.
        EXPECT_EQ(daily().CountShow, c.freeAfter <= 0 ? 1 : 0) << c.name;
    }
}

TEST_F(DailyRewardTest, AClockSetBackWhileRunningFreezesNothing) {
    Build();
    daily().TakeFreeGoin();
    // Seen from three days earlier, the stored times would mean waits of more than three days.
    // They are pulled back to the longest normal waits, one hour and twelve, so the player isn't
    // locked out.
    clock.AdvanceSeconds(-3 * 24 * kHour);
    Refresh();
    EXPECT_EQ(store.GetString(Daily::TimeFreeKey), At(kHour));
    EXPECT_EQ(store.GetString(Daily::TimeDailyKey), At(12 * kHour));
    EXPECT_EQ(FreeText(), "1h 0m");
    EXPECT_EQ(daily().TextReset->GetText(), "Resets in 12h 0m");
}

TEST_F(DailyRewardTest, UnreadableStoredValuesStartAfreshOrAreClamped) {
    struct Case {
        const char* name;
        const char* timeFree;
        int step;
        int stepAfter;
    };
    // A time that can't be read makes the whole state start again, step included, as on a first
    // start. A step out of range is only clamped: 9 becomes 4, the finished ladder, and -3 becomes
    // 0. A null time keeps the valid one that SeedTimes wrote.
    for (const Case& c : {
             Case{"garbage time", "soon", 2, 0},
             Case{"empty time", "", 2, 0},
             Case{"impossible date", "13/45/2026 10:00:00", 1, 0},
             Case{"step too far", nullptr, 9, 4},
             Case{"negative step", nullptr, -3, 0},
         }) {
        store.DeleteAll();
        SeedTimes(kHour, 6 * kHour, c.step);
        if (c.timeFree != nullptr) store.SetString(Daily::TimeFreeKey, c.timeFree);
        Build();
        ShowHome();
        EXPECT_EQ(daily().StepDaily, c.stepAfter) << c.name;
        if (c.timeFree == nullptr) continue;
        EXPECT_EQ(daily().CountShow, 0) << c.name << ": counts as a first start";
        EXPECT_EQ(store.GetString(Daily::TimeFreeKey), At(0)) << c.name;
        EXPECT_EQ(store.GetString(Daily::TimeDailyKey), At(12 * kHour)) << c.name;
    }
}

TEST_F(DailyRewardTest, AnAdvertPaysOnlyTheStepStillCurrentWhenItEnds) {
    BuildWithAds();
    // Two presses, two adverts: the step is paid once.
    daily().OnButtonWatch(0);
    daily().OnButtonWatch(0);
    ASSERT_EQ(ads.size(), 2u);
    // Both adverts end, but the first moves the ladder to step 1, so the second finds its step 0
    // no longer current. The coins stay at 15 and don't reach 30.
    for (auto& paid : ads) paid();
    ads.clear();
    EXPECT_EQ(daily().StepDaily, 1);
    EXPECT_EQ(store.GetInt("CurrencyCoin"), 15);

    // The ladder resets while the advert for step 1 plays: it pays nothing.
    daily().OnButtonWatch(1);
    clock.AdvanceSeconds(12 * kHour);
    Refresh();
    ASSERT_EQ(daily().StepDaily, 0);
    // This advert belongs to step 1, while the reset has put the ladder back to 0. Paying it would
    // give a reward of the new round out of order.
    ads.back()();
    ads.clear();
    EXPECT_EQ(daily().StepDaily, 0);
    EXPECT_EQ(store.GetInt("CurrencyCoin"), 15);

    // The scene ends while an advert plays: its end touches nothing.
    daily().OnButtonWatch(0);
    // Held outside the list so that it can be called once the popup is gone. The callback must
    // notice this by itself, as the advert may end at any time.
    auto late = std::move(ads.back());
    app->world.Destroy(&daily().Owner());
    Step();
    late();
    EXPECT_EQ(store.GetInt(Daily::StepKey), 0);
    EXPECT_EQ(store.GetInt("CurrencyCoin"), 15);
}

TEST_F(DailyRewardTest, RemainingTimesShowWholeHoursAndDays) {
    EXPECT_EQ(Daily::ResetText(12 * kHour), "Resets in 12h 0m");
    // Seconds are cut off, not rounded: 5 h 7 min 59 s still reads 7m. From a day on, the text
    // changes to days and hours, so 26 hours become 1d 2h.
    EXPECT_EQ(Daily::ResetText(5 * kHour + 7 * 60 + 59), "Resets in 5h 7m");
    EXPECT_EQ(Daily::ResetText(59), "Resets in 0h 0m");
    EXPECT_EQ(Daily::ResetText(26 * kHour), "Resets in 1d 2h");
    EXPECT_EQ(Daily::FreeText(kHour), "1h 0m");
    // Below one hour the text changes to minutes and seconds. A negative rest counts as zero, so
    // no minus sign is shown between two refreshes.
    EXPECT_EQ(Daily::FreeText(kHour - 1), "59m 59s");
    EXPECT_EQ(Daily::FreeText(3 * kHour + 60), "3h 1m");
    EXPECT_EQ(Daily::FreeText(-5), "0m 0s");
}

}  // namespace
}  // namespace hexolo::testing
