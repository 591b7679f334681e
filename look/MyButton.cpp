/*
 * Moves the label between its two positions as the Button on the same object reports presses.
 */
#include "look/MyButton.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace hexolo {

void MyButton::Start() {
    Button* button = Owner().GetComponent<Button>();
    if (button == nullptr) return;
    // The listener captures a bare this, so it checks the owner's weak handle first.
    auto alive = Owner().Weak();
    button->OnPressedChanged.AddListener([this, alive](bool pressed) {
        if (!alive.expired()) SetPressed(pressed);
    });
    SetPressed(button->IsPressed());
}

void MyButton::SetPressed(bool pressed) {
    if (Text != nullptr) Text->SetLocalPosition(pressed ? PosPressed : PosReleased);
}

}  // namespace hexolo
