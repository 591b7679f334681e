/*
 * Simulates an ad network by timers: loads, shows and the banner change state at once, while the
 * listener hears of them through a queue that Poll() empties. Each full-screen format has a slot
 * going from Idle to Loading, Loaded, Showing and back to Idle, and at most one of the two is on
 * show. Poll() drives everything that takes time, so without it no load is answered and no reward
 * is earned. The Fill setting decides whether and how loads are answered.
 */
#include "services/ads/DesktopAdProvider.h"

#include <algorithm>
#include <utility>

#include "engine/platform/Log.h"

namespace hexolo {

namespace {

// What a house impression is worth, so that the revenue path carries numbers.
double RevenueOf(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return 0.0004;
        case AdFormat::Interstitial:
            return 0.004;
        case AdFormat::Rewarded:
            return 0.012;
    }
    return 0;
}

}  // namespace

std::optional<AdFill> ParseAdFill(std::string_view text) {
    // Matches the exact names of AdFillName(), so "Fill" with a capital is not found. A new enum
    // value must be added to this list as well.
    for (AdFill fill : {AdFill::Fill, AdFill::None, AdFill::Fail, AdFill::Slow})
        if (text == AdFillName(fill)) return fill;
    return std::nullopt;
}

std::string_view AdFillName(AdFill fill) {
    switch (fill) {
        case AdFill::Fill:
            return "fill";
        case AdFill::None:
            return "none";
        case AdFill::Fail:
            return "fail";
        case AdFill::Slow:
            return "slow";
    }
    return "?";
}

DesktopAdProvider::DesktopAdProvider(DesktopAdSettings settings) : settings_(settings) {}

void DesktopAdProvider::Initialize(const std::string& /*sdkKey*/) {
    // House ads need no key; the network comes up at the next poll, unless there is none.
    initRequested_ = true;
}

void DesktopAdProvider::SetFill(AdFill fill) {
    if (fill == settings_.Fill) return;
    settings_.Fill = fill;
    Log::Info("ads: the desktop network now answers '" + std::string(AdFillName(fill)) + "'");
    // An ad already on show is left alone and runs to its end.
    for (Slot* slot : {&interstitial_, &rewarded_}) {
        // Without a network a loaded ad is gone; it is loaded again once the network is back.
        if (fill == AdFill::None && slot->State == SlotState::Loaded)
            slot->State = SlotState::Loading;
        // Under None this wait is set but does not count down, since AnswerLoad() returns early.
        // Leaving None sets it afresh, so a load then takes its full time.
        if (slot->State == SlotState::Loading) slot->LoadLeft = LoadWait();
    }
}

float DesktopAdProvider::LoadWait() const {
    return settings_.Fill == AdFill::Slow ? settings_.SlowLoadSeconds : settings_.LoadSeconds;
}

DesktopAdProvider::Slot& DesktopAdProvider::SlotFor(AdFormat format) {
    // Whatever is not Rewarded gets the interstitial slot, so this overload must not be called for
    // a banner; the const one answers null for it.
    return format == AdFormat::Rewarded ? rewarded_ : interstitial_;
}

const DesktopAdProvider::Slot* DesktopAdProvider::SlotFor(AdFormat format) const {
    if (format == AdFormat::Banner) return nullptr;
    return format == AdFormat::Rewarded ? &rewarded_ : &interstitial_;
}

DesktopAdProvider::SlotState DesktopAdProvider::State(AdFormat format) const {
    const Slot* slot = SlotFor(format);
    return slot != nullptr ? slot->State : SlotState::Idle;
}

float DesktopAdProvider::LoadSecondsLeft(AdFormat format) const {
    const Slot* slot = SlotFor(format);
    if (slot == nullptr || slot->State != SlotState::Loading || settings_.Fill == AdFill::None)
        return 0;
    return std::max(0.f, slot->LoadLeft);
}

AdInfo DesktopAdProvider::Info(AdFormat format, const std::string& adUnitId) const {
    AdInfo info;
    info.AdUnitId = adUnitId;
    info.NetworkName = NetworkName;
    info.Revenue = RevenueOf(format);
    return info;
}

