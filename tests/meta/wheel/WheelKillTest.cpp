#include <gtest/gtest.h>

#include "tests/engine/StoreTestSupport.h"
#include "tests/support/meta/RewardKill.h"

namespace hexolo::testing {
namespace {

// A kill anywhere in a spin's store writes leaves either the five wins and no reward or the
// reward paid for them; the turning wheel itself stores nothing more.
TEST(WheelKillTest, TheSpinsDebitAndItsRewardLandTogether) {
    ScopedLogCapture log;
    RewardKill kill;
    kill.seed = [](KeyValueStore& store) { store.SetInt("CountWin", 5); };
    kill.claim = [](RewardScene& app) {
        app.wheel->OnButtonSpin();
        app.Step(1);
    };
    kill.check = [](const KeyValueStore& store, int k) {
        const bool spent = store.GetInt("CountWin") == 0;
        const int paid = store.GetInt("CurrencyCoin") + store.GetInt("CountSkillHammer", 1) +
                         store.GetInt("CountSkillSpawn", 1) + store.GetInt("CountSkillHand", 1) - 3;
        EXPECT_EQ(paid > 0, spent) << "kill after write " << k;
        EXPECT_TRUE(k != 0 || spent) << "the claim ran to its end";
    };
    EXPECT_GE(kill.Run(MakeTestDir()), 2);
}

}  // namespace
}  // namespace hexolo::testing
