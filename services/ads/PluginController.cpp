/*
 * Runs the ad network and turns its notifications into state that Update acts on. Start registers
 * this object as listener, and OnSdkInitialized then opens loading; a failed load starts a
 * countdown, and a closed ad is loaded anew. A break goes from the latch to the overlay, to
 * OnBreakOverlayDone, to the interstitial, and its coins fly in on the frame after the ad ends. A
 * rewarded request parks its two callbacks until the reward arrives or the ad ends without one.
 */
#include "services/ads/PluginController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/store/KeyValueStore.h"
#include "services/ServicesHost.h"
#include "services/ads/WaitShowAds.h"
#include "services/analytics/AnalyticsController.h"
#include "services/analytics/AttributionTracking.h"

namespace hexolo {

PluginController* PluginController::Instance = nullptr;

namespace {

void LogAnalytics(std::string_view event) {
    if (AnalyticsController::Instance != nullptr) AnalyticsController::Instance->LogEvent(event);
}

std::string Name(AdFormat format) {
    return std::string(AdFormatName(format));
}

}  // namespace

PluginController::PluginController() {
    // The first controller made becomes the shared one; a later one does not replace it.
    if (Instance == nullptr) Instance = this;
}

PluginController::~PluginController() {
    // The provider is destroyed only after this body, so it is detached first and cannot notify a
    // half-destroyed listener.
    if (provider_ != nullptr) provider_->SetListener(nullptr);
    if (Instance == this) Instance = nullptr;
}

void PluginController::SetProvider(std::unique_ptr<AdProvider> provider) {
    // Only stores the provider; Start attaches the listener, so a provider given after Start would
    // not report here.
    provider_ = std::move(provider);
}

float PluginController::RetryDelaySeconds(int32_t attempt) {
    // ldexp(1, n) is 2^n: attempt 1 gives 2 s, attempt 3 gives 8 s, and attempt 9 is clamped to 6
    // and gives 64 s.
    return std::ldexp(1.f, std::clamp(attempt, 0, MaxRetryExponent));
}

void PluginController::ReadStoredValues() {
    const KeyValueStore& store = GetWorld().Store();
    time_watchads = store.GetInt("time_watchads", DefaultTimeWatchAds);
    ads_break = store.GetInt("ads_break", DefaultAdsBreak);
    ads_resume = store.GetInt("ads_resume", DefaultAdsResume);
    algorithm_type = store.GetInt("algorithm_type", 0);
    next_game = store.GetInt("next_game", 0);
}

void PluginController::OnEnable() {
    // The store is read once, so enabling the component again does not overwrite values changed
    // since.
    if (storedRead_) return;
    storedRead_ = true;
    ReadStoredValues();
}

void PluginController::Start() {
    if (provider_ == nullptr) {
        Log::Info("ads: no ad network in this build");
        return;
    }
    // The listener goes in before Initialize, so a network that comes up during that call is still
    // heard.
    provider_->SetListener(this);
    provider_->Initialize(SdkKey);
}

void PluginController::OnSdkInitialized() {
    // Must be set before the loads below, since Load does nothing while it is false.
    sdkReady_ = true;
    Log::Info("ads: the ad network is up");
    AttributionTracking* attribution = AttributionTracking::GetInstance();
    if (attribution != nullptr) attribution->StartSdk();
    provider_->CreateBanner(bannerAdUnitId);
    // Carries out a ShowBanner request made before the network was up.
    if (bannerWanted_) provider_->ShowBanner(bannerAdUnitId);
    Load(AdFormat::Interstitial);
    Load(AdFormat::Rewarded);
    if (attribution != nullptr) attribution->RegisterRevenueHandlers();
}

void PluginController::Load(AdFormat format) {
    if (!sdkReady_ || provider_ == nullptr) return;
    if (format == AdFormat::Interstitial) {
        // The countdown is cleared before the request: a failure reported from inside the call
        // sets a new one, which clearing afterwards would erase.
        interstitialRetryIn_ = -1;
        provider_->LoadInterstitial(adUnitId);
    } else if (format == AdFormat::Rewarded) {
        rewardedRetryIn_ = -1;
        provider_->LoadRewarded(adUnitIdReward);
    }
}

void PluginController::TickRetry(AdFormat format, float& retryIn, float dt) {
    // A negative value means no retry waits. retryIn refers to the same field that Load sets back
    // to -1, so each countdown fires once: 2 s at 0.5 s a frame loads on the fourth frame.
    if (retryIn < 0) return;
    retryIn -= dt;
    if (retryIn <= 0) Load(format);
}

float PluginController::RetryIn(AdFormat format) const {
    if (format == AdFormat::Interstitial) return interstitialRetryIn_;
    if (format == AdFormat::Rewarded) return rewardedRetryIn_;
    return -1;
}

void PluginController::Update(float dt) {
    // What the previous frame's notifications set in motion runs first, a frame after them.
    if (rewardArrived_) RunReward();
    if (breakCoinsLandNext_) LandBreakCoins();
    // Comes after the two steps above, so a reward reported during this call waits for the next
    // Update.
    if (provider_ != nullptr) provider_->Poll(dt);

    TimeCount += dt;
    TimeCountBreak += dt;
    TickRetry(AdFormat::Interstitial, interstitialRetryIn_, dt);
    TickRetry(AdFormat::Rewarded, rewardedRetryIn_, dt);
    // This only sets the latch; it stays set until an ad or a break uses it.
    if (TimeCount >= static_cast<float>(time_watchads) && CheckHaveInterstitial())
        CanShowBreakAds = true;
}

void PluginController::OnResume() {
    if (ads_resume != 1) return;
    // The flag excuses a single return to the foreground and is then cleared.
    if (IsRateApp) {
        IsRateApp = false;
        return;
    }
    ShowBreakAds();
}

bool PluginController::CheckHaveRewardAds() const {
    return sdkReady_ && provider_ != nullptr && provider_->IsRewardedReady(adUnitIdReward);
}

bool PluginController::CheckHaveInterstitial() const {
    return sdkReady_ && provider_ != nullptr && provider_->IsInterstitialReady(adUnitId);
}

bool PluginController::AdOnShow() const {
    const WaitShowAds* overlay = WaitShowAds::Instance;
    // The overlay counts as an ad on show, because the break has begun before interstitialShowing_
    // is set.
    return interstitialShowing_ || rewardedShowing_ || (overlay != nullptr && overlay->IsOnShow());
}

void PluginController::ShowRewarded(std::function<void()> action) {
    ShowRewarded(std::move(action), {});
}

void PluginController::ShowRewarded(std::function<void()> action,
                                    std::function<void()> onNoReward) {
    ++CountRequestRewarded;
    // A second request must not take over the reward of the one on show.
    if (RewardedBusy()) {
        Log::Info("ads: a rewarded ad is already on show; the new request is refused");
        if (onNoReward) onNoReward();
        return;
    }
    if (!CheckHaveRewardAds()) {
        if (onNoReward) onNoReward();
        return;
    }
    // A rewarded ad also restarts break pacing: the latch drops and the time since the last ad
    // begins again at zero.
    CanShowBreakAds = false;
    LogAnalytics("ShowReward");
    TimeCount = 0;
    // Callbacks and flag are stored before the provider is called, so a failure reported during
    // that call finds them in place.
    rewardAction = std::move(action);
    onNoReward_ = std::move(onNoReward);
    rewardedShowing_ = true;
    provider_->ShowRewarded(adUnitIdReward);
}

void PluginController::ShowBreakAds() {
    ++CountRequestBreakAds;
    // A refused request leaves the latch and the timers as they are.
    if (!CanShowBreakAds || AdOnShow()) return;
    CanShowBreakAds = false;
    TimeCount = 0;
    if (WaitShowAds::Instance != nullptr)
        WaitShowAds::Instance->Show();
    else
        OnBreakOverlayDone();
}

void PluginController::ShowBreakAdsInGame() {
    ++CountRequestBreakAdsInGame;
    // The -1 test is needed on its own: elapsed time is never below -1, so the comparison alone
    // would let every break through. With ads_break at 90, a request 60 s after the last reset is
    // refused.
    if (!CanShowBreakAds || ads_break == -1 || TimeCountBreak < static_cast<float>(ads_break) ||
        AdOnShow())
        return;
    CanShowBreakAds = false;
    TimeCount = 0;
    TimeCountBreak = 0;
    if (WaitShowAds::Instance != nullptr)
        WaitShowAds::Instance->Show();
    else
        OnBreakOverlayDone();
}

void PluginController::ShowBanner() {
    // The wish is kept even while the network is down; OnSdkInitialized reads it.
    bannerWanted_ = true;
    if (sdkReady_) provider_->ShowBanner(bannerAdUnitId);
}

void PluginController::HideBanner() {
    bannerWanted_ = false;
    if (sdkReady_) provider_->HideBanner(bannerAdUnitId);
}

void PluginController::OnBreakOverlayDone() {
    if (ServicesHost::Instance != nullptr) {
        ServicesHost::Instance->CreditCoinsInFlight(BreakCoins);
        // Set before ShowAds, so a display failure reported inside that call still finds coins to
        // land.
        breakCoinsInFlight_ = true;
    }
    ShowAds();
    // Without an interstitial the coins land at once instead of staying in flight.
    if (!interstitialShowing_ && breakCoinsInFlight_) breakCoinsLandNext_ = true;
}

void PluginController::ShowAds() {
    if (!CheckHaveInterstitial()) return;
    CanShowBreakAds = false;
    // Raised before the provider call, so a failure reported during it can lower the flag again.
    interstitialShowing_ = true;
    provider_->ShowInterstitial(adUnitId);
    LogAnalytics("watch_ads_interstitial");
    KeyValueStore& store = GetWorld().Store();
    store.SetInt("CountAdsInter", store.GetInt("CountAdsInter", 0) + 1);
}

void PluginController::LandBreakCoins() {
    breakCoinsLandNext_ = false;
    // OnAdHidden asks for a landing after every interstitial; this check drops the request when no
    // break coins are waiting.
    if (!breakCoinsInFlight_) return;
    breakCoinsInFlight_ = false;
    ServicesHost* host = ServicesHost::Instance;
    if (host == nullptr) return;
    const WaitShowAds* overlay = WaitShowAds::Instance;
    host->FlyInCoins(BreakCoins, overlay != nullptr ? overlay->Coin : nullptr, BreakCoinScale);
}

void PluginController::RunReward() {
    rewardArrived_ = false;
    // The action is moved out and the members are emptied before it runs, so callbacks stored by a
    // request made inside the action are not wiped afterwards.
    std::function<void()> action = std::move(rewardAction);
    rewardAction = {};
    onNoReward_ = {};
    if (action) action();
}

// The rewarded ad closed or failed without paying: its action is forgotten.
void PluginController::EndRewarded() {
    rewardedShowing_ = false;
    // With a reward pending, the action is left for RunReward. If it already ran while the ad was
    // open, both callbacks are empty and nothing more is called.
    if (rewardArrived_) return;
    rewardAction = {};
    std::function<void()> onNoReward = std::move(onNoReward_);
    onNoReward_ = {};
    if (onNoReward) onNoReward();
}

void PluginController::OnAdLoaded(AdFormat format, const AdInfo& /*info*/) {
    // A success ends the run of failures, so the next failed load waits 2 s again.
    if (format == AdFormat::Interstitial) retryAttempt = 0;
    if (format == AdFormat::Rewarded) retryAttemptReward = 0;
}

void PluginController::OnAdLoadFailed(AdFormat format, const std::string& /*adUnit*/,
                                      const AdError& error) {
    float delay = 0;
    if (format == AdFormat::Interstitial) {
        // The count rises before the delay is worked out, so the first failure gives 2^1 = 2 s.
        delay = interstitialRetryIn_ = RetryDelaySeconds(++retryAttempt);
    } else if (format == AdFormat::Rewarded) {
        delay = rewardedRetryIn_ = RetryDelaySeconds(++retryAttemptReward);
    } else {
        return;
    }
    Log::Info("ads: the " + Name(format) + " did not load (" + error.Message + "); again in " +
              std::to_string(static_cast<int>(delay)) + " s");
}

void PluginController::OnAdDisplayed(AdFormat format, const AdInfo& /*info*/) {
    if (format == AdFormat::Interstitial) TimeCount = 0;
}

void PluginController::OnAdDisplayFailed(AdFormat format, const AdInfo& /*info*/,
                                         const AdError& error) {
    Log::Info("ads: the " + Name(format) + " could not show (" + error.Message + ")");
    if (format == AdFormat::Interstitial) {
        interstitialShowing_ = false;
        // The ad will not close later, so the coins are released here.
        if (breakCoinsInFlight_) breakCoinsLandNext_ = true;
        Load(format);
    } else if (format == AdFormat::Rewarded) {
        EndRewarded();
        Load(format);
    }
}

void PluginController::OnAdHidden(AdFormat format, const AdInfo& /*info*/) {
    if (format == AdFormat::Interstitial) {
        interstitialShowing_ = false;
        Load(format);
        breakCoinsLandNext_ = true;
    } else if (format == AdFormat::Rewarded) {
        EndRewarded();
        Load(format);
    }
}

void PluginController::OnAdClicked(AdFormat format, const AdInfo& /*info*/) {
    Log::Info("ads: the " + Name(format) + " was clicked");
}

void PluginController::OnAdRevenuePaid(AdFormat format, const AdInfo& info) {
    Log::Info("ads: " + Name(format) + " revenue " + std::to_string(info.Revenue) + " USD from " +
              info.NetworkName);
    if (AnalyticsController* analytics = AnalyticsController::Instance)
        analytics->OnAdRevenuePaidEvent(info.AdUnitId, format, info);
    if (AttributionTracking* attribution = AttributionTracking::GetInstance())
        attribution->OnAdRevenuePaid(format, info);
}

void PluginController::OnRewardReceived(const AdInfo& /*info*/, const AdReward& /*reward*/) {
    // Only noted here; Update runs the action. A reward reported with no rewarded ad on show is
    // ignored.
    if (rewardedShowing_) rewardArrived_ = true;
}

}  // namespace hexolo
