/*
 * Converts between screen pixels and world space for an orthographic view, and fills the world's
 * main camera slot. Both conversions take their extents from ViewHalfHeight and Aspect, so they
 * stay inverses of each other.
 */
#include "engine/camera/Camera.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace hexolo {

float Camera::Aspect() const {
    const World& w = GetWorld();
    return static_cast<float>(w.ScreenWidth()) / static_cast<float>(w.ScreenHeight());
}

float Camera::ViewHalfHeight() const {
    const float aspect = Aspect();
    if (MinAspect <= 0 || aspect <= 0 || aspect >= MinAspect) return OrthographicSize;
    // With size 5, MinAspect 0.6 and aspect 0.5, this gives 6; the half-width 6 * 0.5 equals the
    // wanted 5 * 0.6.
    return OrthographicSize * MinAspect / aspect;
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    const World& w = GetWorld();
    // Pixels map to -1..1 across the screen, so x = 750 of 1000 gives 0.5.
    float nx = screen.x / static_cast<float>(w.ScreenWidth()) * 2.f - 1.f;
    float ny = screen.y / static_cast<float>(w.ScreenHeight()) * 2.f - 1.f;
    const float half = ViewHalfHeight();
    Vec3 local{nx * half * Aspect(), ny * half, screen.z};
    const Object& o = Owner();
    return o.Position() + o.Rotation().Rotate(local);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const World& w = GetWorld();
    const Object& o = Owner();
    Vec3 local = o.Rotation().Inverse().Rotate(world - o.Position());
    const float half = ViewHalfHeight();
    float nx = local.x / (half * Aspect());
    float ny = local.y / half;
    return {(nx + 1.f) * 0.5f * static_cast<float>(w.ScreenWidth()),
            (ny + 1.f) * 0.5f * static_cast<float>(w.ScreenHeight()), local.z};
}

// View rays are parallel: only the origin varies with the pixel.
Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    return {ScreenToWorldPoint({screen.x, screen.y, NearClip}), Owner().Forward()};
}

void Camera::OnEnable() {
    if (!GetWorld().MainCamera()) GetWorld().SetMainCamera(this);
}

void Camera::OnDestroy() {
    // Clears the slot only if this camera holds it, so destroying a secondary camera leaves the
    // main one in place.
    if (GetWorld().MainCamera() == this) GetWorld().SetMainCamera(nullptr);
}

}  // namespace hexolo
