/*
 * Makes and replays coloured particle bursts on a canvas. Make builds an effect object with one
 * inactive layer per colour; Play switches the layers off and on, which triggers OnEnable, and
 * that turns the reference-unit settings into canvas units before the burst.
 */
#include "meta/drawing/CanvasBurst.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ParticleEmitter.h"
#include "look/OneShotEffect.h"

namespace hexolo {

Object* CanvasBurst::Make(World& world, std::string name, Object* parent, float duration,
                          std::initializer_list<Color> colors, int count, float lifetime,
                          float speed, float size) {
    Object* effect = world.CreateObject(std::move(name), parent);
    int n = 0;
    for (const Color& color : colors) {
        Object* layer = world.CreateObject("Burst" + std::to_string(n++), effect);
        layer->SetActive(false);  // switched on only to play: building it draws no random numbers
        auto* burst = layer->AddComponent<CanvasBurst>();
        burst->Speed = speed;
        burst->Size = size;
        auto* particles = layer->AddComponent<ParticleEmitter>();
        particles->BurstCount = count;
        particles->Lifetime = lifetime;
        particles->StartColor = color;
        // The end colour is the same one fully transparent, so particles fade out without changing
        // hue.
        particles->EndColor = color.WithAlpha(0);
        layer->AddComponent<OneShotEffect>()->Duration = duration;
    }
    return effect;
}

void CanvasBurst::Play(Object* effect) {
    if (effect == nullptr) return;
    // The parent goes first: a layer under an inactive parent would not become active in the
    // hierarchy.
    effect->SetActive(true);
    for (Object* layer : effect->Children()) {
        // Switching off first makes the next line a real change even for a layer still playing, so
        // its burst restarts.
        layer->SetActive(false);
        layer->SetActive(true);
    }
}

void CanvasBurst::OnEnable() {
    auto* particles = Owner().GetComponent<ParticleEmitter>();
    if (particles == nullptr) return;
    const Canvas* canvas = Owner().GetComponentInParent<Canvas>();
    // Read at each play, so a changed canvas scale is picked up. At 0.5, a Speed of 600 gives
    // particles between 105 and 300.
    const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.f;
    particles->StartSpeedMin = Speed * 0.35f * scale;
    particles->StartSpeedMax = Speed * scale;
    particles->StartSize = Size * scale;
    particles->EndSize = Size * 0.3f * scale;
    particles->Gravity = {0, -Gravity * scale, 0};
}

}  // namespace hexolo
