#pragma once

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"

namespace hexolo {

class Object;

// Fades and gates a whole subtree: Alpha multiplies every graphic below; with Interactable off
// no widget below responds; with BlocksRaycasts off presses pass through everything below as
// if it were not there. An alpha of 0 alone does not stop presses.
class CanvasGroup : public Component, public HasAlpha {
  public:
    float Alpha = 1;
    bool Interactable = true;
    bool BlocksRaycasts = true;

    float GetAlpha() const override { return Alpha; }
    void SetAlpha(float alpha) override { Alpha = alpha; }

    // Product of the alphas of every enabled group on the object and its parents.
    static float AlphaAbove(const Object& object);
    static bool InteractableAbove(const Object& object);
    static bool BlocksRaycastsAbove(const Object& object);
};

}  // namespace hexolo
