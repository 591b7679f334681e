/*
 * Fades a drifting image in and out and moves it along its direction, deactivating it when a
 * fade-out completes or it has drifted too far sideways.
 */
#include "board/Water.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/platform/Random.h"

namespace hexolo {

void Water::ShowWater() {
    ImageColor = Color::White().WithAlpha(0);
    GetWorld().Tweens().Alpha(static_cast<HasAlpha*>(this), 1.f, 0.5f).BindTo(&Owner());
}

void Water::HideWater() {
    World& world = GetWorld();
    world.Tweens()
        .Alpha(static_cast<HasAlpha*>(this), 0.f, 0.3f)
        .SetDelay(world.CosmeticRng().Range(0.2f, 0.5f))
        .BindTo(&Owner())
        .OnComplete([this] { Owner().SetActive(false); });
}

void Water::Update(float dt) {
    Object& self = Owner();
    self.SetLocalPosition(self.LocalPosition() + direction * (Speed * dt));
    // The test is symmetric about local x = 0: a screen width of 1000 gives a limit of 600 either
    // way.
    const float limit = GetWorld().ScreenWidth() * 0.5f + Margin;
    if (std::fabs(self.LocalPosition().x) > limit) self.SetActive(false);
}

}  // namespace hexolo
