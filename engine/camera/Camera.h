#pragma once

#include "engine/core/Component.h"
#include "engine/math/Ray.h"

namespace hexolo {

// Orthographic camera looking along its object's +z axis with +y up. OrthographicSize is
// half the visible height in world units; the width follows the screen's aspect.
class Camera : public Component {
  public:
    float OrthographicSize = 5.f;
    // Width over height of a view rectangle that must stay whole on screens narrower than it:
    // their visible height grows to keep its width (0: none). See ViewHalfHeight.
    float MinAspect = 0.f;
    float NearClip = 0.3f;
    float FarClip = 1000.f;

    // Width over height of the screen the world draws to.
    float Aspect() const;
    // Half the visible height in world units: OrthographicSize, grown on a screen narrower
    // than MinAspect so the view keeps OrthographicSize * MinAspect of half-width.
    float ViewHalfHeight() const;
    // Screen pixels (y up from the bottom edge) to world; z is the distance along the view
    // direction from the camera.
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    // World to screen pixels; z is the distance in front of the camera.
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // The ray through a screen point, starting on the near plane.
    Ray ScreenPointToRay(const Vec2& screen) const;

    // The first camera added becomes the world's main camera.
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace hexolo
