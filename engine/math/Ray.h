#pragma once

#include "engine/math/Vector.h"

namespace hexolo {

// A ray in world space.
struct Ray {
    Vec3 Origin;
    Vec3 Direction;  // unit length
    Vec3 At(float distance) const { return Origin + Direction * distance; }
};

}  // namespace hexolo
