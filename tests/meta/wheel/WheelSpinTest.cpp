/*
 * Checks the prize wheel: five wins buy a spin, the press takes them and stores the reward at
 * once, and the turning only shows the result by stopping in the paid segment. The tests set the
 * wins, press OnButtonSpin and step frames until isSpin falls, then compare the store, the button,
 * the badge and the final angle. Coins need more frames after the stop before the shown balance
 * meets the stored one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "look/FlashButton.h"
#include "look/NoticeIcon.h"
#include "tests/support/meta/RewardScene.h"

namespace hexolo::testing {
namespace {

using Wheel = WheelSpinController;

class WheelSpinTest : public RewardFixture {
  protected:
    Wheel& wheel() { return *app->wheel; }
    // SetCountWin takes a change, so the difference to the present count is passed.
    // CheckShowNotice then brings the button, the label and the badge up to date.
    void SetWins(int32_t wins) {
        wallet().SetCountWin(wins - wallet().CountWin);
        wheel().CheckShowNotice();
    }
    // Runs frames until the wheel stops; the seconds it took.
    float SpinToEnd() {
        float seconds = 0;
        // The limit of 60 s keeps a wheel that does not stop from hanging the test; isSpin is then
        // still set for the caller to check.
        while (wheel().isSpin && seconds < 60) {
            Step();
            seconds += RewardScene::Dt;
        }
        return seconds;
    }
    bool Badge() { return home().NoticeSpin->Owner().ActiveSelf(); }
    // The segment whose icon stands highest, right under the pointer.
    int TopSegment() {
        // Stays -1 when there are no icons; of two at the same height the lower index wins.
        int best = -1;
        float bestY = -1e9f;
        for (size_t k = 0; k < wheel().ListItemReward.size(); ++k) {
            const float y = wheel().ListItemReward[k]->Position().y;
            if (y > bestY) {
                bestY = y;
                best = static_cast<int>(k);
            }
        }
        return best;
    }
};

TEST_F(WheelSpinTest, TheFifthWinOpensTheSpin) {
    Build();
    SetWins(4);
    EXPECT_FALSE(wheel().ButtonSpin->Interactable);
    EXPECT_EQ(wheel().TextCountWin->GetText(), "4/5");
    EXPECT_FLOAT_EQ(wheel().FillCountWin->FillAmount, 0.8f);
    EXPECT_FLOAT_EQ(home().FillSpin->FillAmount, 0.8f);
    EXPECT_FALSE(Badge());
    EXPECT_FALSE(wheel().FlashButton->Enabled());
    EXPECT_FALSE(wheel().OnButtonSpin()) << "fewer than five wins buy no spin";
    EXPECT_EQ(store.GetInt("CountWin"), 4);

    SetWins(5);
    EXPECT_TRUE(wheel().ButtonSpin->Interactable);
    EXPECT_EQ(wheel().TextCountWin->GetText(), "5/5");
    EXPECT_TRUE(Badge());
    EXPECT_TRUE(wheel().FlashButton->Enabled());
    // Wins beyond five are kept for later spins, but the label and the fill stop at a full 5/5.
    SetWins(9);
    EXPECT_EQ(wheel().TextCountWin->GetText(), "5/5");
    EXPECT_FLOAT_EQ(wheel().FillCountWin->FillAmount, 1.f);
}

TEST_F(WheelSpinTest, TwelveWinsMakeTwoSpins) {
    Build();
    SetWins(12);
    wheel().Show();
    ASSERT_TRUE(wheel().OnButtonSpin());
    // The press takes five at once, 12 - 5 = 7. The refused second press must take nothing, or the
    // count could not end at 7 - 5 = 2.
    EXPECT_EQ(wallet().CountWin, 7);
    EXPECT_FALSE(wheel().OnButtonSpin()) << "a second press while it turns";
    EXPECT_FALSE(wheel().ButtonSpin->Interactable);
    SpinToEnd();
    EXPECT_TRUE(wheel().ButtonSpin->Interactable) << "7 wins: still a spin";
    EXPECT_TRUE(Badge());
    ASSERT_TRUE(wheel().OnButtonSpin());
    SpinToEnd();
    EXPECT_EQ(wallet().CountWin, 2);
    EXPECT_EQ(store.GetInt("CountWin"), 2);
    EXPECT_FALSE(wheel().ButtonSpin->Interactable);
    EXPECT_FALSE(Badge());
}

TEST_F(WheelSpinTest, EverySpinStopsInsideTheSegmentItPays) {
    Build();
    wheel().Show();
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        // A fixed seed for each spin makes a failure repeatable from the number in its message.
        app->rng.Seed(seed);
        SetWins(5);
        // The balances are read before the press, because the press already stores the reward.
        const int32_t coins = store.GetInt("CurrencyCoin");
        const int32_t hammers = store.GetInt("CountSkillHammer", 1);
        const int32_t spawns = store.GetInt("CountSkillSpawn", 1);
        const int32_t hands = store.GetInt("CountSkillHand", 1);
        ASSERT_TRUE(wheel().OnButtonSpin());
        const Wheel::Segment& segment = Wheel::Segments[static_cast<size_t>(wheel().Reward)];
        SpinToEnd();
        // After two full turns segment 0 is centred on 720 and segment 7 on 1035. The bounds are
        // 12.5 below the first and 11.5 above the second, inside the half width of 22.5.
        EXPECT_GE(wheel().z, 707.5f) << "seed " << seed;
        EXPECT_LE(wheel().z, 1046.5f) << "seed " << seed;
        EXPECT_EQ(Wheel::SegmentAt(wheel().z), wheel().Reward) << "seed " << seed;
        EXPECT_EQ(TopSegment(), wheel().Reward) << "seed " << seed << ": the segment shown";
        // Kinds other than the paid one gain 0, so the four checks also show that no other balance
        // moved.
        const auto gained = [&](Wheel::RewardKind kind) {
            return segment.Kind == kind ? segment.Amount : 0;
        };
        EXPECT_EQ(store.GetInt("CurrencyCoin"), coins + gained(Wheel::RewardKind::Coins));
        EXPECT_EQ(store.GetInt("CountSkillHammer", 1), hammers + gained(Wheel::RewardKind::Hammer));
        EXPECT_EQ(store.GetInt("CountSkillSpawn", 1), spawns + gained(Wheel::RewardKind::Spawn));
        EXPECT_EQ(store.GetInt("CountSkillHand", 1), hands + gained(Wheel::RewardKind::Hand));
    }
    StepSeconds(1.5f);
    EXPECT_EQ(wallet().Coin, store.GetInt("CurrencyCoin")) << "every coin flew in";
}

TEST_F(WheelSpinTest, TheRewardIsStoredWithTheDebitAtThePress) {
    Build();
    SetWins(5);
    wheel().Show();
    ASSERT_TRUE(wheel().OnButtonSpin());
    EXPECT_EQ(store.GetInt("CountWin"), 0);
    const Wheel::Segment& segment = Wheel::Segments[static_cast<size_t>(wheel().Reward)];
    const bool coins = segment.Kind == Wheel::RewardKind::Coins;
    EXPECT_EQ(store.GetInt("CurrencyCoin"), coins ? segment.Amount : 0);
    // Each of the three boosters starts at 1, which makes 3; a booster segment adds one more.
    EXPECT_EQ(store.GetInt("CountSkillHammer", 1) + store.GetInt("CountSkillSpawn", 1) +
                  store.GetInt("CountSkillHand", 1),
              coins ? 3 : 4);
    EXPECT_EQ(wallet().Coin, 0) << "the balance shows the coins as they land";

    // Closed while it turns: the wheel still stops and the coins still fly.
    wheel().OnButtonClose();
    Step(2);
    EXPECT_FALSE(wheel().IsShown());
    SpinToEnd();
    StepSeconds(1.5f);
    EXPECT_EQ(wallet().Coin, store.GetInt("CurrencyCoin"));
    EXPECT_EQ(wallet().StoredCoin(), store.GetInt("CurrencyCoin"));
}

TEST_F(WheelSpinTest, ASpinEndsInBoundedTimeWhateverTheSpeed) {
    Build();
    // A speed that is zero, negative, tiny, huge or not finite may neither stall the wheel nor
    // spoil its angle, and the stop must still match the reward.
    for (const float speed :
         {540.f, 0.f, -300.f, 1e-6f, 1e9f, std::numeric_limits<float>::quiet_NaN(),
          std::numeric_limits<float>::infinity()}) {
        wheel().SpeedSpin = speed;
        SetWins(5);
        ASSERT_TRUE(wheel().OnButtonSpin()) << speed;
        const float seconds = SpinToEnd();
        EXPECT_FALSE(wheel().isSpin) << speed;
        // The extra 0.1 s leaves room for time being counted in whole frames.
        EXPECT_LE(seconds, Wheel::MaxSpinTime + 0.1f) << speed;
        EXPECT_TRUE(std::isfinite(wheel().z)) << speed;
        EXPECT_EQ(Wheel::SegmentAt(wheel().z), wheel().Reward) << speed;
    }
}

TEST_F(WheelSpinTest, SegmentsSpanFortyFiveDegreesEach) {
    // Segments are centred on multiples of 45, so the first border is at 22.5. 337.6 is just past
    // 337.5 and belongs to segment 0 again; 1035 less two turns is 315, segment 7, and -45 is the
    // same angle.
    EXPECT_EQ(Wheel::SegmentAt(0), 0);
    EXPECT_EQ(Wheel::SegmentAt(22.4f), 0);
    EXPECT_EQ(Wheel::SegmentAt(22.6f), 1);
    EXPECT_EQ(Wheel::SegmentAt(337.6f), 0);
    EXPECT_EQ(Wheel::SegmentAt(720 + 7 * 45), 7);
    EXPECT_EQ(Wheel::SegmentAt(-45), 7);
}

}  // namespace
}  // namespace hexolo::testing
