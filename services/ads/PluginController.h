#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"

namespace hexolo {

// Advertisement state and the two remote settings game code reads. Until an ad provider is
// wired in, no advert is ever loaded: rewarded requests are refused (their action never runs)
// and break requests are only counted.
class PluginController : public Component {
  public:
    static PluginController* Instance;

    int32_t time_watchads = 45;
    int32_t ads_break = -1;
    int32_t ads_resume = 1;
    int32_t algorithm_type = 0;
    int32_t next_game = 0;
    float TimeCount = 0;
    float TimeCountBreak = 0;
    bool CanShowBreakAds = false;
    bool IsRateApp = false;

    // Requests seen so far; there is no ad to show them with yet.
    int32_t CountRequestBreakAds = 0;
    int32_t CountRequestBreakAdsInGame = 0;
    int32_t CountRequestRewarded = 0;

    PluginController();
    ~PluginController() override;

    // Reads the stored pacing values and remote settings.
    void Start() override;
    void Update(float dt) override;

    bool CheckHaveRewardAds() const { return false; }
    // Runs `action` only once a rewarded advert has been watched; with none loaded, never.
    void ShowRewarded(std::function<void()> action);
    void ShowBreakAds();
    void ShowBreakAdsInGame();
};

}  // namespace hexolo
