/*
 * Spins an image and counts the time shown, hiding the overlay when TimeHide is reached.
 */
#include "net/account/PopupWaiting.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace hexolo {

PopupWaiting* PopupWaiting::Instance = nullptr;

PopupWaiting::PopupWaiting() {
    if (Instance == nullptr) Instance = this;
    TimeShowPopup = FadeTime;
}

PopupWaiting::~PopupWaiting() {
    if (Instance == this) Instance = nullptr;
}

void PopupWaiting::Show() {
    TimePlus = 0;
    Group().Alpha = 0;
    Panel::Show();
}

void PopupWaiting::Hide(std::function<void()> actionDone) {
    // When the overlay is inactive or already hiding, actionDone is dropped without being called,
    // so callers must not rely on it.
    if (!Owner().ActiveSelf() || IsHiding()) return;
    Panel::Hide(std::move(actionDone));
}

void PopupWaiting::Update(float dt) {
    if (ImageRotate != nullptr) {
        Vec3 turn = ImageRotate->LocalEulerAngles();
        turn.z -= SpeedRotate * dt;  // clockwise on screen
        ImageRotate->SetLocalEulerAngles(turn);
    }
    TimePlus += dt;
    if (TimePlus >= TimeHide) {
        // Restarting the count keeps Hide from being called on every following update.
        TimePlus = 0;
        Hide();
    }
}

}  // namespace hexolo
