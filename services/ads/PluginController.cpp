#include "services/ads/PluginController.h"

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"

namespace hexolo {

PluginController* PluginController::Instance = nullptr;

PluginController::PluginController() {
    if (Instance == nullptr) Instance = this;
}

PluginController::~PluginController() {
    if (Instance == this) Instance = nullptr;
}

void PluginController::Start() {
    const KeyValueStore& store = GetWorld().Store();
    time_watchads = store.GetInt("time_watchads", 45);
    ads_break = store.GetInt("ads_break", -1);
    ads_resume = store.GetInt("ads_resume", 1);
    algorithm_type = store.GetInt("algorithm_type", 0);
    next_game = store.GetInt("next_game", 0);
}

void PluginController::Update(float dt) {
    TimeCount += dt;
    TimeCountBreak += dt;
}

void PluginController::ShowRewarded(std::function<void()> action) {
    ++CountRequestRewarded;
    if (!CheckHaveRewardAds()) return;
    action();
}

void PluginController::ShowBreakAds() {
    ++CountRequestBreakAds;
    if (!CanShowBreakAds) return;
    CanShowBreakAds = false;
    TimeCount = 0;
}

void PluginController::ShowBreakAdsInGame() {
    ++CountRequestBreakAdsInGame;
    if (!CanShowBreakAds || ads_break == -1 || TimeCountBreak < static_cast<float>(ads_break))
        return;
    CanShowBreakAds = false;
    TimeCount = 0;
    TimeCountBreak = 0;
}

}  // namespace hexolo
