#include "look/Covered.h"

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"

namespace hexolo {

bool CoveredOnScreen(const Object& widget) {
    if (!widget.ActiveInHierarchy()) return false;
    const auto* rect = widget.GetComponent<RectTransform>();
    const UiEventSystem* events = UiEventSystem::Find(widget.GetWorld());
    if (rect == nullptr || events == nullptr) return false;
    const Graphic* hit = events->Raycast(rect->ScreenRect().Center());
    if (hit == nullptr) return false;
    // The widget itself, a part of it, or what it sits on (its button, its screen).
    const Object& top = hit->Owner();
    return !(&top == &widget || top.IsChildOf(&widget) || widget.IsChildOf(&top));
}

}  // namespace hexolo
