#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace hexolo {

// A loose piece of a broken cover: takes one-off pushes and falls under gravity, in world space.
class DebrisBody : public Component {
  public:
    float Mass = 1;
    Vec3 Gravity{0, -9.81f, 0};
    Vec3 Velocity;

    // A one-off push: the velocity changes by force / Mass at once.
    void AddForce(const Vec3& force) { Velocity += force / Mass; }

    void Update(float dt) override;
};

}  // namespace hexolo