// Queued rather than called directly, so a listener is never entered from inside Show(), Close()
// or Load().
void DesktopAdProvider::Notify(Notification notification) {
    pending_.push_back(std::move(notification));
}

void DesktopAdProvider::Poll(float dt) {
    // Comes before the loads, so OnSdkInitialized is queued ahead of the first load's answer. Once
    // set, initialized_ stays true even if the fill later becomes None.
    if (initRequested_ && !initialized_ && settings_.Fill != AdFill::None) {
        initialized_ = true;
        Notify([](AdListener& l) { l.OnSdkInitialized(); });
    }
    AnswerLoad(AdFormat::Interstitial, interstitial_, dt);
    AnswerLoad(AdFormat::Rewarded, rewarded_, dt);
    if (showing_) {
        shownFor_ += dt;
        // The reward is earned here, by time alone, and the ad ends by itself. The notifications
        // still go out in this same poll.
        if (*showing_ == AdFormat::Rewarded && shownFor_ >= settings_.RewardedSeconds)
            EndShow(true);
    }
    // Notifications queued while these are delivered wait for the next poll.
    std::vector<Notification> now;
    // Listeners may call Load or Show from their callbacks, which appends to pending_; growing the
    // vector being walked would invalidate the loop.
    now.swap(pending_);
    // The queue has been emptied by now, so notifications due while no listener is set are
    // dropped, not kept.
    if (listener_ == nullptr) return;
    for (Notification& notification : now) notification(*listener_);
}

void DesktopAdProvider::AnswerLoad(AdFormat format, Slot& slot, float dt) {
    if (slot.State != SlotState::Loading || settings_.Fill == AdFill::None || !initialized_) return;
    // With a wait of 0.5 and frames of 0.2 the rest goes 0.3, 0.1, -0.1, so the third poll
    // answers.
    slot.LoadLeft -= dt;
    if (slot.LoadLeft > 0) return;
    if (settings_.Fill == AdFill::Fail) {
        // Idle again before the listener hears of it, so it can ask for another load from the
        // callback. The unit id is copied because that load may overwrite the slot's.
        slot.State = SlotState::Idle;
        Notify([format, unit = slot.AdUnitId](AdListener& l) {
            l.OnAdLoadFailed(format, unit,
                             AdError{ErrorNoNetwork, "the ad network did not answer"});
        });
        return;
    }
    slot.State = SlotState::Loaded;
    Notify([format, info = Info(format, slot.AdUnitId)](AdListener& l) {
        l.OnAdLoaded(format, info);
    });
}

void DesktopAdProvider::Load(AdFormat format, const std::string& adUnitId) {
    Slot& slot = SlotFor(format);
    // A load in any other state is ignored without a notification, and the slot keeps its first
    // unit id.
    if (slot.State != SlotState::Idle) return;  // one ad per format is loaded or on show
    slot.AdUnitId = adUnitId;
    // Before the network is up a load waits for it.
    slot.State = SlotState::Loading;
    slot.LoadLeft = LoadWait();
}

bool DesktopAdProvider::IsReady(AdFormat format, const std::string& adUnitId) const {
    const Slot* slot = SlotFor(format);
    // An ad loaded for one unit does not count as ready for another.
    return slot != nullptr && slot->State == SlotState::Loaded && slot->AdUnitId == adUnitId;
}

void DesktopAdProvider::Show(AdFormat format, const std::string& adUnitId) {
    // Code 0 means no refusal, so the error constants must stay non-zero. A running ad is tested
    // first, since its own slot is no longer Loaded and would otherwise be reported as not ready.
    AdError refusal;
    if (showing_)
        refusal = {ErrorAlreadyShowing, "another ad is on show"};
    else if (!IsReady(format, adUnitId))
        refusal = {ErrorNotReady, "no ad is loaded"};
    if (refusal.Code != 0) {
        Notify([format, info = Info(format, adUnitId), refusal](AdListener& l) {
            l.OnAdDisplayFailed(format, info, refusal);
        });
        return;
    }
    // Slot and showing_ change together, here and in EndShow(); the panels see the ad at their
    // next update, perhaps before the listener is told.
    SlotFor(format).State = SlotState::Showing;
    showing_ = format;
    shownFor_ = 0;
    // One notification makes both calls, so the revenue directly follows the display.
    Notify([format, info = Info(format, adUnitId)](AdListener& l) {
        l.OnAdDisplayed(format, info);
        l.OnAdRevenuePaid(format, info);
    });
}

