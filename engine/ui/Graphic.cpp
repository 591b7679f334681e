/*
 * Reads the rectangle and the canvas groups' alpha afresh on each call, so a cached colour would
 * miss a fade.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace hexolo {

RectTransform* Graphic::Rect() const {
    return Owner().GetComponent<RectTransform>();
}

Color Graphic::DrawColor() const {
    Color c = Tint * StateTint;
    c.a *= CanvasGroup::AlphaAbove(Owner());
    return c;
}

}  // namespace hexolo
