/*
 * Drives one pooled text by its own elapsed time: enabling rewinds it to the first pose, so reuse
 * needs no other reset, and every update places it by the fraction of TimeEnd passed.
 */
#include "meta/drawing/TextEffectDraw.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace hexolo {

void TextEffectDraw::OnEnable() {
    // One offset for both ends shifts the path without tilting it.
    const float x = static_cast<float>(GetWorld().Rng().Range(-30, 30) - 27);
    start_ = {PosStart.x + x, PosStart.y};
    end_ = {PosEnd.x + x, PosEnd.y};
    TimePlus = 0;
    Place(0);
}

void TextEffectDraw::Place(float t) {
    const Vec2 at{Lerp(start_.x, end_.x, t), Lerp(start_.y, end_.y, t)};
    if (auto* rect = Owner().GetComponent<RectTransform>())
        rect->SetAnchoredPosition(at);
    else
        Owner().SetLocalPosition({at.x, at.y, 0});
    if (TextColor != nullptr)
        TextColor->Tint = {Lerp(ColorStart.r, ColorEnd.r, t), Lerp(ColorStart.g, ColorEnd.g, t),
                           Lerp(ColorStart.b, ColorEnd.b, t), Lerp(ColorStart.a, ColorEnd.a, t)};
}

void TextEffectDraw::Update(float dt) {
    TimePlus += dt;
    // A TimeEnd of 0 jumps to the end rather than dividing by zero; 0.25 s of 0.2 is capped at 1.
    Place(TimeEnd > 0 ? std::min(1.f, TimePlus / TimeEnd) : 1.f);
    if (TimePlus >= TimeEnd) Owner().SetActive(false);
}

}  // namespace hexolo
