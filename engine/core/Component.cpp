/*
 * Ties a component's enabled switch and its routines to the world of its object. Switching on puts
 * the component in the world's frame walk before OnEnable runs, and switching off takes it out
 * before OnDisable. The enabledNotified_ flag keeps the two calls paired.
 */
#include "engine/core/Component.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace hexolo {

World& Component::GetWorld() const {
    return owner_->GetWorld();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || destroyed_) return;
    enabled_ = enabled;
    bool active = owner_->ActiveInHierarchy();
    // On an inactive object only the flag changes; Object::PropagateActive reads it on activation.
    if (enabled && active && !enabledNotified_) {
        enabledNotified_ = true;
        GetWorld().Wake(this);
        OnEnable();
    } else if (!enabled && enabledNotified_) {
        // Unlike deactivating the object, this leaves the component's routines running.
        enabledNotified_ = false;
        GetWorld().Sleep(this);
        OnDisable();
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    // Inactive components start nothing, as a deactivated object runs no routines.
    if (destroyed_ || !owner_->ActiveInHierarchy()) return 0;
    return GetWorld().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    GetWorld().Routines().Stop(id);
}

void Component::StopAllRoutines() {
    GetWorld().Routines().StopAllOf(this);
}

}  // namespace hexolo
