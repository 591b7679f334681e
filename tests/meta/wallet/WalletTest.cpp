/*
 * Tests the stored balances of coins, pencils, hearts, wins and boosters together with the items
 * that fly to their counters. A coin reward takes two calls: SetPrefabCoin stores the new balance
 * at once, then PlayReceiveCoinEffect launches items that raise the shown balance as they land. In
 * between, the stored balance is ahead of the shown one by the coins in flight, and other writes
 * must keep that difference. The item pool, the path of one flight and the limits of each balance
 * are checked as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/math/Saturating.h"
#include "engine/ui/Image.h"
#include "meta/wallet/StarEffect.h"
#include "tests/support/meta/WalletFixture.h"

namespace hexolo::testing {
namespace {

class WalletTest : public WalletFixture {
  protected:
    // Expired entries are left out, but landed items that wait for reuse are included. The
    // returned pointers own nothing and hold only as long as the items live.
    std::vector<StarEffect*> Items() {
        std::vector<StarEffect*> items;
        for (auto& weak : wallet->Stars)
            if (auto item = weak.lock()) items.push_back(item->GetComponent<StarEffect>());
        return items;
    }
    // A landed item is switched off but stays in the pool, so being active is what marks a flight.
    int InFlight() {
        int n = 0;
        for (StarEffect* s : Items()) n += s->Owner().ActiveSelf() ? 1 : 0;
        return n;
    }
    // Long enough for any flight: launch frame, burst, settle and at most 0.9 s of travel.
    void LandAll() { StepSeconds(1.5f); }
};

TEST_F(WalletTest, FreshInstallDefaults) {
    Build();
    EXPECT_EQ(wallet->Coin, 0);
    EXPECT_EQ(wallet->TextCoin->GetText(), "0");
    EXPECT_EQ(wallet->Heart, 5);
    EXPECT_EQ(wallet->PencilCollect, 0);
    EXPECT_EQ(wallet->CoinPiggy, 0);
    EXPECT_EQ(wallet->CountWin, 0);
    EXPECT_EQ(wallet->CountSkillHammer, 1);
    EXPECT_EQ(wallet->CountSkillSpawn, 1);
    EXPECT_EQ(wallet->CountSkillHand, 1);
    EXPECT_FALSE(wallet->IsInfiHeart);
    EXPECT_FALSE(wallet->ObjectInfi->ActiveSelf());
}

TEST_F(WalletTest, EverySetterWritesThroughAndIsReadBack) {
    Build();
    wallet->SetCoin(30);
    wallet->SetCoinPiggy(15);
    wallet->SetPencilCollect(120);
    // The setters take a change and not a total: from the default 1, adding 2 gives 3, -1 gives 0
    // and 4 gives 5.
    wallet->SetCountSkillHammer(2);
    wallet->SetCountSkillSpawn(-1);
    wallet->SetCountSkillHand(4);
    wallet->SetCountWin(3);
    EXPECT_EQ(wallet->TextCoin->GetText(), "30");
    // After the restart the values below can only come from the store.
    Restart();
    Build();
    EXPECT_EQ(wallet->Coin, 30);
    EXPECT_EQ(wallet->CoinPiggy, 15);
    EXPECT_EQ(wallet->PencilCollect, 120);
    EXPECT_EQ(wallet->CountSkillHammer, 3);
    EXPECT_EQ(wallet->CountSkillSpawn, 0);
    EXPECT_EQ(wallet->CountSkillHand, 5);
    EXPECT_EQ(wallet->CountWin, 3);
    wallet->ResetCountWin();
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(store.GetInt("CountWin", -1), 0);
}

TEST_F(WalletTest, PencilsNeverGoBelowZero) {
    store.SetInt("PencilCollect", 120);
    Build();
    // 120 - 500 would be -380; both the field and the stored value have to stop at 0.
    wallet->SetPencilCollect(-500);
    EXPECT_EQ(wallet->PencilCollect, 0);
    EXPECT_EQ(store.GetInt("PencilCollect", -1), 0);
}

TEST_F(WalletTest, FortyFiveCoinsFlyAsTwentyItemsAndTheLabelEndsFortyFiveHigher) {
    store.SetInt("CurrencyCoin", 10);
    Build();
    // The credit comes before the effect, because the effect only moves the shown balance towards
    // what is already stored.
    wallet->SetPrefabCoin(45);
    EXPECT_EQ(store.GetInt("CurrencyCoin", 0), 55) << "stored at once";
    EXPECT_EQ(wallet->Coin, 10) << "shown as the coins land";
    wallet->PlayReceiveCoinEffect(45, false, nullptr, 1);

    std::map<int32_t, int> amounts;
    for (StarEffect* s : Items()) ++amounts[s->AddCoin];
    // At most 20 items fly, so 19 carry one coin each and the last carries the other 26: 19 + 26 =
    // 45.
    EXPECT_EQ(amounts, (std::map<int32_t, int>{{1, 19}, {26, 1}}));

    Step(3);
    EXPECT_EQ(wallet->Coin, 10) << "nothing lands during the burst";
    LandAll();
    EXPECT_EQ(wallet->Coin, 55);
    EXPECT_EQ(wallet->TextCoin->GetText(), "55");
    EXPECT_EQ(store.GetInt("CurrencyCoin", 0), 55);
    EXPECT_EQ(InFlight(), 0);
}

TEST_F(WalletTest, FlyInsThatChangeNoBalance) {
    struct Case {
        const char* name;
        int32_t count;
        bool purchase;
        bool booster;
        size_t launched;
    };
    // Purchase and booster items are only for show, so neither the shown nor the stored balance
    // may move. The request for 25 also meets the limit of 20 items.
    for (const Case& c :
         {Case{"zero coins", 0, false, false, 0}, Case{"purchase", 12, true, false, 12},
          Case{"hammer", 3, false, true, 3}, Case{"hammer purchase", 25, true, true, 20}}) {
        Restart();
        // The store is cleared and seeded before Build, so each case starts with a new wallet on
        // 40 coins.
        store.DeleteAll();
        store.SetInt("CurrencyCoin", 40);
        Build();
        if (c.booster)
            wallet->PlayReceiveHammerEffect(c.count, c.purchase, nullptr);
        else
            wallet->PlayReceiveCoinEffect(c.count, c.purchase, nullptr, 1);
        EXPECT_EQ(Items().size(), c.launched) << c.name;
        LandAll();
        EXPECT_EQ(wallet->Coin, 40) << c.name;
        EXPECT_EQ(wallet->TextCoin->GetText(), "40") << c.name;
        EXPECT_EQ(store.GetInt("CurrencyCoin", 0), 40) << c.name;
        EXPECT_EQ(wallet->CountSkillHammer, 1) << c.name;
        // Not even the default may be written; a missing key shows that the effect stored nothing.
        EXPECT_FALSE(store.HasKey("CountSkillHammer")) << c.name;
    }
}

TEST_F(WalletTest, BoosterItemsFlyToTheBoosterLabel) {
    Build();
    wallet->SetCountSkillHammer(2);
    wallet->PlayReceiveHammerEffect(2, false, nullptr);
    LandAll();
    ASSERT_EQ(Items().size(), 2u);
    for (StarEffect* s : Items()) {
        EXPECT_TRUE(NearlyEqual(s->Owner().Position(), wallet->HammerReceive.Get()->Position()));
        EXPECT_EQ(s->Icon, nullptr);
    }
    // The default 1 and the 2 set above; the landing items add nothing more.
    EXPECT_EQ(wallet->CountSkillHammer, 3);
    EXPECT_EQ(store.GetInt("CountSkillHammer", 0), 3);
}

TEST_F(WalletTest, PoolGrowsWhileItemsFlyAndReusesLandedOnes) {
    Build();
    wallet->PlayReceiveCoinEffect(20, true, nullptr, 1);
    Step();
    // The first 20 are still in the air and none can be reused, so five new items join the pool.
    wallet->PlayReceiveCoinEffect(5, true, nullptr, 1);
    EXPECT_EQ(Items().size(), 25u);
    LandAll();
    EXPECT_EQ(InFlight(), 0);
    // All 25 have landed by now, so 20 of them fly again and the pool does not grow.
    wallet->PlayReceiveCoinEffect(20, true, nullptr, 1);
    EXPECT_EQ(Items().size(), 25u);
    EXPECT_EQ(InFlight(), 20);
}

TEST_F(WalletTest, TemplateItemsGetTheirPicture) {
    Build();
    // The template makes its object under the parent it is handed and sets Icon, so that the
    // launch has an image to give a sprite.
    wallet->StarPrefab = [](World& w, Object* parent) {
        Object* item = w.CreateObject("StarItem", parent);
        auto* star = item->AddComponent<StarEffect>();
        star->Icon = item->AddComponent<Image>();
        return star;
    };
    wallet->SetCountSkillHammer(1);
    wallet->PlayReceiveHammerEffect(1, false, nullptr);
    wallet->PlayReceiveCoinEffect(1, true, nullptr, 1);
    ASSERT_EQ(Items().size(), 2u);
    // Items stand in the pool in the order they were launched, the hammer first.
    EXPECT_EQ(Items()[0]->Icon->Sprite, "hammer");
    EXPECT_EQ(Items()[1]->Icon->Sprite, "coin");
    EXPECT_EQ(Items()[0]->Owner().Parent(), wallet->StarParent);
}

// Coins credited while others are still flying must all reach the store, and the label must
// end on the stored balance.
TEST_F(WalletTest, CoinWritesDuringAFlyInKeepTheCoinsInFlight) {
    store.SetInt("CurrencyCoin", 100);
    Build();
    wallet->SetPrefabCoin(45);
    wallet->PlayReceiveCoinEffect(45, false, nullptr, 1);
    while (wallet->Coin == 100) Step();  // the first coin lands; the others are in flight
    // With nothing left in flight, the purchase below would not test anything.
    ASSERT_LT(wallet->Coin, 145);

    // The debit applies to all coins credited, landed or not: 100 + 45 - 30 = 115. Storing the
    // shown balance instead would lose the coins still flying.
    wallet->SetCoin(-30);  // a purchase
    EXPECT_EQ(store.GetInt("CurrencyCoin", 0), 115);
    wallet->SetPrefabCoin(10);  // a second reward before the first has landed
    wallet->PlayReceiveCoinEffect(10, false, nullptr, 1);
    EXPECT_EQ(store.GetInt("CurrencyCoin", 0), 125);

    LandAll();
    EXPECT_EQ(wallet->Coin, 125);
    EXPECT_EQ(wallet->TextCoin->GetText(), "125");
    EXPECT_EQ(store.GetInt("CurrencyCoin", 0), 125);
    EXPECT_EQ(wallet->CoinInFlight(), 0);
}

TEST_F(WalletTest, WithoutACoinCounterCreditedCoinsShowAtOnce) {
    Build();
    wallet->CoinReceive = nullptr;
    wallet->SetPrefabCoin(45);
    wallet->PlayReceiveCoinEffect(45, false, nullptr, 1);
    // The effect settles the whole credit in the same call, with no frame stepped.
    EXPECT_EQ(wallet->Coin, 45);
    EXPECT_EQ(wallet->CoinInFlight(), 0);
    EXPECT_TRUE(Items().empty());
    wallet->PlayReceiveHammerEffect(3, false, nullptr);
    wallet->HammerReceive = nullptr;
    wallet->PlayReceiveHammerEffect(3, false, nullptr);
    // These three were launched while the hammer target was still set; the call after it was
    // cleared adds none.
    EXPECT_EQ(Items().size(), 3u);
}

TEST_F(WalletTest, BoosterCreditStoredAheadIsKeptByLaterUses) {
    Build();
    // The store goes to 1 + 2 = 3 while the shown count stays 1. The use that follows must take
    // its one from the stored 3, leaving 2; counting from the shown 1 would store 0 and lose the
    // credit.
    wallet->SetPrefabHammer(2);
    EXPECT_EQ(wallet->CountSkillHammer, 1);
    EXPECT_EQ(store.GetInt("CountSkillHammer", 0), 3);
    wallet->SetCountSkillHammer(-1);
    EXPECT_EQ(store.GetInt("CountSkillHammer", 0), 2);
}

// One item's path: a burst of at most 1.5 units that grows it to 1.5, a settle back to size 1
// that ends exactly at the burst point, then a curve that ends on the counter.
TEST_F(WalletTest, FlightPhases) {
    Build();
    wallet->StarParent->SetLocalScale({2, 2, 2});  // the flight runs in the layer's units
    Object* from = world().CreateObject("Reward");
    from->SetPosition({-6, -4, 0});
    wallet->PlayReceiveCoinEffect(1, true, from, 3);
    StarEffect* star = Items().at(0);
    EXPECT_EQ(star->Owner().LocalScale(), Vec3::Zero());
    // The layer's scale of 2 halves world positions, so (-6, -4) becomes (-3, -2). The end point
    // below is in the same units.
    EXPECT_TRUE(NearlyEqual(star->FirstPos, Vec3{-3, -2, 0}));
    EXPECT_LE(std::abs(star->PosSpawn.x - star->FirstPos.x), StarEffect::BurstSpread);
    EXPECT_LE(std::abs(star->PosSpawn.y - star->FirstPos.y), StarEffect::BurstSpread);
    // The counter is far enough that the random cap decides the travel time.
    EXPECT_GE(star->TimeFinish, StarEffect::MinTravelTime);
    EXPECT_LE(star->TimeFinish, StarEffect::MaxTravelTime);

    Step();  // the flight begins on the next frame
    ASSERT_TRUE(star->IsScale && star->IsRun);
    EXPECT_TRUE(NearlyEqual(star->PosEnd, Vec3{2, 4.5f, 0}));
    // TrungGian is the control point of the curve. Its x lies a whole number of units from the
    // midpoint between start and end, from -100 up to but not including 100.
    const Vec3 offset = star->TrungGian - Lerp(star->PosSpawn, star->PosEnd, 0.5f);
    EXPECT_GE(offset.x, -100);
    EXPECT_LT(offset.x, 100);
    EXPECT_FLOAT_EQ(offset.x, std::round(offset.x));

    // The peak is passed between two phases, so the size is followed frame by frame. The launch
    // was given 3 as its last argument, yet the peak has to be 1.5.
    float biggest = 0;
    while (star->IsScale) {
        Step();
        biggest = std::max(biggest, star->Owner().LocalScale().x);
    }
    EXPECT_FLOAT_EQ(biggest, 1.5f) << "the size factor is reset by the launch";
    while (star->IsScale2) Step();
    EXPECT_TRUE(NearlyEqual(star->Owner().LocalPosition(), star->PosSpawn));
    EXPECT_FLOAT_EQ(star->Owner().LocalScale().x, 1);
    EXPECT_GT(std::abs(star->Owner().LocalEulerAngles().z), 1.f) << "it turns while it flies";

    // One frame into the travel, t is the share of the travel time used so far, and the item must
    // lie on the curve at that t.
    Step();
    const Vec3 early = star->Owner().LocalPosition();
    const float t = star->TimeAdd / star->TimeFinish;
    EXPECT_TRUE(
        NearlyEqual(early, QuadraticBezier(star->PosSpawn, star->TrungGian, star->PosEnd, t)));
    int frames = 0;
    while (star->Owner().ActiveSelf()) {
        Step();
        ++frames;
    }
    // Landing shows only at the end of a frame, so one frame more than the longest travel is
    // allowed.
    EXPECT_LE(frames * kDt, StarEffect::MaxTravelTime + kDt);
    EXPECT_TRUE(NearlyEqual(star->Owner().Position(), wallet->CoinReceive.Get()->Position()));
}

// ------------------------------------------------------------------ ranges

TEST_F(WalletTest, StoredBalancesAreReadWithinTheirRanges) {
    struct Case {
        const char* Key;
        int Stored;
        // A pointer to member lets one loop check different balances.
        int32_t CurrencyManager::*Field;
        int32_t Read;
    };
    // Counters are cut to MaxCounter, hearts to 5, and negative values to 0.
    const Case cases[] = {
        {"CurrencyCoin", INT32_MAX, &CurrencyManager::Coin, MaxCounter},
        {"CurrencyCoinPiggy", INT32_MAX, &CurrencyManager::CoinPiggy, MaxCounter},
        {"PencilCollect", INT32_MAX, &CurrencyManager::PencilCollect, MaxCounter},
        {"CountWin", INT32_MAX, &CurrencyManager::CountWin, MaxCounter},
        {"CountSkillHammer", INT32_MAX, &CurrencyManager::CountSkillHammer, MaxCounter},
        {"Heart", INT32_MAX, &CurrencyManager::Heart, 5},
        {"CurrencyCoin", -40, &CurrencyManager::Coin, 0},
        {"Heart", -3, &CurrencyManager::Heart, 0},
        {"CountSkillHand", INT32_MIN, &CurrencyManager::CountSkillHand, 0},
    };
    for (const Case& c : cases) {
        store.DeleteAll();
        store.SetInt(c.Key, c.Stored);
        Restart();
        Build();
        EXPECT_EQ(wallet->*c.Field, c.Read) << c.Key << " " << c.Stored;
    }
}

TEST_F(WalletTest, CreditsStopAtTheTopInsteadOfOverflowing) {
    store.SetInt("CurrencyCoinPiggy", INT32_MAX);
    store.SetInt("PencilCollect", INT32_MAX);
    store.SetInt("CountWin", INT32_MAX);
    Build();
    // Three of these make 3221225469, more than an int32_t holds, so a plain sum would overflow.
    for (int i = 0; i < 3; ++i) wallet->SetCoin(1073741823);  // the driver's largest credit
    EXPECT_EQ(wallet->Coin, MaxCounter);
    EXPECT_EQ(store.GetInt("CurrencyCoin"), MaxCounter);
    wallet->SetPrefabCoin(1073741823);  // coins in flight count towards the same top
    EXPECT_EQ(store.GetInt("CurrencyCoin"), MaxCounter);
    wallet->SetCoinPiggy(15);
    wallet->SetPencilCollect(500);
    wallet->SetCountWin(1);
    // The count starts at 1, so even this single credit would overflow without the limit.
    wallet->SetCountSkillHammer(INT32_MAX);
    wallet->SetPrefabHammer(INT32_MAX);
    EXPECT_EQ(wallet->CoinPiggy, MaxCounter);
    EXPECT_EQ(wallet->PencilCollect, MaxCounter);
    EXPECT_EQ(wallet->CountWin, MaxCounter);
    EXPECT_EQ(store.GetInt("CountSkillHammer"), MaxCounter);
    wallet->SetHeart(INT32_MAX);
    EXPECT_EQ(wallet->Heart, 5);
    // The flying credit above added nothing at the top, so the shown balance ends exactly 100
    // below it.
    wallet->SetCoin(-100);  // debits still work from the top
    EXPECT_EQ(wallet->Coin, MaxCounter - 100);
}

}  // namespace
}  // namespace hexolo::testing
