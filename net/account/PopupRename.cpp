/*
 * Edits the stored name in a field and requests the rename as the completion of the hide, so the
 * pop-up leaves first.
 */
#include "net/account/PopupRename.h"

#include <string>

#include "engine/ui/InputField.h"
#include "net/account/RenameCheck.h"
#include "net/account/UserController.h"
#include "net/messages/CPacketHandler.h"

namespace hexolo {

PopupRename* PopupRename::Instance = nullptr;

PopupRename::PopupRename() {
    if (Instance == nullptr) Instance = this;
}

PopupRename::~PopupRename() {
    if (Instance == this) Instance = nullptr;
}

void PopupRename::Show() {
    if (InputField != nullptr && UserController::GetInstance() != nullptr)
        InputField->SetText(UserController::GetInstance()->UserName());
    Panel::Show();
}

void PopupRename::OnButtonRename() {
    if (InputField == nullptr) return;
    const std::string name = InputField->GetText();
    // A name of unsuitable length leaves the pop-up open for correction.
    if (!RenameCheck::FitsLength(name)) return;
    // The name is captured by value because the callback may outlive this call.
    Hide([name] {
        if (CPacketHandler::Instance != nullptr) CPacketHandler::Instance->RequestRename(name);
    });
}

void PopupRename::OnButtonClose() {
    Hide();
}

}  // namespace hexolo
