#include "engine/ui/CanvasGroup.h"

#include "engine/core/Object.h"

namespace hexolo {

namespace {

// Calls fn on the first enabled group of the object and of each parent until fn says stop.
template <class Fn>
void ForGroupsAbove(const Object& object, Fn fn) {
    for (const Object* o = &object; o; o = o->Parent()) {
        const CanvasGroup* g = o->GetComponent<CanvasGroup>();
        if (g && g->Enabled() && !fn(*g)) return;
    }
}

}  // namespace

float CanvasGroup::AlphaAbove(const Object& object) {
    float alpha = 1;
    ForGroupsAbove(object, [&](const CanvasGroup& g) {
        alpha *= g.Alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::InteractableAbove(const Object& object) {
    bool on = true;
    ForGroupsAbove(object, [&](const CanvasGroup& g) { return on = g.Interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycastsAbove(const Object& object) {
    bool on = true;
    ForGroupsAbove(object, [&](const CanvasGroup& g) { return on = g.BlocksRaycasts; });
    return on;
}

}  // namespace hexolo
