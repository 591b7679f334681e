/*
 * Plays a show by comparing the time since activation with a firing time worked out for each
 * shell, then switches its own object off.
 */
#include "look/Fireworks.h"

#include "engine/anim/Motion.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/ui/ParticleEmitter.h"

namespace hexolo {

namespace {

// The shells go off over this share of the show, so the last one has time to fall.
constexpr float kFiringShare = 0.6f;

}  // namespace

void Fireworks::OnEnable() {
    elapsed_ = 0;
    fired_ = 0;
}

void Fireworks::Fire(size_t shell) {
    Object* burst = Shells[shell];
    Random& rng = GetWorld().CosmeticRng();
    burst->SetLocalPosition({rng.Range(-Area.x, Area.x), rng.Range(-Area.y, Area.y), Area.z});
    if (auto* particles = burst->GetComponent<ParticleEmitter>(); particles && !Colors.empty()) {
        const Color c = Colors[shell % Colors.size()];
        particles->StartColor = c;
        particles->EndColor = c.WithAlpha(0);
    }
    // Switching off first restarts a shell that is still active from an earlier show.
    burst->SetActive(false);
    burst->SetActive(true);  // plays it
}

void Fireworks::Update(float dt) {
    const float length = Motion::Seconds(Duration);
    elapsed_ += dt;
    // With a length of zero no shell fires and the object goes off on the first update.
    const size_t count = length > 0 ? Shells.size() : 0;
    while (fired_ < count) {
        // Four shells in 1.5 seconds fire at 0, 0.3, 0.6 and 0.9; a lone shell fires at once,
        // avoiding a division by zero.
        const float at = count > 1 ? length * kFiringShare * static_cast<float>(fired_) /
                                         static_cast<float>(count - 1)
                                   : 0.f;
        if (elapsed_ < at) break;
        Fire(fired_++);
    }
    if (elapsed_ >= length) Owner().SetActive(false);
}

}  // namespace hexolo
