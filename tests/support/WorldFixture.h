#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/platform/WallClock.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/MemoryStore.h"

namespace hexolo::testing {

// A world on an in-memory store (and credential store), with a fixed seed and a set clock,
// stepped at a fixed dt.
// Each test gets a fresh one; TearDown destroys the whole scene.
class WorldFixture : public ::testing::Test {
  protected:
    static constexpr uint64_t kSeed = 12345;
    static constexpr float kDt = 1.f / 60.f;
    static constexpr DateTime kStartTime{2026, 12, 22, 10, 0, 0};

    void SetUp() override;
    void TearDown() override;

    // Runs `frames` frames of `dt` seconds each.
    void Step(int frames = 1, float dt = kDt);
    // Runs frames of `dt` until at least `seconds` have passed.
    void StepSeconds(float seconds, float dt = kDt);
    // Destroys the world and builds a new one on the same store, as a restarted app would.
    void Restart();

    World& world() { return *world_; }

    MemoryStore store;
    ManualWallClock clock{kStartTime};
    Random rng{kSeed};
    CredentialStore credentials{std::make_unique<MemoryStore>()};
    Random looks{kSeed, Random::kCosmeticStream};

  private:
    std::unique_ptr<World> world_;
};

}  // namespace hexolo::testing
