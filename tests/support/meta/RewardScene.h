#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/platform/WallClock.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Canvas.h"
#include "meta/daily/DailyRewardController.h"
#include "meta/daily/DailyScreen.h"
#include "meta/home/HomeController.h"
#include "meta/home/HomeScreen.h"
#include "meta/lives/BuyHeart.h"
#include "meta/streak/StreakController.h"
#include "meta/streak/StreakScreen.h"
#include "meta/wallet/CurrencyManager.h"
#include "meta/wallet/WalletScreen.h"
#include "meta/wheel/WheelScreen.h"
#include "meta/wheel/WheelSpinController.h"
#include "services/ads/PluginController.h"

namespace hexolo::testing {

// The wallet, the lives and ad controllers, the home screen and the three reward features with
// their screens, on a world over any store: the in-memory one of a fixture, or a file a killed
// child process writes. The first Step runs every Start.
struct RewardScene {
    static constexpr float Dt = 1.f / 60.f;

    RewardScene(KeyValueStore& store, WallClock& clock, uint64_t seed = 1)
        : rng(seed), world(WorldConfig{}, WorldServices{&store, &clock, &rng}) {
        Object* controllers = world.CreateObject("Controllers");
        wallet = world.CreateObject("CurrencyManager", controllers)
                     ->AddComponent<CurrencyManager>(store, clock);
        world.CreateObject("BuyHeart", controllers)->AddComponent<BuyHeart>();
        world.CreateObject("PluginController", controllers)->AddComponent<PluginController>();
        Object* canvas = &Canvas::Create(world)->Owner();
        home = HomeScreen::Build(world, canvas);
        streak =
            world.CreateObject("StreakController", controllers)->AddComponent<StreakController>();
        wheel = world.CreateObject("WheelSpinController", controllers)
                    ->AddComponent<WheelSpinController>();
        daily = world.CreateObject("DailyRewardController", controllers)
                    ->AddComponent<DailyRewardController>();
        // The level's coin counter; coins fly to the tower's or the home screen's while shown.
        wallet->CoinReceive = world.CreateObject("CoinReceive");
        StreakScreen::Build(world, *streak, canvas);
        wallet->CoinReceiveScreens = {streak->CoinIcon, home->CoinIcon};
        WheelScreen::Build(world, *wheel, canvas);
        DailyScreen::Build(world, *daily, canvas);
        WalletScreen::BuildFlyLayer(world, *wallet, canvas);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Frame(Dt);
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / Dt) + 1); }

    Random rng;
    World world;
    CurrencyManager* wallet = nullptr;
    HomeController* home = nullptr;
    StreakController* streak = nullptr;
    WheelSpinController* wheel = nullptr;
    DailyRewardController* daily = nullptr;
};

// A fresh RewardScene per test on an in-memory store and a set clock; Build() makes it (run it
// after seeding the store; again for the next start of the app on the same store).
class RewardFixture : public ::testing::Test {
  protected:
    static constexpr DateTime kStartTime{2026, 12, 22, 10, 0, 0};

    void Build() {
        app.reset();
        app.emplace(store, clock);
        app->Step();
    }
    void Step(int frames = 1) { app->Step(frames); }
    // The home screen comes on, as the app's start-up shows it.
    void ShowHome() {
        app->home->Show(0);
        Step();
    }
    void StepSeconds(float seconds) { app->StepSeconds(seconds); }
    int64_t Now() const { return ToSeconds(clock.Now()); }
    // The stored date-time `seconds` from now.
    std::string At(int64_t seconds) const { return FormatDateTime(FromSeconds(Now() + seconds)); }

    CurrencyManager& wallet() { return *app->wallet; }
    HomeController& home() { return *app->home; }

    MemoryStore store;
    ManualWallClock clock{kStartTime};
    std::optional<RewardScene> app;
};

}  // namespace hexolo::testing
