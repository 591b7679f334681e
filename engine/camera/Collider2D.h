#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Ray.h"

namespace hexolo {

// A flat shape in its object's local x-y plane, for ray casts. The shape follows the object's
// world transform; casts look at its outline projected on the world x-y plane and at the
// object's world z.
class Collider2D : public Component {
  public:
    Vec2 Offset;
    // The outline in world x-y, counter-clockwise.
    virtual std::vector<Vec2> WorldOutline() const = 0;
    bool OverlapPoint(Vec2 world) const;
};

class BoxCollider2D : public Collider2D {
  public:
    Vec2 Size{1, 1};
    std::vector<Vec2> WorldOutline() const override;
};

class CircleCollider2D : public Collider2D {
  public:
    float Radius = 0.5f;
    std::vector<Vec2> WorldOutline() const override;
};

class PolygonCollider2D : public Collider2D {
  public:
    std::vector<Vec2> Points;  // local, in order around the shape
    std::vector<Vec2> WorldOutline() const override;
};

struct RaycastHit2D {
    Collider2D* Collider = nullptr;
    Vec2 Point;
    float Distance = 0;
    explicit operator bool() const { return Collider != nullptr; }
};

// Ray casts against the active 2D colliders of a world.
namespace Physics2D {
// A ray in the x-y plane; a ray that starts inside a collider hits it at distance 0.
// A zero direction tests the origin point alone.
RaycastHit2D Raycast(World& world, Vec2 origin, Vec2 direction, float maxDistance = 1e30f);
// A 3D ray (from the camera) against colliders lying at their objects' world z: the hit is the
// first collider the ray meets on its way.
RaycastHit2D GetRayIntersection(World& world, const Ray& ray, float maxDistance = 1e30f);
}  // namespace Physics2D

}  // namespace hexolo
