#pragma once

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace hexolo {

class RectTransform;

// Something drawn in a widget's rectangle: an image or a text. Its alpha is the colour's alpha,
// so tweens can fade it; canvas groups above multiply it when drawn.
class Graphic : public Component, public HasAlpha {
  public:
    Color Tint = Color::White();
    // Whether presses hit this graphic (and so the widget it belongs to).
    bool RaycastTarget = true;
    // Set by a Button targeting this graphic (pressed or disabled tint); multiplies Tint.
    Color StateTint = Color::White();

    float GetAlpha() const override { return Tint.a; }
    void SetAlpha(float alpha) override { Tint.a = alpha; }

    RectTransform* Rect() const;
    // Tint x StateTint, alpha multiplied by every canvas group above.
    Color DrawColor() const;
};

}  // namespace hexolo
