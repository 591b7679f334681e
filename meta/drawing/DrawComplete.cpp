/*
 * Shows a finished picture's reward and starts the coin flight once the player confirms. Show
 * keeps the amount in AddCoin, and OnButtonConfirm reads it back for the effect.
 */
#include "meta/drawing/DrawComplete.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "meta/drawing/PictureDraw.h"
#include "meta/drawing/PictureView.h"
#include "meta/settings/SoundController.h"
#include "meta/wallet/CurrencyManager.h"

namespace hexolo {

void DrawComplete::Show(const PictureDraw& picture, int32_t addCoin) {
    // The copy from an earlier showing goes first, so copies never pile up under the parent.
    if (Picture != nullptr) GetWorld().Destroy(Picture);
    Object* parent = PictureParent != nullptr ? PictureParent : &Owner();
    Picture = PictureView::BuildDone(GetWorld(), parent, picture.IdPicture, CopySide);
    Picture->SetLocalPosition({0, CopyY, 0});
    Picture->SetLocalEulerAngles({0, 0, CopyTurn});
    // With CopySide 1500 and CopyScale 0.35 the copy measures 525 units a side.
    Picture->SetLocalScale({CopyScale, CopyScale, 1});
    AddCoin = addCoin;
    if (CurrencyManager::Instance != nullptr) CurrencyManager::Instance->SetCoin(AddCoin);
    if (TextCoin != nullptr) TextCoin->SetText(std::to_string(AddCoin));
    if (TextName != nullptr) TextName->SetText(picture.NamePicture);
    TimeShowPopup = ShowTime;
    Panel::Show();
}

// The reward was handed over in Show, so this only starts the flight and hides the panel.
void DrawComplete::OnButtonConfirm() {
    if (SoundController::Instance != nullptr) SoundController::Instance->PlaySoundClick();
    if (CurrencyManager::Instance != nullptr)
        CurrencyManager::Instance->PlayReceiveCoinEffect(
            AddCoin, true, TextCoin != nullptr ? &TextCoin->Owner() : nullptr, 1);
    TimeShowPopup = HideTime;
    Panel::Hide();
}

}  // namespace hexolo
