/*
 * Lets the player restart the level if a heart is left: the popup then goes at once and the
 * restart runs as the hide's action. Without a heart, BuyHeart shows and the popup stays open.
 */
#include "play/notices/PopupReplay.h"

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "meta/lives/BuyHeart.h"
#include "meta/settings/SoundController.h"
#include "meta/wallet/CurrencyManager.h"
#include "play/GameController.h"
#include "services/ads/PluginController.h"

namespace hexolo {

namespace {

bool HasHeart() {
    return CurrencyManager::Instance != nullptr && CurrencyManager::Instance->Heart > 0;
}

void Click() {
    if (SoundController::Instance != nullptr) SoundController::Instance->PlaySoundClick();
}

}  // namespace

// Polled here so that the button follows a heart gained or lost while the popup is open.
void PopupReplay::Update(float /*dt*/) {
    if (ButtonReplay != nullptr) ButtonReplay->Sprite = HasHeart() ? ButtonActive : ButtonUnactive;
}

void PopupReplay::OnButtonClose() {
    Click();
    Hide({});
}

void PopupReplay::OnButtonReplay() {
    Click();
    if (!HasHeart()) {
        if (BuyHeart::Instance != nullptr) BuyHeart::Instance->Show();
        return;
    }
    // A second tap before the action's frame comes replaces the action instead of adding one, so
    // the restart and its cost run once.
    Hide([store = &GetWorld().Store()] {
        // The life it costs and the fresh level (the save dropped, the streak's rank) together.
        store->WriteBatch([] {
            if (CurrencyManager::Instance != nullptr) CurrencyManager::Instance->SetHeart(-1);
            if (GameController::Instance != nullptr) GameController::Instance->RestartLevel();
        });
        if (PluginController::Instance != nullptr) PluginController::Instance->ShowBreakAds();
    });
}

// An empty function tests false, so Hide({}) fades out, while a replay's action waits one frame
// only.
void PopupReplay::Hide(std::function<void()> actionDone) {
    if (actionDone)
        HideAtOnce(std::move(actionDone));
    else
        FadeOut({}, 0, FadeTime);
}

}  // namespace hexolo
