/*
 * Simulates particles on the CPU in one vector. Play fires the burst and turns on the steady rate,
 * and Stop turns only that rate off. Each Update moves and ages the live particles, removes the
 * expired ones, then emits new ones, so a newcomer is first seen at the origin with its start size
 * and colour.
 */
#include "engine/ui/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"

namespace hexolo {

namespace {

Color LerpColor(const Color& a, const Color& b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace

void ParticleEmitter::Start() {
    if (PlayOnStart) Play();
}

void ParticleEmitter::Play() {
    playing_ = true;
    // Drops the fraction left from an earlier run; live particles stay.
    emitDebt_ = 0;
    Emit(BurstCount);
}

void ParticleEmitter::Stop() {
    playing_ = false;
}

void ParticleEmitter::Clear() {
    particles_.clear();
}

Vec3 ParticleEmitter::RandomDirection() {
    Random& rng = GetWorld().CosmeticRng();
    constexpr float kDegToRad = std::numbers::pi_v<float> / 180;
    // Uniform over the spherical cap around Direction.
    float cosMax = std::cos(std::clamp(SpreadAngle, 0.f, 180.f) * kDegToRad);
    // Equal steps in cosine cover equal areas of a sphere, so drawing the cosine instead of the
    // angle avoids crowding near the axis. A SpreadAngle of 60 draws from 0.5 to 1.
    float cosTheta = rng.Range(cosMax, 1.f);
    float sinTheta = std::sqrt(std::max(0.f, 1 - cosTheta * cosTheta));
    float phi = rng.Range(0.f, 2 * std::numbers::pi_v<float>);
    Vec3 axis = Direction.Normalized();
    if (axis == Vec3{}) axis = Vec3::Up();
    // The helper must not be nearly parallel to the axis, or the cross product would shrink
    // towards zero and give no usable direction.
    Vec3 helper = std::fabs(axis.y) < 0.9f ? Vec3::Up() : Vec3::Right();
    Vec3 u = Cross(axis, helper).Normalized();
    Vec3 v = Cross(axis, u);
    return axis * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;
}

void ParticleEmitter::Emit(int count) {
    if (count <= 0) return;
    Random& rng = GetWorld().CosmeticRng();
    Vec3 origin = Owner().Position();
    // At MaxParticles the rest of the request is dropped, not queued.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < MaxParticles; ++i) {
        Particle p;
        p.Position = origin;
        Vec3 dir = RandomDirection();
        p.Velocity = dir * rng.Range(StartSpeedMin, StartSpeedMax);
        p.Lifetime = Lifetime;
        p.Size = StartSize;
        p.Tint = StartColor;
        particles_.push_back(p);
    }
}

void ParticleEmitter::Update(float dt) {
    for (Particle& p : particles_) {
        p.Age += dt;
        p.Velocity += Gravity * dt;
        p.Position += p.Velocity * dt;
        // A lifetime of zero counts as finished, which avoids dividing by zero.
        float t = p.Lifetime > 0 ? Clamp01(p.Age / p.Lifetime) : 1;
        p.Size = Lerp(StartSize, EndSize, t);
        p.Tint = LerpColor(StartColor, EndColor, t);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.Age >= p.Lifetime; });
    if (playing_ && RateOverTime > 0) {
        // Carries fractions between frames: 10 per second over 0.25 s gives 2.5, so 2 are emitted
        // and 0.5 waits.
        emitDebt_ += RateOverTime * dt;
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
    }
}

}  // namespace hexolo
