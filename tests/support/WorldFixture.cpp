/*
 * Builds, steps and destroys the test world; SetUp shares Restart, which drops the old world
 * before a new one takes the same services.
 */
#include "tests/support/WorldFixture.h"

namespace hexolo::testing {

void WorldFixture::SetUp() {
    Restart();
}

void WorldFixture::TearDown() {
    world_.reset();
}

void WorldFixture::Restart() {
    world_.reset();
    world_ = std::make_unique<World>(
        WorldConfig{}, WorldServices{&store, &clock, &rng, &credentials, nullptr, &looks});
}

void WorldFixture::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) world_->Frame(dt);
}

void WorldFixture::StepSeconds(float seconds, float dt) {
    double passed = 0;
    // The small margin keeps a rounded sum just short of the target from costing an extra frame.
    while (passed + 1e-6 < seconds) {
        world_->Frame(dt);
        passed += dt;
    }
}

}  // namespace hexolo::testing
