/*
 * Checks that each daily reward is stored together with the value that marks it as taken, wherever
 * the app is killed. A RewardKill takes optional seed, setUp and claim steps plus a check; Run
 * repeats the scenario and hands the check the store that is left, along with the number of the
 * write after which the kill came. Number 0 stands for the run that reached its end, so there the
 * claim must be complete. The lower bound on Run's result guards against a scenario that wrote too
 * little to test anything.
 */
#include <gtest/gtest.h>

#include "tests/engine/StoreTestSupport.h"
#include "tests/support/meta/RewardKill.h"

namespace hexolo::testing {
namespace {

using Daily = DailyRewardController;

// Counts from the fixed start time of the runs: At(3600) is one hour after it, in the text form
// the store holds.
std::string At(int64_t seconds) {
    return FormatDateTime(FromSeconds(ToSeconds(RewardKill::kStart) + seconds));
}

class DailyKillTest : public ::testing::Test {
  protected:
    std::filesystem::path dir = MakeTestDir();
    ScopedLogCapture log;
};

TEST_F(DailyKillTest, TheFirstStartLandsWhole) {
    RewardKill kill;
    kill.check = [](const KeyValueStore& store, int k) {
        const bool first = store.HasKey(Daily::FirstKey);
        EXPECT_EQ(store.HasKey(Daily::TimeFreeKey), first) << "kill after write " << k;
        EXPECT_EQ(store.HasKey(Daily::TimeDailyKey), first) << "kill after write " << k;
        if (first) {
            EXPECT_EQ(store.GetString(Daily::TimeDailyKey), At(12 * 3600));
        }
    };
    EXPECT_GE(kill.Run(dir), 3);
}

TEST_F(DailyKillTest, FreeCoinsAndTheirNextTimeLandTogether) {
    RewardKill kill;
    kill.claim = [](RewardScene& app) { app.daily->TakeFreeGoin(); };
    kill.check = [](const KeyValueStore& store, int k) {
        const bool moved = store.GetString(Daily::TimeFreeKey) == At(3600);
        EXPECT_EQ(store.GetInt("CurrencyCoin"), moved ? 5 : 0) << "kill after write " << k;
        EXPECT_TRUE(k != 0 || moved) << "the claim ran to its end";
    };
    EXPECT_GE(kill.Run(dir), 2);
}

TEST_F(DailyKillTest, ALadderStepAndItsRewardLandTogether) {
    struct Case {
        int step;
        const char* credit;  // the key the step's reward is stored under
    };
    for (const Case& c : {Case{0, "CurrencyCoin"}, Case{2, "TimeInfiHeart"}}) {
        RewardKill kill;
        kill.seed = [&](KeyValueStore& store) {
            // Puts the player past the first start with both times still ahead, so neither a first
            // start nor a ladder reset adds its own writes or changes the step.
            store.SetInt(Daily::FirstKey, Daily::FirstDone);
            store.SetInt(Daily::StepKey, c.step);
            store.SetString(Daily::TimeFreeKey, At(1800));
            store.SetString(Daily::TimeDailyKey, At(6 * 3600));
        };
        kill.setUp = [&](RewardScene& app) {
            app.daily->ShowRewardedAd = [](std::function<void()> paid) { paid(); };
        };
        kill.claim = [&](RewardScene& app) { app.daily->OnButtonWatch(c.step); };
        kill.check = [&](const KeyValueStore& store, int k) {
            const bool stepped = store.GetInt(Daily::StepKey) == c.step + 1;
            EXPECT_EQ(store.HasKey(c.credit), stepped) << "step " << c.step << ", kill " << k;
            EXPECT_TRUE(k != 0 || stepped) << "the claim ran to its end";
        };
        // Each step gets its own directory, so the second case doesn't start from the first one's
        // store.
        EXPECT_GE(kill.Run(dir / std::to_string(c.step)), 2);
    }
}

}  // namespace
}  // namespace hexolo::testing
