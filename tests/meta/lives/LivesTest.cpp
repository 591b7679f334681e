/*
 * Covers the stock of lives: spending, the thirty-minute refill, infinite lives, the refill for
 * coins or an advert, and the popup. Two kinds of time are at work: the Step helpers run frames,
 * while the test clock moves only when a test advances it, so a jump shows up once Tick has run
 * the periodic checks. The store outlives Restart, which lets a test play closing and reopening
 * the game. Stored values must be set before Build, because start-up reads them. MinutesAgo writes
 * a time relative to the clock, and a negative argument lies in the future.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/meta/WalletFixture.h"

namespace hexolo::testing {
namespace {

class LivesTest : public WalletFixture {
  protected:
    // Runs past the one-second checks of the refill and the infinite-lives label.
    void Tick() { StepSeconds(1.1f); }
    // The refill label belongs to the popup but is kept up to date while the popup is closed.
    std::string Countdown() const { return lives->TextTimeGetHeart->GetText(); }
};

TEST_F(LivesTest, LosingFromFullStartsTheClockAndALifeComesBackAfterThirtyMinutes) {
    Build();
    EXPECT_EQ(Countdown(), "LIVES FULL");
    // SetHeart takes a change, not a new count. Dropping below five is what sets the refill mark
    // to now.
    wallet->SetHeart(-1);
    EXPECT_EQ(wallet->Heart, 4);
    EXPECT_EQ(wallet->TextHeart->GetText(), "4/5");
    EXPECT_EQ(store.GetString("TimeGetHeart"), MinutesAgo(0));
    Tick();
    EXPECT_EQ(Countdown(), "30:00");
    // 1800 - 75 = 1725 seconds are left, which reads 28:45.
    clock.AdvanceSeconds(75);
    Tick();
    EXPECT_EQ(Countdown(), "28:45");
    // Brings the total to exactly 1800 seconds; the running check already pays at that point.
    clock.AdvanceSeconds(1800 - 75);
    Tick();
    EXPECT_EQ(wallet->Heart, 5);
    EXPECT_EQ(store.GetInt("Heart"), 5);
    Step();
    EXPECT_EQ(Countdown(), "LIVES FULL");
}

TEST_F(LivesTest, ARefillDuringPlayAdvancesTheMarkByOnePeriod) {
    store.SetInt("Heart", 2);
    store.SetString("TimeGetHeart", MinutesAgo(20));
    Build();
    // The mark was 20 minutes old, so 10 more complete one period. It moves on by 30 minutes,
    // which lands exactly on now, and a full countdown begins.
    AdvanceMinutes(10);
    Tick();
    EXPECT_EQ(wallet->Heart, 3);
    EXPECT_EQ(store.GetString("TimeGetHeart"), MinutesAgo(0));
    EXPECT_EQ(Countdown(), "30:00");
}

TEST_F(LivesTest, StartUpCreditsThePeriodsPassedWhileClosed) {
    constexpr int64_t kYear = 365 * 24 * 60;
    struct Case {
        const char* name;
        int32_t heart;
        int64_t markAgo;  // minutes
        int32_t heartAfter;
        int64_t markAgoAfter;
    };
    // Whole periods are paid and the rest stays on the mark: 105 minutes are three periods and 15
    // minutes, so 1 life becomes 4. At exactly 30 minutes start-up pays nothing yet. The mark
    // moves by at most 1000 periods, or 30000 minutes, even when the stock fills up much sooner. A
    // mark in the future is left alone.
    for (const Case& c : {
             Case{"95 min closed, mark 10 min old", 1, 105, 4, 15},
             Case{"not a period yet", 1, 29, 1, 29},
             Case{"exactly one period waits for the running check", 3, 30, 3, 30},
             Case{"fills up; the mark stays", 4, 31, 5, 1},
             Case{"full stock restarts the mark", 5, 60, 5, 0},
             Case{"a year: at most 1000 periods", 0, kYear, 5, kYear - 1000 * 30},
             Case{"clock set back", 2, -60, 2, -60},
         }) {
        // Each case needs a new wallet and an emptied store, or the mark of the case before would
        // be credited.
        Restart();
        store.DeleteAll();
        store.SetInt("Heart", c.heart);
        store.SetString("TimeGetHeart", MinutesAgo(c.markAgo));
        Build();
        EXPECT_EQ(wallet->Heart, c.heartAfter) << c.name;
        EXPECT_EQ(store.GetInt("Heart"), c.heartAfter) << c.name;
        EXPECT_EQ(store.GetString("TimeGetHeart"), MinutesAgo(c.markAgoAfter)) << c.name;
        EXPECT_EQ(wallet->TextHeart->GetText(), std::to_string(c.heartAfter) + "/5") << c.name;
    }
}

TEST_F(LivesTest, NothingStoredMeansNothingCredited) {
    Build();
    EXPECT_EQ(wallet->Heart, 5);
    Restart();
    // Three lives with no time passed: the count must stay at 3 and the mark must read now.
    store.SetInt("Heart", 3);
    Build();
    EXPECT_EQ(wallet->Heart, 3);
    EXPECT_EQ(store.GetString("TimeGetHeart"), MinutesAgo(0)) << "the refill starts from now";
}

TEST_F(LivesTest, AClockSetBackCreditsNothingAndCountsDownMore) {
    Build();
    wallet->SetHeart(-1);
    // The mark now lies 10 minutes ahead, so the wait is 30 + 10 = 40 minutes, and no life is
    // taken or given.
    AdvanceMinutes(-10);
    Tick();
    EXPECT_EQ(wallet->Heart, 4);
    EXPECT_EQ(Countdown(), "40:00");
    AdvanceMinutes(40);
    Tick();
    EXPECT_EQ(wallet->Heart, 5);
}

TEST_F(LivesTest, CountdownText) {
    struct Case {
        int64_t seconds;
        const char* text;
    };
    // Minutes may pass 30, as after a clock set back, and a time already over reads 00:00 instead
    // of a negative value.
    for (const Case& c : {Case{1725, "28:45"}, Case{1800, "30:00"}, Case{5, "00:05"},
                          Case{0, "00:00"}, Case{2400, "40:00"}, Case{-3, "00:00"}})
        EXPECT_EQ(BuyHeart::FormatCountdown(c.seconds), c.text) << c.seconds;
}

TEST_F(LivesTest, HeartsStayBetweenZeroAndFive) {
    struct Case {
        int32_t heart, add, after;
    };
    // A change is cut at both ends: 4 + 2 stops at 5, and 0 - 1 stays at 0.
    for (const Case& c : {Case{4, 2, 5}, Case{1, 5, 5}, Case{0, -1, 0}, Case{3, 2, 5}}) {
        Restart();
        store.DeleteAll();
        store.SetInt("Heart", c.heart);
        Build();
        wallet->SetHeart(c.add);
        EXPECT_EQ(wallet->Heart, c.after) << c.heart << " + " << c.add;
    }
}

TEST_F(LivesTest, InfiniteLivesCostNothingAndCountDownUntilTheyEnd) {
    Build();
    // The argument is in minutes, and what gets stored is the end time, not the length.
    wallet->SetInfiHeart(10);
    EXPECT_TRUE(wallet->IsInfiHeart);
    EXPECT_TRUE(wallet->ObjectInfi->ActiveSelf());
    EXPECT_EQ(store.GetString("TimeInfiHeart"), MinutesAgo(-10));
    wallet->SetHeart(-1);
    EXPECT_EQ(wallet->Heart, 5);
    Tick();
    // While infinite lives run, the label that normally reads "5/5" shows the time left.
    EXPECT_EQ(wallet->TextHeart->GetText(), "10m 0s");
    AdvanceMinutes(10);
    Tick();
    EXPECT_FALSE(wallet->IsInfiHeart);
    EXPECT_FALSE(wallet->ObjectInfi->ActiveSelf());
    EXPECT_EQ(wallet->TextHeart->GetText(), "5/5");
    wallet->SetHeart(-1);
    EXPECT_EQ(wallet->Heart, 4);
}

// A loss during infinite lives costs nothing: the count, its stored value and the refill clock
// all stay as they were.
TEST_F(LivesTest, ASpendDuringInfiniteLivesChangesNothing) {
    for (const int32_t heart : {5, 2, 0}) {
        Restart();
        store.DeleteAll();
        store.SetInt("Heart", heart);
        if (heart < 5) store.SetString("TimeGetHeart", MinutesAgo(12));
        Build();
        // Read after Build, since start-up may itself move the mark, as it does for a full stock.
        const std::string mark = store.GetString("TimeGetHeart");
        wallet->SetInfiHeart(30);
        // A minute has to pass, or a mark wrongly restarted at now could equal the old one. At 13
        // minutes old the mark is still short of a refill.
        AdvanceMinutes(1);
        wallet->SetHeart(-1);
        EXPECT_EQ(wallet->Heart, heart) << heart;
        EXPECT_EQ(store.GetInt("Heart"), heart) << heart;
        EXPECT_EQ(store.GetString("TimeGetHeart"), mark) << heart << ": no clock restart";
        wallet->GiveBackHeart();
        EXPECT_EQ(wallet->Heart, heart) << heart << ": a revive returns nothing";
    }
}

TEST_F(LivesTest, InfiniteLivesLabel) {
    struct Case {
        int64_t seconds;
        const char* text;
    };
    // From one hour up the label shows hours and minutes, below that minutes and seconds. Whole
    // days are left out, so 25 hours and one minute reads "1h 1m".
    for (const Case& c :
         {Case{59, "0m 59s"}, Case{3599, "59m 59s"}, Case{3600, "1h 0m"}, Case{5430, "1h 30m"},
          Case{25 * 3600 + 60, "1h 1m"}, Case{24 * 3600 + 5, "0m 5s"}}) {
        Restart();
        store.DeleteAll();
        Build();
        wallet->SetInfiHeart(static_cast<float>(c.seconds) / 60.f);
        Tick();
        EXPECT_EQ(wallet->TextHeart->GetText(), c.text) << c.seconds;
    }
}

TEST_F(LivesTest, AGrantDuringInfiniteLivesExtendsThem) {
    Build();
    wallet->SetInfiHeart(20);
    AdvanceMinutes(10);
    // 10 of the 20 minutes are left, and the new 15 are added to them: the end is 25 minutes from
    // now.
    wallet->SetInfiHeart(15);
    EXPECT_EQ(store.GetString("TimeInfiHeart"), MinutesAgo(-25));
    AdvanceMinutes(30);
    Tick();
    EXPECT_FALSE(wallet->IsInfiHeart);
    wallet->SetInfiHeart(15);
    EXPECT_EQ(store.GetString("TimeInfiHeart"), MinutesAgo(-15))
        << "an ended grant starts from now";
}

TEST_F(LivesTest, InfiniteLivesAreRestoredOnlyWhileTheyLast) {
    // An end time still ahead brings infinite lives back at start-up; one that passed a minute ago
    // does not.
    store.SetString("TimeInfiHeart", MinutesAgo(-5));
    Build();
    EXPECT_TRUE(wallet->IsInfiHeart);
    EXPECT_TRUE(wallet->ObjectInfi->ActiveSelf());
    Restart();
    store.SetString("TimeInfiHeart", MinutesAgo(1));
    Build();
    EXPECT_FALSE(wallet->IsInfiHeart);
    EXPECT_FALSE(wallet->ObjectInfi->ActiveSelf());
}

TEST_F(LivesTest, RefillForCoins) {
    store.SetInt("Heart", 1);
    store.SetString("TimeGetHeart", MinutesAgo(0));
    store.SetInt("CurrencyCoin", 99);
    Build();
    EXPECT_EQ(lives->TextCost->GetText(), "100");
    EXPECT_FALSE(lives->ButtonBuyByCoin->Interactable);
    // Called directly although the button is disabled, so the handler itself must refuse when the
    // coins fall short.
    lives->OnButtonBuyByCoin();
    EXPECT_EQ(wallet->Heart, 1);
    EXPECT_EQ(wallet->Coin, 99);

    // 99 + 51 = 150 coins, so 50 remain after paying 100. The button follows the new balance on
    // the next frame.
    wallet->SetCoin(51);
    Step();
    EXPECT_TRUE(lives->ButtonBuyByCoin->Interactable);
    lives->OnButtonBuyByCoin();
    EXPECT_EQ(wallet->Heart, 5);
    EXPECT_EQ(wallet->Coin, 50);
    EXPECT_EQ(store.GetInt("CurrencyCoin"), 50);
    EXPECT_EQ(store.GetInt("Heart"), 5);
}

TEST_F(LivesTest, AdvertRefillIsRefusedWithoutAnAdAndPaysNothing) {
    store.SetInt("Heart", 1);
    Build();
    lives->Show();
    lives->OnButtonWatch();
    StepSeconds(1);
    // The advert was asked for once, but lives are paid only for a reward, and none came.
    EXPECT_EQ(plugin->CountRequestRewarded, 1);
    EXPECT_EQ(wallet->Heart, 1);
    EXPECT_TRUE(lives->Group->Owner().ActiveSelf()) << "the popup stays open";
}

TEST_F(LivesTest, PopupShowsTheLivesAndFades) {
    store.SetInt("Heart", 2);
    Build();
    lives->Show();
    EXPECT_TRUE(lives->Group->Owner().ActiveSelf());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(lives->Hearts[i]->ActiveSelf(), i < 2) << i;
    StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(lives->Group->Alpha, 1);

    lives->OnButtonClose();
    // At 0.1 s the fade is still under way; the popup goes inactive only after it has ended.
    StepSeconds(0.1f);
    EXPECT_GT(lives->Group->Alpha, 0);
    EXPECT_LT(lives->Group->Alpha, 1);
    StepSeconds(0.15f);
    Step();
    EXPECT_FALSE(lives->Group->Owner().ActiveSelf());

    lives->Show();
    StepSeconds(0.25f);
    int ran = 0;
    // Hiding with a callback skips the fade: alpha drops to 0 at once, while the callback and the
    // switch to inactive wait for the next frame. The last step shows that the callback runs only
    // once.
    lives->Hide([&] { ++ran; });
    EXPECT_EQ(lives->Group->Alpha, 0);
    EXPECT_EQ(ran, 0);
    Step();
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(lives->Group->Owner().ActiveSelf());
    Step();
    EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace hexolo::testing
