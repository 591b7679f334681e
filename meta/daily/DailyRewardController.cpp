/*
 * Keeps two stored deadlines, the next free coins and the next ladder reset, plus the number of
 * steps claimed, and works out the countdowns, rows and home badge from them and the clock. Start
 * loads or creates this state; Update then calls RefeshTime about every half second, which clamps
 * the deadlines, rewrites the countdowns and resets the ladder when its time has come. Free coins
 * are claimed directly through TakeFreeGoin, a ladder step through OnButtonWatch and, after the
 * advert, TakeReward. Both claims change the state in memory, store it together with the credit
 * and then refresh the view.
 */
#include "meta/daily/DailyRewardController.h"

#include <algorithm>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/RangedRead.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "look/NoticeIcon.h"
#include "meta/Deadline.h"
#include "meta/home/HomeController.h"
#include "meta/settings/SoundController.h"
#include "meta/wallet/CurrencyManager.h"
#include "services/ads/PluginController.h"

namespace hexolo {

DailyRewardController* DailyRewardController::Instance = nullptr;

namespace {

void PlayClick() {
    if (SoundController::Instance != nullptr) SoundController::Instance->PlaySoundClick();
}

void SetShown(Object* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

template <class T>
T* At(const std::vector<T*>& list, size_t index) {
    return index < list.size() ? list[index] : nullptr;
}

}  // namespace

DailyRewardController::DailyRewardController() {
    // The first controller stays the instance; a later one neither replaces it nor clears it when
    // destroyed.
    if (Instance == nullptr) Instance = this;
}

DailyRewardController::~DailyRewardController() {
    if (Instance == this) Instance = nullptr;
}

int64_t DailyRewardController::Now() const {
    return ToSeconds(GetWorld().Clock().Now());
}

bool DailyRewardController::FreeReady() const {
    return Now() >= ToSeconds(TimeFree);
}

bool DailyRewardController::IsShown() const {
    // A popup that is still fading out already counts as closed.
    return Group != nullptr && Group->Owner().ActiveSelf() && !Group->IsHiding();
}

Object* DailyRewardController::RewardIcon(size_t index) const {
    return At(ListRewardIcon, index);
}

void DailyRewardController::Start() {
    KeyValueStore& store = GetWorld().Store();
    // StepDaily counts claimed steps, so StepCount itself is a valid value: the whole ladder is
    // claimed.
    StepDaily = ReadIntInRange(store, StepKey, 0, 0, StepCount);
    const int32_t first = store.GetInt(FirstKey, 0);
    const auto free = Deadline::Read(store, TimeFreeKey);
    const auto daily = Deadline::Read(store, TimeDailyKey);
    const int64_t now = Now();
    if (first == 0 || !free || !daily) {
        // Times that were never written, or cannot be read, start the daily reward afresh.
        FirstStart(now);
    } else {
        TimeFree = FromSeconds(*free);
        TimeDaily = FromSeconds(*daily);
        // Clamping comes before the reset test, so a reset time stored too far ahead cannot hold
        // the ladder back for longer than one period.
        ClampDeadlines(now);
        if (now >= ToSeconds(TimeDaily)) ResetDailyReward();
        if (first == FirstDone) {
            // Only noted here; Update opens the popup once the home screen is showing.
            showAtHome_ = FreeReady();
        } else {
            store.SetInt(FirstKey, FirstDone);
        }
    }
    CheckNotice();
    ShowItem();
}

void DailyRewardController::FirstStart(int64_t now) {
    StepDaily = 0;
    // A free deadline equal to now is already due, so the first free coins can be collected at
    // once, while the ladder gets its full 12 hours.
    TimeFree = FromSeconds(now);
    TimeDaily = FromSeconds(now + ResetPeriod);
    // One batch: a kill part way can leave no half-made first start behind. The very first
    // start never opens the popup.
    KeyValueStore& store = GetWorld().Store();
    store.WriteBatch([&] {
        store.SetInt(FirstKey, FirstDone);
        store.SetInt(StepKey, StepDaily);
        StoreTimes();
    });
}

void DailyRewardController::StoreTimes() {
    KeyValueStore& store = GetWorld().Store();
    // FirstStart and ResetDailyReward call this inside a batch of their own, so batches nest here.
    store.WriteBatch([&] {
        Deadline::Write(store, TimeFreeKey, ToSeconds(TimeFree));
        Deadline::Write(store, TimeDailyKey, ToSeconds(TimeDaily));
    });
}

void DailyRewardController::ClampDeadlines(int64_t now) {
    const int64_t free = ToSeconds(TimeFree);
    const int64_t daily = ToSeconds(TimeDaily);
    const int64_t clampedFree = Deadline::Clamp(free, now, FreePeriod);
    const int64_t clampedDaily = Deadline::Clamp(daily, now, ResetPeriod);
    // RefeshTime comes through here about twice a second; returning when nothing moved avoids a
    // store write each time.
    if (clampedFree == free && clampedDaily == daily) return;
    TimeFree = FromSeconds(clampedFree);
    TimeDaily = FromSeconds(clampedDaily);
    StoreTimes();
}

bool DailyRewardController::HomeOnScreen() {
    const HomeController* home = HomeController::Instance;
    return home != nullptr && home->Owner().ActiveInHierarchy() && !home->IsHiding();
}

void DailyRewardController::Update(float dt) {
    // The start-up's popup belongs over the home screen: a start that goes into a level first
    // keeps it until the home screen shows.
    if (showAtHome_ && HomeOnScreen()) {
        // Cleared before the readiness test, so the automatic popup gets one chance per start,
        // even if the coins were collected in the meantime.
        showAtHome_ = false;
        if (FreeReady()) Show();
    }
    timeUpdate += dt;
    if (timeUpdate > RefreshTime) RefeshTime();
}

void DailyRewardController::ResetDailyReward() {
    const int64_t now = Now();
    int64_t daily = ToSeconds(TimeDaily);
    int64_t free = ToSeconds(TimeFree);
    // Limits the loop below to about 60 passes of 12 hours. An older reset time becomes now, which
    // takes one pass: free coins ready now, next reset in 12 hours.
    if (daily < now - CatchUpLimit) daily = now;
    // The reset keeps its 12-hour rhythm; the free coins become ready at the last boundary
    // passed. The reset time always ends up ahead of now, so a reset happens once.
    while (daily <= now) {
        free = daily;
        daily += ResetPeriod;
    }
    StepDaily = 0;
    // This replaces a free-coin countdown still running, so a reset also makes the free coins
    // collectable.
    TimeFree = FromSeconds(free);
    TimeDaily = FromSeconds(daily);
    KeyValueStore& store = GetWorld().Store();
    store.WriteBatch([&] {
        store.SetInt(StepKey, StepDaily);
        StoreTimes();
    });
    CheckNotice();
    ShowItem();
}

void DailyRewardController::CheckNotice() {
    HomeController* home = HomeController::Instance;
    if (home == nullptr || home->NoticeDailyReward == nullptr) return;
    if (FreeReady())
        home->NoticeDailyReward->Show();
    else
        home->NoticeDailyReward->Hide();
}

void DailyRewardController::RefeshTime() {
    // Starts the interval again for direct calls too, so the next refresh from Update comes a full
    // RefreshTime after this one.
    timeUpdate = 0;
    const int64_t now = Now();
    // Runs before the countdowns are read, so they show at most one period even after the clock
    // was set back.
    ClampDeadlines(now);
    SetTimeFree();
    const int64_t left = ToSeconds(TimeDaily) - now;
    if (left > 0) {
        if (TextReset != nullptr) TextReset->SetText(ResetText(left));
    } else {
        ResetDailyReward();
    }
    // The badge follows the free coins as they become ready, not only at claims.
    CheckNotice();
}

void DailyRewardController::SetTimeFree() {
    const int64_t left = ToSeconds(TimeFree) - Now();
    if (left > 0) {
        if (TextFree != nullptr) TextFree->SetText(FreeText(left));
        if (ClaimFree != nullptr) ClaimFree->Interactable = false;
    } else {
        if (TextFree != nullptr) TextFree->SetText("COLLECT");
        if (ClaimFree != nullptr) ClaimFree->Interactable = true;
    }
}

std::string DailyRewardController::ResetText(int64_t secondsLeft) {
    const Deadline::Parts t = Deadline::Split(secondsLeft);
    if (t.Days > 0)
        return "Resets in " + std::to_string(t.Days) + "d " + std::to_string(t.Hours) + "h";
    return "Resets in " + std::to_string(t.TotalHours) + "h " + std::to_string(t.Minutes) + "m";
}

std::string DailyRewardController::FreeText(int64_t secondsLeft) {
    const Deadline::Parts t = Deadline::Split(secondsLeft);
    // 3599 seconds give "59m 59s", 3600 give "1h 0m".
    if (secondsLeft >= Deadline::Hour)
        return std::to_string(t.TotalHours) + "h " + std::to_string(t.Minutes) + "m";
    return std::to_string(t.TotalMinutes) + "m " + std::to_string(t.Seconds) + "s";
}

void DailyRewardController::ShowItem() {
    for (int32_t i = 0; i < StepCount; ++i) {
        const auto index = static_cast<size_t>(i);
        // With StepDaily at 2, steps 0 and 1 show as claimed, step 2 can be watched, and step 3
        // keeps its button visible but disabled.
        const bool claimed = i < StepDaily;
        if (Button* watch = At(ListWatch, index)) {
            watch->Owner().SetActive(!claimed);
            watch->Interactable = i == StepDaily;
        }
        SetShown(At(ListTick, index), claimed);
        SetShown(At(ListClaimed, index), claimed);
    }
}

// Popup.

void DailyRewardController::Show() {
    ++CountShow;
    // Rows and countdowns are brought up to date before the fade-in, so the popup does not open
    // with old values.
    ShowItem();
    RefeshTime();
    if (Group != nullptr) Group->Show();
}

void DailyRewardController::Hide() {
    if (Group != nullptr && Group->Owner().ActiveSelf()) Group->Hide();
}

void DailyRewardController::OnButtonClose() {
    PlayClick();
    Hide();
}

// Claims.

void DailyRewardController::TakeFreeGoin() {
    CurrencyManager* wallet = CurrencyManager::Instance;
    // Readiness is checked against the clock again here, not taken from the button's state, which
    // can be up to one refresh old.
    if (wallet == nullptr || !FreeReady()) return;
    if (ClaimFree != nullptr) ClaimFree->Interactable = false;
    // The next hour counts from the claim, not from when the coins became ready, so unclaimed
    // hours do not add up.
    TimeFree = FromSeconds(Now() + FreePeriod);
    KeyValueStore& store = GetWorld().Store();
    store.WriteBatch([&] {
        Deadline::Write(store, TimeFreeKey, ToSeconds(TimeFree));
        wallet->SetPrefabCoin(FreeCoins);
    });
    RefeshTime();
    // Played after the batch: the coins are already credited, and the flight from the icon is only
    // the show.
    wallet->PlayReceiveCoinEffect(FreeCoins, false, RewardIcon(FreeIcon), 1);
    CheckNotice();
}

void DailyRewardController::OnButtonWatch(int32_t Step) {
    PlayClick();
    // Steps are taken in order; a press for a claimed or later step gets the click sound and no
    // advert.
    if (Step != StepDaily || Step < 0 || Step >= StepCount) return;
    // The weak handle lets the callback find out whether the owner still exists before it touches
    // this controller.
    auto action = [this, alive = Owner().Weak(), Step] {
        // The advert ends later: by then the scene may be gone, or the ladder reset or moved on.
        const auto owner = alive.lock();
        if (owner == nullptr || owner->IsDestroyed()) return;
        TakeReward(Step);
    };
    if (ShowRewardedAd)
        ShowRewardedAd(std::move(action));
    else if (PluginController::Instance != nullptr)
        PluginController::Instance->ShowRewarded(std::move(action));
}

void DailyRewardController::TakeReward(int32_t Step) {
    CurrencyManager* wallet = CurrencyManager::Instance;
    // Checked again because the advert ends later. A callback running twice for step 1 pays once:
    // the first run moves StepDaily to 2, so the second no longer matches. A ladder reset during
    // the advert of step 1 leaves StepDaily at 0, and nothing is paid.
    if (wallet == nullptr || Step != StepDaily || Step < 0 || Step >= StepCount) return;
    const LadderStep& reward = Ladder[static_cast<size_t>(Step)];
    StepDaily = Step + 1;
    KeyValueStore& store = GetWorld().Store();
    store.WriteBatch([&] {
        store.SetInt(StepKey, StepDaily);
        if (reward.Kind == RewardKind::Coins)
            wallet->SetPrefabCoin(reward.Amount);
        else
            wallet->SetInfiHeart(static_cast<float>(reward.Amount));
    });
    // Only coin steps have a fly-in; the slot of step 2 in ListRewardIcon holds the free coins'
    // icon, so a coin reward there would start from the wrong place.
    if (reward.Kind == RewardKind::Coins)
        wallet->PlayReceiveCoinEffect(reward.Amount, false, RewardIcon(static_cast<size_t>(Step)),
                                      1);
    ShowItem();
    CheckNotice();
}

}  // namespace hexolo
