#include "look/NoticeIcon.h"

#include "engine/anim/Motion.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"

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
        if (Motion::Scale() < 1) continue;  // reduced motion: the badge stays still
        GetWorld().Tweens().ScaleLocal(&Owner(), {PulseScale, PulseScale, PulseScale}, PulseTime);
        co_await WaitSeconds(PulseTime);
        GetWorld().Tweens().ScaleLocal(&Owner(), {1, 1, 1}, PulseTime);
        co_await WaitSeconds(PulseTime);
    }
}

}  // namespace hexolo
