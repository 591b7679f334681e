/*
 * Shows a message and counts the time since the latest Show, hiding the panel once ShowTime has
 * passed.
 */
#include "net/account/PopupNotification.h"

#include "engine/ui/Text.h"

namespace hexolo {

PopupNotification* PopupNotification::Instance = nullptr;

PopupNotification::PopupNotification() {
    if (Instance == nullptr) Instance = this;
}

PopupNotification::~PopupNotification() {
    if (Instance == this) Instance = nullptr;
}

void PopupNotification::Show(const std::string& content) {
    if (TextContent != nullptr) TextContent->SetText(content);
    // A message that replaces another gets the full time again.
    timeShown_ = 0;
    Panel::Show();
}

void PopupNotification::Update(float dt) {
    // Keeps Hide from being called again on each update while the panel is already hiding.
    if (IsHiding()) return;
    timeShown_ += dt;
    if (timeShown_ > ShowTime) Hide();
}

}  // namespace hexolo
