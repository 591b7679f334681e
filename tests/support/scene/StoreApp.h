#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/platform/WallClock.h"
#include "engine/store/KeyValueStore.h"
#include "play/GameController.h"
#include "scene/GameScene.h"
#include "sim/SimDriver.h"

namespace hexolo::testing {

// The whole app on a store, driven as hexolo-sim drives it; the driver's `restart` rebuilds
// it in place on the same store.
struct StoreApp {
    explicit StoreApp(KeyValueStore& store) : services{&store, &clock, &rng} {
        world.emplace(WorldConfig{}, services);
        scene = GameScene::Build(*world);
        driver = std::make_unique<SimDriver>(*world, scene, &clock);
        driver->RestartScene = [this] {
            world.emplace(WorldConfig{}, services);
            scene = GameScene::Build(*world);
        };
    }
    std::string Run(const std::string& line) { return driver->Execute(line).value_or(""); }
    GameController& Game() { return *scene.Game; }

    ManualWallClock clock{{2026, 12, 22, 10, 0, 0}};
    Random rng{7};
    WorldServices services;
    std::optional<World> world;
    GameScene scene;
    std::unique_ptr<SimDriver> driver;
};

}  // namespace hexolo::testing
