/*
 * Plays the chest's opening as a routine of timed tweens, started afresh at each enable and cut
 * off, tweens included, on disable.
 */
#include "meta/streak/ChestItem.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"

namespace hexolo {

void ChestItem::SetChest(int32_t chest) {
    // With three chests, 5 becomes 2 and -1 becomes 0.
    Chest = std::clamp(chest, 0, ChestCount - 1);
    // A chest without a colour leaves the bodies' tint as it was.
    if (static_cast<size_t>(Chest) >= ChestColors.size()) return;
    for (Image* body : Bodies)
        if (body != nullptr) body->Tint = ChestColors[static_cast<size_t>(Chest)];
}

void ChestItem::OnEnable() {
    StopAllRoutines();
    StartRoutine(Open());
}

void ChestItem::OnDisable() {
    StopAllRoutines();
    TweenSystem& tweens = GetWorld().Tweens();
    tweens.Cancel(&Owner());
    // The lid is tweened as a target of its own, so it needs its own cancel.
    if (Lid != nullptr) tweens.Cancel(Lid);
}

Routine ChestItem::Open() {
    TweenSystem& tweens = GetWorld().Tweens();
    Object& chest = Owner();
    // An earlier run may have been cut off midway, so the closed pose is set again first.
    chest.SetLocalScale({0.3f, 0.3f, 1});
    chest.SetLocalEulerAngles({});
    if (Lid != nullptr) {
        Lid->SetLocalPosition(LidClosed);
        Lid->SetLocalEulerAngles({});
    }
    if (Glow != nullptr) Glow->SetActive(false);
    tweens.ScaleLocal(&chest, {1.1f, 1.1f, 1}, 0.25f);
    co_await WaitSeconds(0.25);
    tweens.ScaleLocal(&chest, {1, 1, 1}, 0.1f);
    co_await WaitSeconds(0.15);
    for (const float turn : {-6.f, 6.f, -4.f, 0.f}) {
        tweens.RotateLocal(&chest, {0, 0, turn}, 0.08f);
        co_await WaitSeconds(0.08);
    }
    // The waits so far add up to 0.25 + 0.15 + 4 * 0.08 = 0.72 s; the remaining 0.18 s make the
    // lid start moving at OpenTime. Changing a wait above means changing the 0.72 too.
    co_await WaitSeconds(OpenTime - 0.72);
    if (Glow != nullptr) Glow->SetActive(true);
    if (Lid != nullptr) {
        tweens.MoveLocal(Lid, LidOpen, 0.15f);
    }
}

}  // namespace hexolo
