#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace hexolo {

// A loose rigid piece in world space: AddForce gives it a one-off impulse, then it falls under
// Gravity and spins, and deactivates its object after Lifetime seconds.
class DebrisBody : public Component {
  public:
    float Mass = 1;
    Vec3 Gravity{0, -9.81f, 0};
    Vec3 AngularVelocity{};  // degrees per second about world x, y, z
    float Lifetime = 2;
    // When set, AddForce also gives a random spin up to this many degrees per second per axis.
    float RandomSpin = 0;

    void AddForce(const Vec3& impulse);
    Vec3 Velocity() const { return velocity_; }
    void SetVelocity(const Vec3& v) { velocity_ = v; }
    float Age() const { return age_; }
    // Starts the clock and motion again (pooled pieces are reused).
    void ResetBody();

    void OnEnable() override;  // a reactivated piece starts its lifetime again
    void Update(float dt) override;

  private:
    Vec3 velocity_{};
    float age_ = 0;
};

}  // namespace hexolo
