/*
 * Scales its owner by elapsed time: enabling restarts the clock, and updates set the size until
 * the clock reaches its end.
 */
#include "play/EffectEat.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace hexolo {

void EffectEat::OnEnable() {
    Owner().SetLocalScale({0, 0, 0});
    timePlus = 0;
    Scale = true;
}

void EffectEat::Update(float dt) {
    if (!Scale) return;
    timePlus += dt;
    if (timePlus >= TimeEnd) {
        timePlus = TimeEnd;
        Scale = false;
    }
    // After 0.15 of 0.3 seconds this is 1 + 0.6 * 0.5 = 1.3; a TimeEnd of zero goes straight to
    // 1.6 instead of dividing.
    float s = 1.f + 0.6f * std::min(TimeEnd > 0 ? timePlus / TimeEnd : 1.f, 1.f);
    Owner().SetLocalScale({s, s, s});
}

}  // namespace hexolo
