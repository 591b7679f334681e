/*
 * Assembles ready-made effect objects from engine components and hands them to the caller.
 * Fireworks makes its shells with Burst and then adjusts their particles, so a change to Burst's
 * defaults also reaches the shells. Bursts and shows are returned switched off and play when
 * activated, while a Marker is active at once.
 */
#include "look/Effects.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"
#include "engine/ui/ParticleEmitter.h"
#include "look/Fireworks.h"
#include "look/OneShotEffect.h"

namespace hexolo::Effects {

Object* Marker(World& world, std::string name, Object* parent, float radius, Color color) {
    Object* marker = world.CreateObject(std::move(name), parent);
    auto* renderer = marker->AddComponent<MeshRenderer>();
    renderer->MeshData = Shapes::HexPlate(radius, 0.01f);
    // The material is made for this marker alone, so fading it through MeshAlpha leaves other
    // markers as they are.
    renderer->Materials = {MakeMaterial(marker->Name, color, 1.f)};
    return marker;
}

Object* Burst(World& world, std::string name, Object* parent, float duration, Color color,
              int count, float lifetime, float speed) {
    Object* effect = world.CreateObject(std::move(name), parent);
    auto* particles = effect->AddComponent<ParticleEmitter>();
    particles->BurstCount = count;
    particles->Lifetime = lifetime;
    // Particles start at 40% to 100% of `speed`: 3.4 gives 1.36 to 3.4.
    particles->StartSpeedMin = speed * 0.4f;
    particles->StartSpeedMax = speed;
    particles->Gravity = {0, -2.f, 0};
    particles->StartSize = 0.14f;
    particles->StartColor = color;
    particles->EndColor = color.WithAlpha(0);
    effect->AddComponent<OneShotEffect>()->Duration = duration;
    effect->SetActive(false);
    return effect;
}

Object* Fireworks(World& world, std::string name, Object* parent, std::vector<Color> colors,
                  int shells, float duration, Vec3 area) {
    Object* show = world.CreateObject(std::move(name), parent);
    // The qualified name is needed, since inside this namespace plain `Fireworks` finds this
    // function, not the component.
    auto* fireworks = show->AddComponent<hexolo::Fireworks>();
    fireworks->Colors = std::move(colors);
    fireworks->Duration = duration;
    fireworks->Area = area;
    for (int i = 0; i < shells; ++i) {
        // White is a placeholder that the component replaces from Colors before each firing. A 3
        // second show gets shells of 1.5 seconds with particles living 1.35.
        Object* shell = Burst(world, "Shell" + std::to_string(i), show, duration * 0.5f,
                              Color::White(), 40, duration * 0.45f, 3.4f);
        auto* particles = shell->GetComponent<ParticleEmitter>();
        particles->StartSize = 0.2f;
        particles->EndSize = 0.06f;
        particles->Gravity = {0, -3.f, 0};
        fireworks->Shells.push_back(shell);
    }
    show->SetActive(false);
    return show;
}

}  // namespace hexolo::Effects
