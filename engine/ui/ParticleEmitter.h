#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/render/Color.h"

namespace hexolo {

// One live particle, world space.
struct Particle {
    Vec3 Position;
    Vec3 Velocity;
    float Age = 0;
    float Lifetime = 1;
    float Size = 1;
    Color Tint;
};

// A simple world-space particle system: bursts (Emit, and BurstCount on Play) and a continuous
// rate, each particle flying from the object's position in a random direction within
// SpreadAngle degrees of Direction, at a random speed in [StartSpeedMin, StartSpeedMax], pulled
// by Gravity, its size and colour going linearly from start to end over its lifetime. Random
// draws come from the world's seeded source. The renderer draws Particles() as quads.
class ParticleEmitter : public Component {
  public:
    float Lifetime = 1;
    float StartSpeedMin = 1, StartSpeedMax = 2;
    Vec3 Direction = Vec3::Up();
    float SpreadAngle = 180;  // degrees off Direction; 180 is every direction
    Vec3 Gravity{0, -9.81f, 0};
    float StartSize = 0.2f, EndSize = 0;
    Color StartColor = Color::White(), EndColor = Color::White().WithAlpha(0);
    float RateOverTime = 0;  // particles per second while playing
    int BurstCount = 0;      // emitted at once by Play
    int MaxParticles = 500;
    bool PlayOnStart = false;
    std::string Sprite = "circle";

    void Play();
    void Stop();  // no new particles; live ones finish
    void Clear();
    void Emit(int count);
    bool IsPlaying() const { return playing_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    const std::vector<Particle>& Particles() const { return particles_; }

    void Start() override;
    void Update(float dt) override;

  private:
    Vec3 RandomDirection();
    std::vector<Particle> particles_;
    bool playing_ = false;
    float emitDebt_ = 0;
};

}  // namespace hexolo
