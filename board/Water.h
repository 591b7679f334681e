#pragma once

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/render/Color.h"

namespace hexolo {

// A decorative image drifting across the screen; it switches itself off once well past an edge.
class Water : public Component, public HasAlpha {
  public:
    static constexpr float Speed = 50.f;  // local units per second along `direction`
    static constexpr float Margin = 100.f;

    Vec3 direction;
    Color ImageColor = Color::White();

    void ShowWater();
    void HideWater();

    float GetAlpha() const override { return ImageColor.a; }
    void SetAlpha(float alpha) override { ImageColor.a = alpha; }
    void Update(float dt) override;
};

}  // namespace hexolo
