/*
 * Answers calls from the services and the network side by passing them on to the wallet, the
 * sounds, the level or the settings. The constructor registers the bridge as the host for both,
 * and the destructor withdraws it. Each feature is looked up at the moment of the call, so it may
 * come later or go earlier than the bridge; while it is missing, commands do nothing and queries
 * give 0, false or an empty string.
 */
#include "scene/SceneBridge.h"

#include "engine/ui/InputField.h"
#include "meta/settings/SettingController.h"
#include "meta/settings/SoundController.h"
#include "meta/wallet/CurrencyManager.h"
#include "play/GameController.h"

namespace hexolo {

SceneBridge::SceneBridge() {
    // The first bridge keeps the place: a second one does not replace it.
    if (ServicesHost::Instance == nullptr) ServicesHost::Instance = this;
    if (NetHost::Instance == nullptr) NetHost::Instance = this;
}

SceneBridge::~SceneBridge() {
    // Withdraws only its own registration, so destroying a second bridge leaves the first in
    // place.
    if (ServicesHost::Instance == this) ServicesHost::Instance = nullptr;
    if (NetHost::Instance == this) NetHost::Instance = nullptr;
}

void SceneBridge::RewardCoins(int32_t amount, Object* from) {
    CurrencyManager* wallet = CurrencyManager::Instance;
    if (wallet == nullptr || amount <= 0) return;
    // Stored at once; the label catches up as the coins land.
    wallet->SetPrefabCoin(amount);
    wallet->PlayReceiveCoinEffect(amount, false, from, 1.f);
}

// The first half of RewardCoins, without the animation; FlyInCoins is the other half. Calling
// RewardCoins as well would add the amount twice.
void SceneBridge::CreditCoinsInFlight(int32_t amount) {
    if (CurrencyManager* wallet = CurrencyManager::Instance; wallet != nullptr && amount > 0)
        wallet->SetPrefabCoin(amount);
}

void SceneBridge::FlyInCoins(int32_t amount, Object* from, float scale) {
    if (CurrencyManager* wallet = CurrencyManager::Instance; wallet != nullptr && amount > 0)
        wallet->PlayReceiveCoinEffect(amount, false, from, scale);
}

void SceneBridge::PlayClick() {
    if (SoundController* sound = SoundController::Instance) sound->PlaySoundClick();
}

int32_t SceneBridge::LevelIndex() const {
    const GameController* game = GameController::Instance;
    return game != nullptr ? game->CurrentLevel : 0;
}

bool SceneBridge::LevelPlaying() const {
    const GameController* game = GameController::Instance;
    return game != nullptr && game->IsPlaying;
}

std::string SceneBridge::NameField() const {
    const SettingController* settings = SettingController::Instance;
    if (settings == nullptr || settings->TextName == nullptr) return {};
    return settings->TextName->GetText();
}

void SceneBridge::SetNameField(const std::string& name) {
    SettingController* settings = SettingController::Instance;
    if (settings != nullptr && settings->TextName != nullptr) settings->TextName->SetText(name);
}

void SceneBridge::GrantInfiniteLives(int32_t minutes) {
    if (CurrencyManager* wallet = CurrencyManager::Instance)
        wallet->SetInfiHeart(static_cast<float>(minutes));
}

int32_t SceneBridge::ShownCoins() const {
    const CurrencyManager* wallet = CurrencyManager::Instance;
    return wallet != nullptr ? wallet->Coin : 0;
}

}  // namespace hexolo
