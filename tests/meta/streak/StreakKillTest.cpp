/*
 * Cuts the claim of milestone 1 short at its store writes and checks what is left behind each
 * time. The seed gives a streak of 5 with milestone 0 already claimed.
 */
#include <gtest/gtest.h>

#include "tests/engine/StoreTestSupport.h"
#include "tests/support/meta/RewardKill.h"

namespace hexolo::testing {
namespace {

// Milestone 1 pays 30 coins and a hammer: its claimed mark and both credits land together.
TEST(StreakKillTest, AMilestonesMarkAndItsChestLandTogether) {
    ScopedLogCapture log;
    RewardKill kill;
    kill.seed = [](KeyValueStore& store) {
        store.SetInt(StreakController::CountKey, 5);
        store.SetInt(StreakController::RewardKey(0), 1);
    };
    kill.claim = [](RewardScene& app) { app.streak->GetRewardStreak(1); };
    kill.check = [](const KeyValueStore& store, int k) {
        // The mark decides which balances are right: with it 30 coins and 2 hammers, without it 0
        // and the default 1.
        const bool claimed = store.GetInt(StreakController::RewardKey(1)) == 1;
        EXPECT_EQ(store.GetInt("CurrencyCoin"), claimed ? 30 : 0) << "kill after write " << k;
        EXPECT_EQ(store.GetInt("CountSkillHammer", 1), claimed ? 2 : 1) << "kill after " << k;
        EXPECT_TRUE(k != 0 || claimed) << "the claim ran to its end";
    };
    EXPECT_GE(kill.Run(MakeTestDir()), 3);
}

}  // namespace
}  // namespace hexolo::testing
