/*
 * Asks the pointer router what lies over the centre of a widget.
 */
#include "look/Covered.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"

namespace hexolo {

bool CoveredOnScreen(const Object& widget) {
    // A switched-off widget counts as uncovered, so false does not mean it can be seen.
    if (!widget.ActiveInHierarchy()) return false;
    const auto* rect = widget.GetComponent<RectTransform>();
    const UiEventSystem* events = UiEventSystem::Find(widget.GetWorld());
    if (rect == nullptr || events == nullptr) return false;
    return events->Raycast(rect->ScreenRect().Center(), &widget) != nullptr;
}

}  // namespace hexolo
