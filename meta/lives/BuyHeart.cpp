/*
 * Refills lives against the wall clock and runs the popup that sells them. The refill rests on one
 * stored time, the mark: Start credits the periods passed since then, and Update checks it about
 * once a second through CheckRefill. Both move the mark by whole periods, so part of a period is
 * carried over. The popup's buttons end in Hide, which fades out or, given an action, closes a
 * frame later.
 */
#include "meta/lives/BuyHeart.h"

#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "meta/settings/SoundController.h"
#include "meta/wallet/CurrencyManager.h"
#include "services/ads/PluginController.h"

namespace hexolo {

BuyHeart* BuyHeart::Instance = nullptr;

namespace {

void PlayClick() {
    if (SoundController::Instance != nullptr) SoundController::Instance->PlaySoundClick();
}

int64_t SecondsBetween(const DateTime& from, const DateTime& to) {
    return ToSeconds(to) - ToSeconds(from);
}

std::string TwoDigits(int64_t value) {
    return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

}  // namespace

BuyHeart::BuyHeart() {
    if (Instance == nullptr) Instance = this;
}

BuyHeart::~BuyHeart() {
    if (Instance == this) Instance = nullptr;
}

void BuyHeart::Start() {
    if (TextCost != nullptr) TextCost->SetText(std::to_string(Cost));
    CurrencyManager* wallet = CurrencyManager::Instance;
    const DateTime now = GetWorld().Clock().Now();
    int32_t periods = 0;
    if (auto mark = ParseDateTime(GetWorld().Store().GetString(MarkKey, ""))) {
        int64_t markSeconds = ToSeconds(*mark);
        int64_t elapsed = ToSeconds(now) - markSeconds;
        // A mark 4000 seconds old gives two periods and leaves 400 seconds towards the next life.
        // At exactly 1800 nothing is credited here; CheckRefill accepts that value. The cap bounds
        // the loop when the mark is very old.
        while (elapsed > RefillSeconds && periods < MaxCatchUpPeriods) {
            markSeconds += RefillSeconds;
            elapsed -= RefillSeconds;
            ++periods;
        }
        TimeGetHeart = FromSeconds(markSeconds);
        StoreMark();
    } else if (wallet != nullptr && wallet->Heart < CurrencyManager::MaxHeart) {
        // Lives below full with no mark: refill from now rather than from year one.
        StartGetLiveHeart();
    }
    // SetHeart takes a change, not a total, so zero periods add nothing.
    if (wallet != nullptr) wallet->SetHeart(periods);
}

void BuyHeart::Update(float dt) {
    const CurrencyManager* wallet = CurrencyManager::Instance;
    if (wallet == nullptr) return;
    if (ButtonBuyByCoin != nullptr) ButtonBuyByCoin->Interactable = wallet->Coin >= Cost;
    if (wallet->Heart >= CurrencyManager::MaxHeart) {
        if (TextTimeGetHeart != nullptr) TextTimeGetHeart->SetText("LIVES FULL");
        return;
    }
    TimePlus += dt;
    if (TimePlus <= CheckTime) return;
    // Leftover time is dropped, which costs no accuracy because CheckRefill measures from the
    // mark.
    TimePlus = 0;
    CheckRefill();
}

// Needs a wallet, which Update has checked. It gives at most one life per call. With 1810 seconds
// elapsed it adds a life, moves the mark on by 1800 and shows the remaining 1790 seconds as 29:50.
void BuyHeart::CheckRefill() {
    int64_t elapsed = SecondsBetween(TimeGetHeart, GetWorld().Clock().Now());
    if (elapsed >= RefillSeconds) {
        CurrencyManager::Instance->SetHeart(+1);
        TimeGetHeart = FromSeconds(ToSeconds(TimeGetHeart) + RefillSeconds);
        StoreMark();
        // Count down the period that starts at the new mark.
        elapsed -= RefillSeconds;
    }
    if (TextTimeGetHeart != nullptr)
        TextTimeGetHeart->SetText(FormatCountdown(RefillSeconds - elapsed));
}

std::string BuyHeart::FormatCountdown(int64_t seconds) {
    // Minutes are not split into hours: 65 gives 01:05 and 3600 gives 60:00.
    const int64_t r = std::max<int64_t>(0, seconds);
    return TwoDigits(r / 60) + ":" + TwoDigits(r % 60);
}

void BuyHeart::StartGetLiveHeart() {
    TimeGetHeart = GetWorld().Clock().Now();
    StoreMark();
}

void BuyHeart::StoreMark() {
    GetWorld().Store().SetString(MarkKey, FormatDateTime(TimeGetHeart));
}

// Popup.

void BuyHeart::Show() {
    ++CountShow;
    ShowCountHeart();
    if (Group == nullptr) return;
    // A HideNextFrame still waiting from an earlier close would switch Group off again under the
    // reopened popup.
    StopAllRoutines();
    Group->Owner().SetActive(true);
    FadeTo(1, false);
}

void BuyHeart::ShowCountHeart() {
    const CurrencyManager* wallet = CurrencyManager::Instance;
    const int32_t hearts = wallet != nullptr ? wallet->Heart : 0;
    const size_t shown = std::min(Hearts.size(), static_cast<size_t>(CurrencyManager::MaxHeart));
    // With three lives, icons 0 to 2 are on and the rest off; without a wallet all are off.
    for (size_t i = 0; i < shown; ++i)
        if (Hearts[i] != nullptr) Hearts[i]->SetActive(static_cast<int32_t>(i) < hearts);
}

void BuyHeart::Hide(std::function<void()> actionDone) {
    if (!actionDone) {
        if (Group != nullptr)
            FadeTo(0, true);
        else
            DoneHide();
        return;
    }
    GetWorld().Tweens().Cancel(static_cast<const Component*>(this));
    ChangeAlpha(0);
    actionDoneHide = std::move(actionDone);
    DoneHide();
}

void BuyHeart::FadeTo(float to, bool hideAfter) {
    // Callers must have checked Group, which is read here without a test. An earlier fade is
    // cancelled first so that two tweens do not both write the alpha.
    TweenSystem& tweens = GetWorld().Tweens();
    tweens.Cancel(static_cast<const Component*>(this));
    Tween& fade =
        tweens.Value(this, Group->Alpha, to, FadeTime, [this](float a) { ChangeAlpha(a); });
    if (hideAfter) fade.OnComplete([this] { DoneHide(); });
}

void BuyHeart::ChangeAlpha(float value) {
    if (Group != nullptr) Group->Alpha = value;
}

void BuyHeart::DoneHide() {
    StopAllRoutines();
    StartRoutine(HideNextFrame());
}

Routine BuyHeart::HideNextFrame() {
    co_await NextFrame();
    if (actionDoneHide) {
        // Moved out and cleared before the call, so the action runs once and a new one stored
        // during it is kept. The explicit null is needed because a moved-from std::function has no
        // guaranteed state.
        std::function<void()> action = std::move(actionDoneHide);
        actionDoneHide = nullptr;
        action();
    }
    if (Group != nullptr) Group->Owner().SetActive(false);
}

void BuyHeart::OnButtonClose() {
    PlayClick();
    Hide({});
}

void BuyHeart::OnButtonBuyByCoin() {
    CurrencyManager* wallet = CurrencyManager::Instance;
    if (wallet == nullptr || wallet->Coin < Cost) return;
    PlayClick();
    // The price and the lives land together.
    GetWorld().Store().WriteBatch([&] {
        wallet->SetCoin(-Cost);
        wallet->SetHeart(+CurrencyManager::MaxHeart);
    });
    Hide({});
}

void BuyHeart::OnButtonWatch() {
    PlayClick();
    if (PluginController::Instance == nullptr) return;
    // Runs only once an advert has been watched; the popup is looked up again by then.
    PluginController::Instance->ShowRewarded([] {
        BuyHeart* popup = BuyHeart::Instance;
        if (popup == nullptr) return;
        popup->Hide({});
        if (CurrencyManager::Instance != nullptr) CurrencyManager::Instance->SetHeart(+WatchReward);
        // The popup is still fading out, so its icons are brought up to the new count.
        popup->ShowCountHeart();
    });
}

}  // namespace hexolo
