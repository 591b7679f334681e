#pragma once

#include <string>
#include <string_view>

namespace hexolo {

enum class AdFormat { Banner, Interstitial, Rewarded };

std::string_view AdFormatName(AdFormat format);

// What a notification says about the ad it concerns.
struct AdInfo {
    std::string AdUnitId;
    std::string NetworkName;
    std::string Placement;
    double Revenue = 0;  // US dollars, on revenue notifications
};

struct AdError {
    int Code = 0;
    std::string Message;
};

struct AdReward {
    std::string Label;
    int Amount = 0;
};

// The notifications of an ad network, always delivered on the frame loop (from Poll). A rewarded
// ad's OnRewardReceived comes before its OnAdHidden; a network whose SDK reports them the other
// way round holds the hide back until it knows whether the reward came.
class AdListener {
  public:
    virtual ~AdListener() = default;
    virtual void OnSdkInitialized() = 0;
    virtual void OnAdLoaded(AdFormat format, const AdInfo& info) = 0;
    virtual void OnAdLoadFailed(AdFormat format, const std::string& adUnitId,
                                const AdError& error) = 0;
    virtual void OnAdDisplayed(AdFormat format, const AdInfo& info) = 0;
    virtual void OnAdDisplayFailed(AdFormat format, const AdInfo& info, const AdError& error) = 0;
    virtual void OnAdHidden(AdFormat format, const AdInfo& info) = 0;
    virtual void OnAdClicked(AdFormat format, const AdInfo& info) = 0;
    virtual void OnAdRevenuePaid(AdFormat format, const AdInfo& info) = 0;
    virtual void OnRewardReceived(const AdInfo& info, const AdReward& reward) = 0;
};

// An ad network: the desktop's house ads here, a mediation SDK on a phone. Nothing above the
// ad controller knows which one runs. Calls and notifications happen on the frame loop; a
// network whose SDK answers on other threads queues its notifications until Poll.
class AdProvider {
  public:
    virtual ~AdProvider() = default;

    virtual void SetListener(AdListener* listener) = 0;
    // Answered by OnSdkInitialized once the network is up (never, while it is unreachable).
    virtual void Initialize(const std::string& sdkKey) = 0;
    // Once per frame: lets time pass and delivers the pending notifications.
    virtual void Poll(float dt) = 0;

    // The banner sits at the bottom centre, adaptive, on an opaque white background.
    virtual void CreateBanner(const std::string& adUnitId) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;

    virtual void LoadRewarded(const std::string& adUnitId) = 0;
    virtual bool IsRewardedReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewarded(const std::string& adUnitId) = 0;
};

}  // namespace hexolo
