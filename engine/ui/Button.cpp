/*
 * Turns pointer events into clicks. A press sets pressed_, and a release clears it and clicks if
 * the pointer is still inside the rectangle. Changes of pressed_ go through SetPressed, which
 * retints and notifies listeners.
 */
#include "engine/ui/Button.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace hexolo {

bool Button::IsInteractable() const {
    return Interactable && CanvasGroup::InteractableAbove(Owner());
}

void Button::Click() {
    if (IsActiveAndEnabled() && IsInteractable()) OnClick.Invoke();
}

void Button::OnUiPointerDown(const PointerEvent&) {
    if (IsInteractable()) SetPressed(true);
}

void Button::OnUiPointerUp(const PointerEvent& e) {
    if (!pressed_) return;
    // Comes before the click, so listeners hear the press end before OnClick.
    SetPressed(false);
    const RectTransform* rt = Owner().GetComponent<RectTransform>();
    if (rt && rt->ContainsScreenPoint(e.Position)) Click();
}

void Button::OnUiPointerCancel() {
    SetPressed(false);
}

void Button::Update(float) {
    // A button disabled mid-press drops the press, so the later release is no click.
    if (pressed_ && !IsInteractable()) SetPressed(false);
    ApplyTint();
}

void Button::OnDisable() {
    SetPressed(false);
}

void Button::SetPressed(bool pressed) {
    if (pressed_ == pressed) return;
    pressed_ = pressed;
    ApplyTint();
    OnPressedChanged.Invoke(pressed);
}

void Button::ApplyTint() {
    Graphic* g = TargetGraphic ? TargetGraphic : Owner().GetComponent<Graphic>();
    if (!g) return;
    // Disabled wins over pressed.
    g->StateTint = !IsInteractable() ? DisabledTint : pressed_ ? PressedTint : NormalTint;
}

}  // namespace hexolo
