/*
 * Tests the particle emitter and the falling debris piece by stepping a world with chosen time
 * steps and comparing the result with simple motion formulas. Some steps are coarse, so the
 * positions they lead to are checked loosely or along an axis without acceleration.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/DebrisBody.h"
#include "engine/ui/ParticleEmitter.h"
#include "tests/support/WorldFixture.h"

namespace hexolo::testing {
namespace {

using ParticleEmitterTest = WorldFixture;

TEST_F(ParticleEmitterTest, BurstFliesWithinTheConeAndDiesAtItsLifetime) {
    Object* o = world().CreateObject("fx");
    o->SetPosition({1, 2, 3});
    auto* fx = o->AddComponent<ParticleEmitter>();
    fx->BurstCount = 50;
    fx->Direction = {0, 1, 0};
    fx->SpreadAngle = 30;
    fx->StartSpeedMin = 2;
    fx->StartSpeedMax = 4;
    fx->Gravity = {};
    fx->Lifetime = 0.5f;
    fx->Play();
    // The burst must exist as soon as Play returns; no frame has run yet.
    ASSERT_EQ(fx->Particles().size(), 50u);
    for (const Particle& p : fx->Particles()) {
        EXPECT_EQ(p.Position, Vec3(1, 2, 3));
        float speed = p.Velocity.Length();
        EXPECT_GE(speed, 2 - 1e-4f);
        EXPECT_LE(speed, 4 + 1e-4f);
        // The y part of the unit velocity is the cosine of its angle to the upward direction, so
        // within 30 degrees it is at least cos 30.
        EXPECT_GE(p.Velocity.y / speed, std::cos(30 * 3.14159265f / 180) - 1e-4f);
    }
    // 15 frames of 1/60 s make 0.25 s, half the lifetime.
    Step(15, 1.f / 60);
    EXPECT_NEAR(fx->Particles()[0].Size, 0.1f, 0.01f);  // half way from 0.2 to 0
    StepSeconds(0.3f);
    EXPECT_TRUE(fx->Particles().empty());
}

TEST_F(ParticleEmitterTest, RateEmitsOverTimeAndTheSameSeedRepeats) {
    auto run = [&] {
        // Seeded anew in each run, so both draw the same random numbers.
        looks.Seed(7);
        auto* fx = world().CreateObject("fx")->AddComponent<ParticleEmitter>();
        fx->RateOverTime = 30;
        // Long enough that no particle dies within the second being counted.
        fx->Lifetime = 10;
        fx->Play();
        StepSeconds(1);
        std::vector<Vec3> v;
        for (auto& p : fx->Particles()) v.push_back(p.Velocity);
        fx->Stop();
        world().Destroy(&fx->Owner());
        Step();
        return v;
    };
    auto first = run();
    EXPECT_NEAR(static_cast<float>(first.size()), 30, 1);
    EXPECT_EQ(run(), first);
}

TEST_F(ParticleEmitterTest, GravityPullsParticles) {
    auto* fx = world().CreateObject("fx")->AddComponent<ParticleEmitter>();
    fx->StartSpeedMin = fx->StartSpeedMax = 0;
    fx->Gravity = {0, -10, 0};
    fx->Emit(1);
    StepSeconds(0.5f, 0.05f);
    EXPECT_NEAR(fx->Particles()[0].Velocity.y, -5, 1e-3f);
    // The exact fall is 1.25; steps of 0.05 s give 1.125 or 1.375 depending on the integration
    // order, and the bound accepts both.
    EXPECT_LT(fx->Particles()[0].Position.y, -1);
}

using DebrisBodyTest = WorldFixture;

TEST_F(DebrisBodyTest, ImpulseThenFallThenDeactivate) {
    Object* o = world().CreateObject("piece");
    auto* body = o->AddComponent<DebrisBody>();
    body->Mass = 2;
    body->Lifetime = 1;
    body->AngularVelocity = {0, 0, 90};
    body->AddForce({4, 10, 0});
    // The force acts as an impulse divided by the mass of 2.
    EXPECT_EQ(body->Velocity(), Vec3(2, 5, 0));
    StepSeconds(0.5f, 0.05f);
    EXPECT_NEAR(body->Velocity().y, 5 - 9.81f * 0.5f, 1e-3f);
    EXPECT_NEAR(o->Position().x, 1, 1e-3f);
    EXPECT_NEAR(o->LocalEulerAngles().z, 45, 0.1f);
    EXPECT_TRUE(o->ActiveSelf());
    // Brings the total to 1.05 s, just past the lifetime.
    StepSeconds(0.55f, 0.05f);
    EXPECT_FALSE(o->ActiveSelf());
    o->SetActive(true);  // reused from a pool: a fresh lifetime
    Step(1, 0.05f);
    EXPECT_TRUE(o->ActiveSelf());
}

}  // namespace
}  // namespace hexolo::testing
