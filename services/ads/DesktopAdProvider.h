#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/ads/AdProvider.h"

namespace hexolo {

// How the desktop's ad network answers: `Fill` loads every ad after a short wait, `Slow` after a
// long one, `Fail` answers every load with an error, and `None` is no network at all (it never
// comes up, loads wait without an answer and loaded ads are gone).
enum class AdFill { Fill, None, Fail, Slow };

std::optional<AdFill> ParseAdFill(std::string_view text);
std::string_view AdFillName(AdFill fill);

struct DesktopAdSettings {
    AdFill Fill = AdFill::Fill;
    float LoadSeconds = 0.5f;  // how long a load takes with Fill and Fail
    float SlowLoadSeconds = 8.f;
    float InterstitialCloseAfter = 5.f;  // the close button appears after this
    float RewardedSeconds = 10.f;        // the countdown that earns the reward
};

// The desktop's ad network: house advertisements for the game's own features. It keeps the
// state of each format and the countdown of the ad on show; the panels (DesktopAdScreen) only
// draw that state and forward the player's presses to Close and Click.
class DesktopAdProvider : public AdProvider {
  public:
    static constexpr const char* NetworkName = "Hexolo house ads";
    static constexpr int ErrorNoNetwork = -1009;
    static constexpr int ErrorNotReady = -24;
    static constexpr int ErrorAlreadyShowing = -23;

    enum class SlotState { Idle, Loading, Loaded, Showing };

    explicit DesktopAdProvider(DesktopAdSettings settings = {});

    void SetListener(AdListener* listener) override { listener_ = listener; }
    void Initialize(const std::string& sdkKey) override;
    void Poll(float dt) override;
    void CreateBanner(const std::string& adUnitId) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId) override;
    void LoadRewarded(const std::string& adUnitId) override;
    bool IsRewardedReady(const std::string& adUnitId) const override;
    void ShowRewarded(const std::string& adUnitId) override;

    // Changes how the network answers from now on: loads under way start their wait again.
    void SetFill(AdFill fill);
    AdFill Fill() const { return settings_.Fill; }
    const DesktopAdSettings& Settings() const { return settings_; }

    bool Initialized() const { return initialized_; }
    SlotState State(AdFormat format) const;
    // Seconds until a load under way is answered (0 when none is, or while there is no network).
    float LoadSecondsLeft(AdFormat format) const;
    bool BannerShown() const { return bannerCreated_ && bannerShown_; }

    // The full-screen ad on show, if any.
    std::optional<AdFormat> Showing() const { return showing_; }
    float ShownSeconds() const { return shownFor_; }
    // Interstitial: seconds until it can be closed; rewarded: until the reward is earned.
    float SecondsLeft() const;
    // The interstitial after its wait; a rewarded ad at any time (early: without its reward).
    bool CanClose() const;

    // The player's presses on the panels. Close answers false when nothing can be closed now.
    bool Close();
    void Click();

  private:
    struct Slot {
        SlotState State = SlotState::Idle;
        std::string AdUnitId;
        float LoadLeft = 0;
    };
    using Notification = std::function<void(AdListener&)>;

    Slot& SlotFor(AdFormat format);
    const Slot* SlotFor(AdFormat format) const;
    float LoadWait() const;
    void Load(AdFormat format, const std::string& adUnitId);
    void AnswerLoad(AdFormat format, Slot& slot, float dt);
    bool IsReady(AdFormat format, const std::string& adUnitId) const;
    void Show(AdFormat format, const std::string& adUnitId);
    void EndShow(bool rewarded);
    AdInfo Info(AdFormat format, const std::string& adUnitId) const;
    void Notify(Notification notification);

    DesktopAdSettings settings_;
    AdListener* listener_ = nullptr;
    bool initRequested_ = false;
    bool initialized_ = false;
    Slot interstitial_;
    Slot rewarded_;
    std::optional<AdFormat> showing_;
    float shownFor_ = 0;
    bool bannerCreated_ = false;
    bool bannerShown_ = false;
    std::string bannerUnit_;
    std::vector<Notification> pending_;
};

}  // namespace hexolo
