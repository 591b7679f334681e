/*
 * Moves and spins its object on each Update until its age reaches Lifetime. Enabling restarts only
 * the age; ResetBody also clears the velocity but keeps the spin.
 */
#include "engine/ui/DebrisBody.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"

namespace hexolo {

void DebrisBody::AddForce(const Vec3& impulse) {
    // A mass of zero or less counts as 1.
    velocity_ += impulse / (Mass > 0 ? Mass : 1.f);
    if (RandomSpin > 0) {
        Random& rng = GetWorld().CosmeticRng();
        AngularVelocity = {rng.Range(-RandomSpin, RandomSpin), rng.Range(-RandomSpin, RandomSpin),
                           rng.Range(-RandomSpin, RandomSpin)};
    }
}

void DebrisBody::ResetBody() {
    velocity_ = {};
    age_ = 0;
}

void DebrisBody::OnEnable() {
    age_ = 0;
}

void DebrisBody::Update(float dt) {
    age_ += dt;
    if (age_ >= Lifetime) {
        Owner().SetActive(false);
        return;
    }
    // Velocity changes first, so this step's move already includes gravity.
    velocity_ += Gravity * dt;
    Owner().SetPosition(Owner().Position() + velocity_ * dt);
    float speed = AngularVelocity.Length();
    // Rotate takes a unit axis, so zero spin must be skipped.
    if (speed > 0) Owner().Rotate(AngularVelocity / speed, speed * dt, Space::World);
}

}  // namespace hexolo
