/*
 * Alternates between counting `wait` down and moving Flash in a straight line from StartPos to
 * EndPos.
 */
#include "look/FlashButton.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "look/Covered.h"

namespace hexolo {

void FlashButton::Update(float dt) {
    if (Flash == nullptr) return;
    if (wait > 0) {
        wait -= dt;
        return;
    }
    // Tested only before a sweep starts, so one already under way finishes under a popup.
    if (TimePlus == 0 && CoveredOnScreen(Owner())) {
        wait = TimeWait;  // under a popup: no sweep this time
        return;
    }
    TimePlus += dt;
    // A TimeEnd of zero completes the sweep in one update.
    const float t = TimeEnd > 0 ? std::min(TimePlus / TimeEnd, 1.f) : 1.f;
    Flash->SetLocalPosition(StartPos + (EndPos - StartPos) * t);
    if (t < 1) return;
    TimePlus = 0;
    wait = TimeWait + GetWorld().CosmeticRng().Range(-0.5f, 0.5f);
    Flash->SetLocalPosition(StartPos);
}

}  // namespace hexolo
