/*
 * Drives the win streak with a store and a clock that the tests move by hand. Wins raise the
 * count, a loss or an expired two-day deadline drops it to the last milestone reached, and each
 * reached milestone pays once, through a chest. The scene tests call the controller, step frames
 * and compare its fields with the stored keys, the wallet and the screen. A claim is in the store
 * as soon as its chest opens, while the wallet's shown coins follow only after the chest is
 * confirmed and the coins have landed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "look/NoticeIcon.h"
#include "meta/streak/StreakComplete.h"
#include "meta/wallet/StarEffect.h"
#include "net/account/AvatarCatalogue.h"
#include "net/account/AvatarPicture.h"
#include "tests/support/meta/RewardScene.h"

namespace hexolo::testing {
namespace {

constexpr int64_t kDay = 86400;

// The default milestones stand on floors 3, 5, 8, 12, ...; milestone 0 pays 20 coins,
// milestone 1 30 coins and a hammer.
class StreakTest : public RewardFixture {
  protected:
    StreakController& streak() { return *app->streak; }
    StreakComplete& chest() { return *streak().Complete; }
    // The count has to be stored before Build, since the controller takes its starting streak from
    // the store.
    void BuildWith(int32_t count) {
        store.SetInt(StreakController::CountKey, count);
        Build();
    }
    void Win(int times = 1) {
        for (int i = 0; i < times; ++i) streak().IncreaseCountStreak();
    }
    bool Badge() { return home().NoticeStreak->Owner().ActiveSelf(); }
    // Confirms the open chest and waits until it has hidden.
    void Confirm() {
        chest().OnButtonConfirm();
        StepSeconds(StreakComplete::FadeTime + 0.05f);
    }
};

TEST_F(StreakTest, ALossFallsBackToTheLastMilestoneReached) {
    struct Case {
        int32_t count, after;
    };
    // A count of 7 lies between the floors 5 and 8 and falls to 5, 5 stays on its own floor, and 2
    // is below the first floor and falls to 0. Past the last milestone, as at 150, the count is
    // kept and not cut back to 100.
    for (const Case& c : {Case{7, 5}, Case{5, 5}, Case{4, 3}, Case{2, 0}, Case{0, 0},
                          Case{100, 100}, Case{150, 150}}) {
        // A deadline left by the case before would carry over into the next one.
        store.DeleteAll();
        BuildWith(c.count);
        streak().DownRankStreak();
        EXPECT_EQ(streak().CountStreak, c.after) << c.count;
        EXPECT_EQ(store.GetInt(StreakController::CountKey), c.after) << c.count;
        EXPECT_EQ(store.GetString(StreakController::TimeKey), At(2 * kDay)) << c.count;
    }
    // The scene of the last case, 150, is still built.
    streak().DownRankStreak();
    EXPECT_EQ(streak().CountStreak, 150) << "a second loss changes nothing";
}

TEST_F(StreakTest, WinsRaiseTheStreakAndOnlyAMilestoneRestartsTheTimer) {
    BuildWith(3);
    const std::string started = store.GetString(StreakController::TimeKey);
    EXPECT_EQ(started, At(2 * kDay)) << "absent: two days, written at once";
    clock.AdvanceSeconds(3600);
    Win();
    EXPECT_EQ(streak().CountStreak, 4);
    EXPECT_EQ(store.GetInt(StreakController::CountKey), 4);
    EXPECT_EQ(store.GetString(StreakController::TimeKey), started);
    clock.AdvanceSeconds(3600);
    // The count reaches floor 5, so the deadline moves to two days from the present clock, which
    // is 7200 s past the start. The win to 4 an hour earlier left it alone.
    Win();
    EXPECT_EQ(streak().CountStreak, 5);
    EXPECT_EQ(store.GetString(StreakController::TimeKey), At(2 * kDay)) << "milestone 1 reached";
    const std::string restarted = store.GetString(StreakController::TimeKey);
    clock.AdvanceSeconds(3600);
    // Counts 6 and 7 stay below the next floor, 8, so the deadline set at 5 stands.
    Win(2);
    EXPECT_EQ(store.GetString(StreakController::TimeKey), restarted);
}

TEST_F(StreakTest, TwoDaysWithoutANewMilestoneFallBackEvenWithoutPlaying) {
    BuildWith(7);
    StepSeconds(0.6f);
    EXPECT_EQ(streak().TextTime->GetText(), "2d. 0:00");
    // This uses 104850 of the 172800 seconds and leaves 67950, which is 18:52:30. Stepping frames
    // does not move the clock.
    clock.AdvanceSeconds(kDay + 5 * 3600 + 7 * 60 + 30);
    StepSeconds(0.6f);
    EXPECT_EQ(streak().TextTime->GetText(), "18:52:30");
    // Both advances add up to exactly two days, so the deadline is just reached and 7 falls to 5.
    clock.AdvanceSeconds(kDay - 5 * 3600 - 7 * 60 - 30);
    StepSeconds(0.6f);
    EXPECT_EQ(streak().CountStreak, 5);
    EXPECT_EQ(store.GetInt(StreakController::CountKey), 5);
    // The fall writes a new two-day deadline, while the label still reads zero here.
    EXPECT_EQ(store.GetString(StreakController::TimeKey), At(2 * kDay));
    EXPECT_EQ(streak().TextTime->GetText(), "0:00:00");
}

TEST_F(StreakTest, TwoReachedMilestonesOpenTheirChestsOneAfterTheOther) {
    // 6 is past the floors 3 and 5 but below 8, so two chests are due.
    BuildWith(6);
    EXPECT_TRUE(Badge());
    streak().Show();
    Step(2);
    ASSERT_TRUE(chest().IsOpen());
    EXPECT_EQ(chest().Id, 0);
    EXPECT_EQ(store.GetInt(StreakController::RewardKey(0)), 1);
    EXPECT_EQ(store.GetInt("CurrencyCoin"), 20) << "in the wallet from the claim";
    EXPECT_TRUE(chest().ItemCoin->ActiveSelf());
    EXPECT_FALSE(chest().SkillHammer->ActiveSelf());
    EXPECT_TRUE(Badge()) << "milestone 1 is still waiting";

    Confirm();
    EXPECT_FALSE(chest().IsOpen());
    // The waits of 0.4 s and then 0.2 s lie on either side of the half second.
    StepSeconds(0.4f);
    EXPECT_FALSE(chest().IsOpen()) << "the next chest waits half a second";
    StepSeconds(0.2f);
    ASSERT_TRUE(chest().IsOpen());
    EXPECT_EQ(chest().Id, 1);
    // 20 from the first chest and 30 from the second; the hammer comes on top of the default 1.
    EXPECT_EQ(store.GetInt("CurrencyCoin"), 50);
    EXPECT_EQ(store.GetInt("CountSkillHammer"), 2);
    EXPECT_EQ(wallet().CountSkillHammer, 2);
    EXPECT_FALSE(Badge()) << "nothing reached is left unclaimed";
    Confirm();
    StepSeconds(1.5f);
    EXPECT_FALSE(chest().IsOpen());
    EXPECT_EQ(wallet().Coin, 50) << "both chests' coins flew in";
}

TEST_F(StreakTest, ChestCoinsFlyToTheCounterOnScreen) {
    BuildWith(3);
    streak().Show();
    Step(2);
    chest().OnButtonConfirm();
    Step(2);
    int flying = 0;
    // The list holds weak pointers, so an entry may have expired, and a landed item is inactive.
    // Neither counts as flying.
    for (const auto& weak : wallet().Stars) {
        const auto item = weak.lock();
        if (item == nullptr || !item->ActiveSelf()) continue;
        ++flying;
        const Vec3 end = item->GetComponent<StarEffect>()->PosEnd;
        // Flights are kept in the item layer's own space.
        const Vec3 counter = item->Parent()->InverseTransformPoint(streak().CoinIcon->Position());
        EXPECT_NEAR(end.x, counter.x, 1e-3f);
        EXPECT_NEAR(end.y, counter.y, 1e-3f);
    }
    EXPECT_EQ(flying, 20);
    StepSeconds(1.5f);
    EXPECT_EQ(streak().TextCoin->GetText(), "20");
}

TEST_F(StreakTest, AMilestoneIsPaidOnlyOnce) {
    BuildWith(3);
    streak().Show();
    Step(2);
    ASSERT_TRUE(chest().IsOpen());
    chest().OnButtonConfirm();
    chest().OnButtonConfirm();  // a second press flies nothing more
    StepSeconds(2);
    EXPECT_EQ(wallet().Coin, 20);
    EXPECT_EQ(wallet().StoredCoin(), 20);

    streak().DownRankStreak();
    streak().DownRankStreak();
    EXPECT_EQ(streak().CountStreak, 3) << "falls back onto the milestone reached";
    // The streak starts over on the same store, so milestone 0 is reached again while its claimed
    // mark is still there.
    store.SetInt(StreakController::CountKey, 0);
    BuildWith(0);
    Win(3);
    // Both ways to a payment are tried, the direct claim and the opening of the screen.
    streak().GetRewardStreak(0);
    streak().Show();
    StepSeconds(1);
    EXPECT_FALSE(chest().IsOpen());
    EXPECT_EQ(store.GetInt("CurrencyCoin"), 20);
    EXPECT_FALSE(Badge());
}

TEST_F(StreakTest, ClaimsOfUnreachedOrUnknownMilestonesDoNothing) {
    BuildWith(4);
    // At count 4 milestone 1 exists but its floor, 5, is not reached; -1 is no milestone at all.
    for (const int32_t id : {-1, 1, 12, 99}) streak().GetRewardStreak(id);
    EXPECT_FALSE(store.HasKey(StreakController::RewardKey(1)));
    EXPECT_FALSE(store.HasKey("CurrencyCoin"));
    EXPECT_FALSE(chest().IsOpen());
    streak().AvatarId = [] { return 99; };  // no such picture: the default face
    streak().Show();
    EXPECT_EQ(streak().ImageAvatar->Shown(), AvatarCatalogue::DefaultId);
}

TEST_F(StreakTest, TheAvatarStandsOnTheMilestoneReached) {
    BuildWith(5);
    streak().Show();
    EXPECT_TRUE(streak().User->ActiveSelf());
    EXPECT_EQ(streak().User->Parent(), &streak().ItemStreaks[1]->Owner());
    // 6 lies between two floors, so there is no milestone for the avatar to stand on.
    Win();
    EXPECT_FALSE(streak().User->ActiveSelf());
    EXPECT_EQ(streak().LastShowStreak, 6);
}

TEST_F(StreakTest, TheHomeRingFillsTowardsTheNextMilestone) {
    struct Case {
        int32_t count;
        float fill;
    };
    // The fill is the share of the way from the last floor to the next: 4 is one of the two steps
    // from 3 to 5, so 0.5, and 99 is 24 of the 25 steps from 75 to 100. From 100 on no floor
    // follows and the ring stays full.
    for (const Case& c : {Case{0, 0}, Case{2, 2.f / 3}, Case{3, 0}, Case{4, 0.5f},
                          Case{99, 24.f / 25}, Case{100, 1}, Case{250, 1}}) {
        store.DeleteAll();
        BuildWith(c.count);
        EXPECT_FLOAT_EQ(streak().HomeFill(), c.fill) << c.count;
        EXPECT_FLOAT_EQ(home().FillStreak->FillAmount, c.fill) << c.count;
    }
    // Scene data with two milestones on one floor divides by nothing.
    streak().DataStreaks = {{0, 4, 10, 0, 0, 0}, {1, 4, 10, 0, 0, 0}, {2, 0, 0, 0, 0, 0}};
    streak().CountStreak = 4;
    EXPECT_FLOAT_EQ(streak().HomeFill(), 1);
}

TEST_F(StreakTest, StoredValuesAreReadWithinRange) {
    struct Case {
        const char* name;
        int32_t count;
        const char* time;  // null: absent
        int32_t countAfter;
        int64_t timeAfter;
    };
    for (const Case& c : {
             Case{"absent time", 4, nullptr, 4, 2 * kDay},
             Case{"unreadable time", 4, "tomorrow", 4, 2 * kDay},
             Case{"clock set back: ten days ahead", 4, "01/01/2027 10:00:00", 4, 2 * kDay},
             Case{"negative count", -5, nullptr, 0, 2 * kDay},
         }) {
        store.DeleteAll();
        // The time must be stored before BuildWith, which builds the scene that reads it.
        if (c.time != nullptr) store.SetString(StreakController::TimeKey, c.time);
        BuildWith(c.count);
        EXPECT_EQ(streak().CountStreak, c.countAfter) << c.name;
        EXPECT_EQ(store.GetString(StreakController::TimeKey), At(c.timeAfter)) << c.name;
    }
    // Set back while running: the next tick brings the deadline within two days again.
    clock.AdvanceSeconds(-5 * kDay);
    // The deadline was two days ahead and the clock went back five, so it now lies seven days
    // ahead, beyond the limit.
    StepSeconds(0.6f);
    EXPECT_EQ(store.GetString(StreakController::TimeKey), At(2 * kDay));
    EXPECT_EQ(streak().TextTime->GetText(), "2d. 0:00");
}

TEST_F(StreakTest, RemainingTimeShowsDaysOrHours) {
    // From one full day on the text gives days, hours and minutes; below that it gives hours,
    // minutes and seconds. 65 s is 0:01:05, and a time already past reads as zero.
    EXPECT_EQ(StreakController::TimeText(2 * kDay + 5 * 3600 + 7 * 60), "2d. 5:07");
    EXPECT_EQ(StreakController::TimeText(kDay), "1d. 0:00");
    EXPECT_EQ(StreakController::TimeText(kDay - 1), "23:59:59");
    EXPECT_EQ(StreakController::TimeText(65), "0:01:05");
    EXPECT_EQ(StreakController::TimeText(-3), "0:00:00");
}

TEST_F(StreakTest, ChestsGrowWithTheMilestones) {
    // The values stand on both sides of each step, between 5 and 6 and between 10 and 11.
    EXPECT_EQ(StreakController::ChestFor(0), 0);
    EXPECT_EQ(StreakController::ChestFor(5), 0);
    EXPECT_EQ(StreakController::ChestFor(6), 1);
    EXPECT_EQ(StreakController::ChestFor(10), 1);
    EXPECT_EQ(StreakController::ChestFor(11), 2);
}

}  // namespace
}  // namespace hexolo::testing
