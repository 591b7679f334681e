/*
 * Fills the hint banner for a booster and, when it is closed, ends the mode that the last shown id
 * stands for.
 */
#include "play/boosters/NotificationSkill.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/settings/SoundController.h"
#include "play/GameController.h"
#include "play/boosters/BoosterTable.h"

namespace hexolo {

void NotificationSkill::Show(int32_t id) {
    Id = id;
    // An id without an icon leaves the previous picture in place.
    if (ImageIcon != nullptr && id >= 0 && static_cast<size_t>(id) < SpritesIcon.size())
        ImageIcon->Sprite = SpritesIcon[static_cast<size_t>(id)];
    // Only the two modes have a hint; the refresh acts at once.
    if (id == BoosterTable::Hammer || id == BoosterTable::Hand) {
        // The ids let through are 0 and 1, so the table index is always in range.
        const BoosterTable::Booster& booster = BoosterTable::Boosters[id];
        if (TextTitle != nullptr) TextTitle->SetText(booster.Title);
        if (TextDescription != nullptr) TextDescription->SetText(booster.Description);
    }
    FadeIn(FadeTime);
}

void NotificationSkill::OnButtonClose() {
    if (SoundController::Instance != nullptr) SoundController::Instance->PlaySoundClick();
    GameController* game = GameController::Instance;
    if (game == nullptr) return;
    // The mode is ended through the controller; the banner is not faded from here. With any other
    // id, closing only plays the click.
    if (Id == BoosterTable::Hand)
        game->StopHand();
    else if (Id == BoosterTable::Hammer)
        game->StopHammer();
}

}  // namespace hexolo
