/*
 * Fades a graphic in after a random wait, then blinks it until it is disabled.
 */
#include "meta/result/EffectResult.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/ui/Graphic.h"

namespace hexolo {

Graphic* EffectResult::Target() {
    if (Image == nullptr) Image = Owner().GetComponent<Graphic>();
    return Image;
}

void EffectResult::OnEnable() {
    Graphic* image = Target();
    if (image == nullptr) return;
    TweenSystem& tweens = GetWorld().Tweens();
    tweens.Cancel(static_cast<HasAlpha*>(image));
    image->SetAlpha(0);
    const float blinkDelay = GetWorld().CosmeticRng().Range(1.f, 3.f);
    // The fade-in ends 0.8 to 1.3 seconds after enabling, and the first dimming starts 1 to 3
    // seconds after that. The random waits keep several twinkles from blinking in step.
    tweens.Alpha(image, 1, FadeTime)
        .SetDelay(GetWorld().CosmeticRng().Range(0.5f, 1.f))
        .BindTo(&Owner())
        .OnComplete([image, blinkDelay, &tweens, owner = &Owner()] {
            tweens.Alpha(image, 0, FadeTime).SetDelay(blinkDelay).SetLoopPingPong().BindTo(owner);
        });
}

void EffectResult::OnDisable() {
    Graphic* image = Target();
    if (image == nullptr) return;
    // Stops whichever tween is running, fade-in or blink, before the alpha is cleared.
    GetWorld().Tweens().Cancel(static_cast<HasAlpha*>(image));
    image->SetAlpha(0);
}

}  // namespace hexolo
