#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "services/ads/AdProvider.h"

namespace hexolo {

// Advertisement state and pacing, and the two remote settings game code reads. It starts the ad
// network, keeps an interstitial and a rewarded ad loaded (retrying failed loads after 2, 4, 8,
// 16, 32 and then 64 s), and decides when a break may show: once time_watchads seconds have
// passed since the last ad with an interstitial loaded, the latch CanShowBreakAds is set, and
// the next break request shows the break overlay and then the interstitial. Without a provider
// (or while the network is not up) nothing loads and every show does nothing.
class PluginController : public Component, private AdListener {
  public:
    static PluginController* Instance;

    static constexpr int32_t DefaultTimeWatchAds = 45;
    static constexpr int32_t DefaultAdsBreak = -1;  // -1: no breaks inside a level
    static constexpr int32_t DefaultAdsResume = 1;
    static constexpr int32_t BreakCoins = 2;
    static constexpr float BreakCoinScale = 2;
    static constexpr int32_t MaxRetryExponent = 6;

    // Pacing and remote settings, read from the store at start (stored by the remote settings).
    int32_t time_watchads = DefaultTimeWatchAds;
    int32_t ads_break = DefaultAdsBreak;
    int32_t ads_resume = DefaultAdsResume;
    int32_t algorithm_type = 0;
    int32_t next_game = 0;

    float TimeCount = 0;       // since the last ad
    float TimeCountBreak = 0;  // since the last in-level break or level start
    bool CanShowBreakAds = false;
    // Set by the rating prompt: the coming return to the foreground is not a break.
    bool IsRateApp = false;
    int32_t retryAttempt = 0;        // consecutive interstitial load failures
    int32_t retryAttemptReward = 0;  // consecutive rewarded load failures

    // Build settings: the network's key (the desktop's needs none) and the ad units.
    std::string SdkKey;
    std::string bannerAdUnitId = "4845584f4c4f0001";
    std::string adUnitId = "4845584f4c4f0002";
    std::string adUnitIdReward = "4845584f4c4f0003";

    // Requests seen, shown or not.
    int32_t CountRequestBreakAds = 0;
    int32_t CountRequestBreakAdsInGame = 0;
    int32_t CountRequestRewarded = 0;

    PluginController();
    ~PluginController() override;

    // The ad network; given before the first frame.
    void SetProvider(std::unique_ptr<AdProvider> provider);
    AdProvider* Provider() const { return provider_.get(); }

    // Reads the stored pacing values and remote settings as soon as the controller is made.
    void OnEnable() override;
    // Starts the network.
    void Start() override;
    void Update(float dt) override;
    // Back in the foreground: a break, unless ads_resume is off or the player was rating.
    void OnResume() override;

    bool CheckHaveRewardAds() const;
    bool CheckHaveInterstitial() const;
    // Shows a rewarded ad; `action` runs one frame after the reward is earned, never when no ad
    // is loaded, the ad fails or is closed early. Refused while another rewarded ad is on show.
    void ShowRewarded(std::function<void()> action);
    // The same; `onNoReward` runs instead when the request is refused or pays nothing.
    void ShowRewarded(std::function<void()> action, std::function<void()> onNoReward);
    // A break at a pause in the game: the overlay, then the interstitial, when the latch is set.
    void ShowBreakAds();
    // The same inside a level, at most every ads_break seconds (never when it is -1).
    void ShowBreakAdsInGame();
    void ShowBanner();
    void HideBanner();
    // The interstitial at the end of the break overlay, when one is loaded.
    void ShowAds();
    // The break overlay has faded out: its coins are credited and the interstitial follows.
    void OnBreakOverlayDone();

    // 2^min(6, attempt) seconds.
    static float RetryDelaySeconds(int32_t attempt);

    // For the driver's report.
    bool SdkReady() const { return sdkReady_; }
    bool RewardedBusy() const { return rewardedShowing_ || rewardArrived_; }
    bool InterstitialShowing() const { return interstitialShowing_; }
    bool BannerWanted() const { return bannerWanted_; }
    // Seconds until a failed load is tried again; negative when none waits.
    float RetryIn(AdFormat format) const;

  private:
    void OnSdkInitialized() override;
    void OnAdLoaded(AdFormat format, const AdInfo& info) override;
    void OnAdLoadFailed(AdFormat format, const std::string& adUnit, const AdError& error) override;
    void OnAdDisplayed(AdFormat format, const AdInfo& info) override;
    void OnAdDisplayFailed(AdFormat format, const AdInfo& info, const AdError& error) override;
    void OnAdHidden(AdFormat format, const AdInfo& info) override;
    void OnAdClicked(AdFormat format, const AdInfo& info) override;
    void OnAdRevenuePaid(AdFormat format, const AdInfo& info) override;
    void OnRewardReceived(const AdInfo& info, const AdReward& reward) override;

    void ReadStoredValues();
    void Load(AdFormat format);
    void TickRetry(AdFormat format, float& retryIn, float dt);
    void EndRewarded();
    void RunReward();
    void LandBreakCoins();
    bool AdOnShow() const;

    std::unique_ptr<AdProvider> provider_;
    bool storedRead_ = false;
    bool sdkReady_ = false;
    bool bannerWanted_ = false;
    float interstitialRetryIn_ = -1;
    float rewardedRetryIn_ = -1;
    bool interstitialShowing_ = false;
    bool rewardedShowing_ = false;
    bool rewardArrived_ = false;  // the action runs at the next frame
    std::function<void()> rewardAction;
    std::function<void()> onNoReward_;
    // The break overlay's coins are stored; their fly-in waits for the interstitial to close.
    bool breakCoinsInFlight_ = false;
    bool breakCoinsLandNext_ = false;
};

}  // namespace hexolo