// Needs an ad on show, which both callers check. The format is copied before showing_ is cleared,
// and the freed slot can take a new load at once.
void DesktopAdProvider::EndShow(bool rewarded) {
    const AdFormat format = *showing_;
    Slot& slot = SlotFor(format);
    slot.State = SlotState::Idle;
    showing_.reset();
    const AdInfo info = Info(format, slot.AdUnitId);
    // Queued ahead of the hide, as AdListener promises for rewarded ads.
    if (rewarded)
        Notify([info](AdListener& l) { l.OnRewardReceived(info, AdReward{"reward", 1}); });
    Notify([format, info](AdListener& l) { l.OnAdHidden(format, info); });
}

float DesktopAdProvider::SecondsLeft() const {
    if (!showing_) return 0;
    const float length = *showing_ == AdFormat::Rewarded ? settings_.RewardedSeconds
                                                         : settings_.InterstitialCloseAfter;
    // With a close time of 5 an interstitial shown for 3.5 has 1.5 left; after 7 it has 0, not a
    // negative number.
    return std::max(0.f, length - shownFor_);
}

bool DesktopAdProvider::CanClose() const {
    if (!showing_) return false;
    return *showing_ == AdFormat::Rewarded || shownFor_ >= settings_.InterstitialCloseAfter;
}

bool DesktopAdProvider::Close() {
    if (!CanClose()) return false;
    // Never costs an earned reward: Poll() ends a rewarded ad once its time is reached, so one
    // that can still be closed has not earned it yet.
    EndShow(false);
    return true;
}

void DesktopAdProvider::Click() {
    // A click leaves the ad on show and its countdown running.
    if (!showing_) return;
    const AdFormat format = *showing_;
    Notify([format, info = Info(format, SlotFor(format).AdUnitId)](AdListener& l) {
        l.OnAdClicked(format, info);
    });
}

void DesktopAdProvider::CreateBanner(const std::string& adUnitId) {
    bannerCreated_ = true;
    bannerUnit_ = adUnitId;
}

void DesktopAdProvider::ShowBanner(const std::string& adUnitId) {
    // Showing a visible banner again does nothing, so one appearance reports its revenue once.
    // Hiding it and showing it again counts as a new one.
    if (!bannerCreated_ || adUnitId != bannerUnit_ || bannerShown_) return;
    bannerShown_ = true;
    Notify([info = Info(AdFormat::Banner, adUnitId)](AdListener& l) {
        l.OnAdDisplayed(AdFormat::Banner, info);
        l.OnAdRevenuePaid(AdFormat::Banner, info);
    });
}

void DesktopAdProvider::HideBanner(const std::string& adUnitId) {
    // A hide for another unit is ignored, and the listener is not told about hiding.
    if (adUnitId == bannerUnit_) bannerShown_ = false;
}

void DesktopAdProvider::LoadInterstitial(const std::string& adUnitId) {
    // This and the calls below differ only in the format they pass, which picks the slot.
    Load(AdFormat::Interstitial, adUnitId);
}

bool DesktopAdProvider::IsInterstitialReady(const std::string& adUnitId) const {
    return IsReady(AdFormat::Interstitial, adUnitId);
}

void DesktopAdProvider::ShowInterstitial(const std::string& adUnitId) {
    Show(AdFormat::Interstitial, adUnitId);
}

void DesktopAdProvider::LoadRewarded(const std::string& adUnitId) {
    Load(AdFormat::Rewarded, adUnitId);
}

bool DesktopAdProvider::IsRewardedReady(const std::string& adUnitId) const {
    return IsReady(AdFormat::Rewarded, adUnitId);
}

void DesktopAdProvider::ShowRewarded(const std::string& adUnitId) {
    Show(AdFormat::Rewarded, adUnitId);
}

}  // namespace hexolo
