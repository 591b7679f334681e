/*
 * Lets the player pick an avatar: a press on an item records its id and moves the highlight, and
 * only confirming sends a request. Closing sends nothing, and the next Show starts again from the
 * stored avatar.
 */
#include "net/account/PopupReAvatar.h"

#include "engine/core/Object.h"
#include "net/account/UserController.h"
#include "net/messages/CPacketHandler.h"

namespace hexolo {

PopupReAvatar* PopupReAvatar::Instance = nullptr;

void ItemAvatar::OnButtonSelect() {
    if (Popup == nullptr) return;
    Popup->IdSelect = Id;
    Popup->ShowItem(Id);
}

PopupReAvatar::PopupReAvatar() {
    if (Instance == nullptr) Instance = this;
}

PopupReAvatar::~PopupReAvatar() {
    if (Instance == this) Instance = nullptr;
}

void PopupReAvatar::Show() {
    const UserController* user = UserController::GetInstance();
    IdSelect = user != nullptr ? user->AvatarId() : 0;
    ShowItem(IdSelect);
    Panel::Show();
}

void PopupReAvatar::ShowItem(int32_t Id) {
    for (size_t i = 0; i < AvatarList.size(); ++i) {
        ItemAvatar* item = AvatarList[i];
        // Compares the position in the list, not the item's own Id, so each item's Id must equal
        // its index for the pressed one to light up.
        if (item != nullptr && item->Selected != nullptr)
            item->Selected->SetActive(static_cast<int32_t>(i) == Id);
    }
}

void PopupReAvatar::OnButtonConfirm() {
    // Copied so that a later change of IdSelect cannot alter the choice being sent.
    const int32_t chosen = IdSelect;
    Hide([chosen] {
        const UserController* user = UserController::GetInstance();
        if (user == nullptr || chosen == user->AvatarId()) return;
        if (CPacketHandler::Instance != nullptr) CPacketHandler::Instance->RequestReAvatar(chosen);
    });
}

void PopupReAvatar::OnButtonClose() {
    Hide();
}

}  // namespace hexolo
