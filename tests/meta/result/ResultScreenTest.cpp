/*
 * Drives the result screen through its public calls and checks what it leaves in the wallet, the
 * store and the recorded calls on the game flow. A win is paid by a separate call, so showing the
 * screen must leave the balances alone. A loss opens on the revive offer, from which the tests go
 * on to reviving, declining or restarting. Several actions take effect some frames after the call,
 * so those tests look at the state both before and after stepping.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/meta/MetaScreenFixture.h"

namespace hexolo::testing {
namespace {

using ResultScreenTest = MetaScreenFixture;

TEST_F(ResultScreenTest, AWinPaysCoinsPiggyAndTheScoreInPencils) {
    // Called on the class, with no screen shown. The 5 coins and 15 piggy coins are fixed amounts,
    // while the pencils equal the score passed in; all three must reach the store as well as the
    // wallet.
    ResultController::PayWin(37);
    EXPECT_EQ(wallet->Coin, 5);
    EXPECT_EQ(wallet->CoinPiggy, 15);
    EXPECT_EQ(wallet->PencilCollect, 37);
    EXPECT_EQ(store.GetInt("CurrencyCoin"), 5);
    EXPECT_EQ(store.GetInt("CurrencyCoinPiggy"), 15);
    EXPECT_EQ(store.GetInt("PencilCollect"), 37);
}

TEST_F(ResultScreenTest, TheScreenShowsThePencilsPaidAndPaysNothingItself) {
    // The same screen is shown twice, first as a win and then as a loss, so the second round also
    // proves that the panels of the first are switched back. Balances are read again in each round
    // because the check is for no change, not for fixed sums.
    for (const bool win : {true, false}) {
        const int coin = wallet->Coin;
        const int piggy = wallet->CoinPiggy;
        const int pencil = wallet->PencilCollect;
        flow.Score = 37;
        result->Show(win);
        StepSeconds(0.4f);
        EXPECT_EQ(wallet->Coin, coin);
        EXPECT_EQ(wallet->CoinPiggy, piggy);
        EXPECT_EQ(wallet->PencilCollect, pencil);
        // A win pays its score in pencils (PayWin), a loss pays none: the panels say so.
        const std::string paid = win ? "37" : "0";
        EXPECT_EQ(result->TextCollectPen->GetText(), paid);
        EXPECT_EQ(result->TextCollectPen2->GetText(), paid);
        EXPECT_EQ(result->ObjectWin->ActiveSelf(), win);
        EXPECT_EQ(result->ObjectSaveLife->ActiveSelf(), !win) << "a loss offers the revive first";
        EXPECT_FALSE(result->ObjectLose->ActiveSelf());
        EXPECT_FLOAT_EQ(result->Group().Alpha, 1);
    }
}

TEST_F(ResultScreenTest, ReviveGivesBackTheLifeOfTheLossNeverAboveFive) {
    struct Case {
        const char* name;
        int32_t heart;   // before the loss
        bool infinite;   // infinite lives at the loss
        bool refilled;   // a life comes back while the result shows
        int32_t atLoss;  // after the loss
        int32_t revived;
    };
    // Each row is traced as before, after the loss, after the revive. From full: 5, 4, 5. With a
    // refill: 5 drops to 4 and returns to 5, and the revive must not make it 6. Where the loss
    // took nothing, the revive gives nothing, so 3 stays 3 and 0 stays 0.
    for (const Case& c : {
             Case{"from full", 5, false, false, 4, 5},
             Case{"from three", 3, false, false, 2, 3},
             Case{"a refill on the way caps at five", 5, false, true, 5, 5},
             Case{"infinite lives: nothing spent, nothing given", 3, true, false, 3, 3},
             Case{"a resumed level with no lives: nothing spent", 0, false, false, 0, 0},
         }) {
        flow.Calls.clear();
        wallet->IsInfiHeart = c.infinite;
        wallet->Heart = c.heart;
        // Wallet and store start from the same number. Where no life is spent, the stored value is
        // expected to equal this seed; without it the key could still hold the 5 left by the row
        // before.
        store.SetInt("Heart", c.heart);
        wallet->SetHeart(-1);  // the loss
        if (c.refilled) wallet->SetHeart(+1);
        EXPECT_EQ(wallet->Heart, c.atLoss) << c.name;
        result->Show(false);
        Step();
        result->SaveLife();
        EXPECT_EQ(wallet->Heart, c.revived) << c.name;
        EXPECT_EQ(store.GetInt("Heart"), c.revived) << c.name;
        EXPECT_FALSE(result->Owner().ActiveSelf()) << c.name;
        EXPECT_EQ(flow.Calls, std::vector<std::string>{"SaveLife"}) << c.name;
    }
}

TEST_F(ResultScreenTest, ReviveForCoinsNeedsAHundred) {
    wallet->SetHeart(-1);  // the loss
    // SetCoin takes a change, not a total: 99 here and 1 more below reach exactly 100.
    wallet->SetCoin(99);
    result->Show(false);
    Step();
    EXPECT_FALSE(result->ButtonSaveLife->Interactable);
    // Called directly although the button is disabled, so the method has to check the price
    // itself.
    result->SaveLifeByCoin();
    EXPECT_EQ(wallet->Coin, 99);
    EXPECT_TRUE(flow.Calls.empty());
    EXPECT_TRUE(result->Owner().ActiveSelf());

    wallet->SetCoin(1);
    // The button state is read after a frame, once the new balance has had time to reach it.
    Step();
    EXPECT_TRUE(result->ButtonSaveLife->Interactable);
    result->SaveLifeByCoin();
    EXPECT_EQ(wallet->Coin, 0);
    EXPECT_EQ(wallet->Heart, 5);
    EXPECT_EQ(flow.Calls, std::vector<std::string>{"SaveLife"});
}

TEST_F(ResultScreenTest, AdvertsAreRefusedUntilThereIsAnAdLayer) {
    result->Show(false);
    Step();
    result->SaveLifeByWatch();
    result->WatchAddCoin();
    Step(2);
    EXPECT_TRUE(flow.Calls.empty());
    EXPECT_EQ(wallet->Coin, 0);
    // Both requests reach the plugin, yet no coin, life or flow call comes of them, and the button
    // for coins stays available.
    EXPECT_EQ(plugin->CountRequestRewarded, 2);
    EXPECT_TRUE(result->ButtonAddCoin->Owner().ActiveSelf());
}

TEST_F(ResultScreenTest, DecliningTheReviveShowsTheLosePanelAndBack) {
    result->Show(false);
    result->CloseSaveLife();
    EXPECT_TRUE(result->ObjectLose->ActiveSelf());
    EXPECT_FALSE(result->ObjectSaveLife->ActiveSelf());
    result->CloseRestart();
    EXPECT_FALSE(result->ObjectLose->ActiveSelf());
    EXPECT_TRUE(result->ObjectSaveLife->ActiveSelf());
}

TEST_F(ResultScreenTest, RestartWithNoLivesOpensThePopupElseRestartsAfterAFrame) {
    for (const int heart : {0, 3}) {
        flow.Calls.clear();
        flow.Cache = true;
        wallet->Heart = heart;
        // The counters run on through both rounds, so they are compared with their value at the
        // start of the round.
        const int popups = lives->CountShow;
        const int breaks = plugin->CountRequestBreakAds;
        result->Show(false);
        Step();
        result->OnButtonRestart();
        EXPECT_FALSE(flow.Cache) << "the saved level is dropped either way";
        // The restart is still pending at this point; the two steps below let it through.
        EXPECT_TRUE(flow.Calls.empty());
        Step(2);
        if (heart == 0) {
            EXPECT_EQ(lives->CountShow, popups + 1);
            EXPECT_TRUE(flow.Calls.empty());
            // With no lives the screen stays open behind the popup, so the player can still choose
            // something else.
            EXPECT_TRUE(result->Owner().ActiveSelf());
        } else {
            EXPECT_EQ(flow.Calls, std::vector<std::string>{"RestartLevel"});
            EXPECT_EQ(plugin->CountRequestBreakAds, breaks + 1);
            EXPECT_FALSE(result->Owner().ActiveSelf());
        }
    }
}

TEST_F(ResultScreenTest, HomeGoesOnToTheNextLevelEarlyWhenTheRemoteSettingSaysSo) {
    struct Case {
        int nextGame;
        int level;
        const char* call;
    };
    // With the setting at 1, level 2 goes straight on but level 3 returns home. With it at 0, even
    // level 1 returns home.
    const Case cases[] = {{1, 2, "NextLevel"}, {1, 3, "HideCanvas"}, {0, 1, "HideCanvas"}};
    for (const Case& c : cases) {
        flow.Calls.clear();
        flow.Cache = true;
        plugin->next_game = c.nextGame;
        flow.Level = c.level;
        result->Show(true);
        Step();
        result->OnButtonHome();
        EXPECT_FALSE(flow.Cache);
        Step(2);
        EXPECT_EQ(flow.Calls, std::vector<std::string>{c.call})
            << "next_game " << c.nextGame << " level " << c.level;
        EXPECT_FALSE(result->Owner().ActiveSelf());
        // Che may be unset in the fixture, so it is tested for null before it is asked for its
        // state.
        EXPECT_FALSE(result->Che != nullptr && result->Che->ActiveSelf());
    }
}

TEST_F(ResultScreenTest, NextLevelClosesAtOnce) {
    result->Show(true);
    Step();
    result->NextLevel();
    // Checked with no step in between, unlike the home and restart buttons, which act after a
    // delay.
    EXPECT_FALSE(result->Owner().ActiveSelf());
    EXPECT_EQ(flow.Calls, std::vector<std::string>{"NextLevel"});
}

}  // namespace
}  // namespace hexolo::testing
