#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiPointerTarget.h"

namespace hexolo {

class Graphic;

// A pressable widget. A press that is released over the button is a click; one released
// outside it, or taken over by a scroll view, is not. While pressed, the target graphic (the
// Graphic on the same object unless set) is tinted PressedTint; when not interactable,
// DisabledTint.
class Button : public Component, public UiPointerTarget {
  public:
    bool Interactable = true;
    Graphic* TargetGraphic = nullptr;
    Color NormalTint = Color::White();
    Color PressedTint{0.78f, 0.78f, 0.78f, 1};
    Color DisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    UiEvent<> OnClick;
    // True when a press starts, false when it ends (released, dragged off to a scroll view, or
    // the button disabled).
    UiEvent<bool> OnPressedChanged;

    bool IsPressed() const { return pressed_; }
    // Interactable and not under a non-interactable canvas group.
    bool IsInteractable() const;
    // Raises OnClick as a press would, if the button is interactable.
    void Click();

    void OnUiPointerDown(const PointerEvent& e) override;
    void OnUiPointerUp(const PointerEvent& e) override;
    void OnUiPointerCancel() override;
    bool AcceptsPointer() const override { return IsActiveAndEnabled(); }

    void Update(float dt) override;
    void OnDisable() override;

  private:
    void SetPressed(bool pressed);
    void ApplyTint();
    bool pressed_ = false;
};

}  // namespace hexolo
