#include "look/NoticeIcon.h"

#include "engine/anim/Motion.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "look/Covered.h"

namespace hexolo {

void NoticeIcon::Show() {
    if (Owner().ActiveSelf()) return;
    Owner().SetActive(true);
}

void NoticeIcon::Hide() {
    if (Owner().ActiveSelf()) Owner().SetActive(false);
}

// The pulse runs whenever the badge is on screen, so a badge shown under a hidden screen
// starts pulsing when the screen comes back.
void NoticeIcon::OnEnable() {
    StopPulse();
    StartRoutine(Pulse());
}

void NoticeIcon::OnDisable() {
    StopPulse();
}

void NoticeIcon::StopPulse() {
    StopAllRoutines();
    GetWorld().Tweens().Cancel(&Owner());
    Owner().SetLocalScale({1, 1, 1});
}

Routine NoticeIcon::Pulse() {
    for (;;) {
        co_await WaitSeconds(GetWorld().CosmeticRng().Range(MinWait, MaxWait));
        // Still with reduced motion, and under a popup.
        if (Motion::Scale() < 1 || CoveredOnScreen(Owner())) continue;
        GetWorld().Tweens().ScaleLocal(&Owner(), {PulseScale, PulseScale, PulseScale}, PulseTime);
        co_await WaitSeconds(PulseTime);
        GetWorld().Tweens().ScaleLocal(&Owner(), {1, 1, 1}, PulseTime);
        co_await WaitSeconds(PulseTime);
    }
}

}  // namespace hexolo
