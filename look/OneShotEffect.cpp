/*
 * Restarts its timer and its particle burst on each enable, then counts frame time until it can
 * deactivate its owner.
 */
#include "look/OneShotEffect.h"

#include "engine/core/Object.h"
#include "engine/ui/ParticleEmitter.h"

namespace hexolo {

void OneShotEffect::OnEnable() {
    // The same object can be enabled again.
    elapsed_ = 0;
    if (auto* particles = Owner().GetComponent<ParticleEmitter>()) {
        particles->Clear();
        particles->Play();
        particles->Stop();  // the burst only
    }
}

void OneShotEffect::Update(float dt) {
    elapsed_ += dt;
    if (elapsed_ >= Duration) Owner().SetActive(false);
}

}  // namespace hexolo
