#include "play/boosters/BuySkill.h"

#include <string>

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/settings/SoundController.h"
#include "meta/wallet/CurrencyManager.h"
#include "play/boosters/BoosterTable.h"
#include "services/ads/PluginController.h"

namespace hexolo {

namespace {

void PlayClick() {
    if (SoundController::Instance != nullptr) SoundController::Instance->PlaySoundClick();
}

}  // namespace

void BuySkill::Show(int32_t id, int32_t cost) {
    Id = id;
    Cost = cost;
    if (ImageIcon != nullptr && id >= 0 && static_cast<size_t>(id) < SpritesIcon.size())
        ImageIcon->Sprite = SpritesIcon[static_cast<size_t>(id)];
    if (TextCost != nullptr) TextCost->SetText(std::to_string(cost));
    if (BoosterTable::Valid(id)) {
        if (TextTitle != nullptr) TextTitle->SetText(BoosterTable::Boosters[id].Title);
        if (TextDescription != nullptr)
            TextDescription->SetText(BoosterTable::Boosters[id].Description);
    }
    // At once too, not only from the next frame: the buy button must not keep the state it had
    // for an earlier, cheaper booster.
    RefreshBuyButton();
    FadeIn(FadeTime);
}

void BuySkill::Hide(std::function<void()> actionDone) {
    if (actionDone)
        HideAtOnce(std::move(actionDone));
    else
        FadeOut({}, 0, FadeTime);
}

void BuySkill::OnButtonClose() {
    PlayClick();
    Hide({});
}

void BuySkill::OnButtonBuyByCoin() {
    PlayClick();
    Hide({});
    CurrencyManager* wallet = CurrencyManager::Instance;
    if (wallet == nullptr) return;
    // The price and the booster land together.
    GetWorld().Store().WriteBatch([&] {
        wallet->SetCoin(-Cost);
        BoosterTable::AddCount(*wallet, Id, 1);
    });
}

void BuySkill::OnButtonWatch() {
    PlayClick();
    Hide({});
    if (PluginController::Instance == nullptr) return;
    // The id as it is now: the popup may show another booster by the time the advert ends.
    PluginController::Instance->ShowRewarded([id = Id] {
        if (CurrencyManager::Instance != nullptr)
            BoosterTable::AddCount(*CurrencyManager::Instance, id, 1);
    });
}

void BuySkill::Update(float /*dt*/) {
    RefreshBuyButton();
}

void BuySkill::RefreshBuyButton() {
    if (ButtonBuyByCoin == nullptr) return;
    const CurrencyManager* wallet = CurrencyManager::Instance;
    ButtonBuyByCoin->Interactable = wallet != nullptr && wallet->Coin >= Cost;
}

}  // namespace hexolo
