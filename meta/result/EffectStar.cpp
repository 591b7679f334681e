/*
 * Shows a star's object and fades its graphic from clear to full.
 */
#include "meta/result/EffectStar.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"

namespace hexolo {

void EffectStar::FadeIn() {
    Owner().SetActive(true);
    if (Image == nullptr) Image = Owner().GetComponent<Graphic>();
    if (Image == nullptr) return;
    // A repeated call drops the running fade and starts again.
    GetWorld().Tweens().Cancel(static_cast<HasAlpha*>(Image));
    Image->SetAlpha(0);
    GetWorld().Tweens().Alpha(Image, 1, FadeTime).BindTo(&Owner());
}

}  // namespace hexolo
