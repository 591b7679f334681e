/*
 * Answers point and ray queries against the active colliders of a world. Each shape reduces itself
 * to a world-space polygon through WorldOutline, and the queries work on those polygons alone.
 * Nothing is cached: every query walks the object tree and rebuilds the outlines it needs, so
 * moved objects are seen at once.
 */
#include "engine/camera/Collider2D.h"

#include <cmath>
#include <limits>

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace hexolo {

namespace {

// Applies the object's full transform, then drops z, which flattens the outline onto the XY plane.
std::vector<Vec2> ToWorld(const Object& o, const std::vector<Vec2>& local) {
    Mat4 m = o.LocalToWorld();
    std::vector<Vec2> out;
    out.reserve(local.size());
    for (Vec2 p : local) out.push_back(m.MultiplyPoint({p.x, p.y, 0}).XY());
    return out;
}

// Even-odd test: each edge crossed to the right of p flips the result, so winding order does not
// matter.
bool Inside(const std::vector<Vec2>& poly, Vec2 p) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        Vec2 a = poly[i], b = poly[j];
        // Comparing with > on both ends counts a vertex shared by two edges consistently, and
        // skips horizontal edges, which would divide by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

// Distance along the ray (unit direction) to the first edge it crosses, or infinity.
float FirstEdgeHit(const std::vector<Vec2>& poly, Vec2 o, Vec2 d) {
    float best = std::numeric_limits<float>::infinity();
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        Vec2 a = poly[j], e = poly[i] - poly[j];
        float den = Cross(d, e);
        // Nearly parallel edges have no usable crossing point.
        if (std::fabs(den) < 1e-12f) continue;
        Vec2 ao = a - o;
        // t is the distance along the ray and u the position along the edge. From (0,0) heading
        // (1,0), an edge from (3,-1) to (3,1) gives t = 3 and u = 0.5.
        float t = Cross(ao, e) / den;
        float u = Cross(ao, d) / den;
        if (t >= 0 && u >= 0 && u <= 1 && t < best) best = t;
    }
    return best;
}

// Depth-first walk with an explicit stack. An inactive or destroyed object hides its whole
// subtree.
template <class F>
void EachCollider(World& world, F&& f) {
    std::vector<Object*> stack(world.Roots().begin(), world.Roots().end());
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (!o->ActiveInHierarchy() || o->IsDestroyed()) continue;
        for (auto& c : o->Components())
            if (auto* col = dynamic_cast<Collider2D*>(c.get()); col && col->IsActiveAndEnabled())
                f(col);
        for (Object* ch : o->Children()) stack.push_back(ch);
    }
}

}  // namespace

bool Collider2D::OverlapPoint(Vec2 world) const {
    return Inside(WorldOutline(), world);
}

std::vector<Vec2> BoxCollider2D::WorldOutline() const {
    float hx = Size.x / 2, hy = Size.y / 2;
    return ToWorld(Owner(), {Offset + Vec2{-hx, -hy}, Offset + Vec2{hx, -hy}, Offset + Vec2{hx, hy},
                             Offset + Vec2{-hx, hy}});
}

std::vector<Vec2> CircleCollider2D::WorldOutline() const {
    // The corners lie on the circle, so the edges cut inside it by at most about 0.5% of the
    // radius.
    constexpr int kSegments = 32;
    std::vector<Vec2> local;
    local.reserve(kSegments);
    for (int i = 0; i < kSegments; ++i) {
        float a = static_cast<float>(i) * 2.f * 3.14159265f / kSegments;
        local.push_back(Offset + Vec2{std::cos(a), std::sin(a)} * Radius);
    }
    return ToWorld(Owner(), local);
}

std::vector<Vec2> PolygonCollider2D::WorldOutline() const {
    return ToWorld(Owner(), Points);
}

RaycastHit2D Physics2D::Raycast(World& world, Vec2 origin, Vec2 direction, float maxDistance) {
    RaycastHit2D best;
    float bestDist = std::numeric_limits<float>::infinity();
    Vec2 d = direction.Normalized();
    // Without a direction, only colliders containing the origin can hit.
    bool pointOnly = d.SqrLength() == 0;
    EachCollider(world, [&](Collider2D* c) {
        auto poly = c->WorldOutline();
        if (poly.size() < 3) return;
        float dist;
        // An origin inside a collider hits at distance 0, not at the far edge.
        if (Inside(poly, origin))
            dist = 0;
        else if (pointOnly)
            return;
        else
            dist = FirstEdgeHit(poly, origin, d);
        // A miss comes back as infinity and fails the strict comparison even when maxDistance is
        // infinite. On a tie the collider visited first stays.
        if (dist <= maxDistance && dist < bestDist) {
            bestDist = dist;
            best = {c, origin + d * dist, dist};
        }
    });
    return best;
}

// Treats each collider as flat at its object's z, finds where the ray meets that plane, and tests
// the point against the outline.
RaycastHit2D Physics2D::GetRayIntersection(World& world, const Ray& ray, float maxDistance) {
    RaycastHit2D best;
    float bestDist = std::numeric_limits<float>::infinity();
    EachCollider(world, [&](Collider2D* c) {
        float z = c->Owner().Position().z;
        float t;
        if (std::fabs(ray.Direction.z) < 1e-8f) {
            // A ray parallel to the plane counts only if it lies in it, and then just its origin
            // is tested.
            if (std::fabs(ray.Origin.z - z) > 1e-4f) return;
            t = 0;
        } else {
            // From z = -10 with direction z of 1, a collider at z = 2 gives t = 12.
            t = (z - ray.Origin.z) / ray.Direction.z;
        }
        // Rejecting on t first avoids building outlines that cannot win.
        if (t < 0 || t > maxDistance || t >= bestDist) return;
        Vec2 p = ray.At(t).XY();
        auto poly = c->WorldOutline();
        if (poly.size() < 3 || !Inside(poly, p)) return;
        bestDist = t;
        best = {c, p, t};
    });
    return best;
}

}  // namespace hexolo
