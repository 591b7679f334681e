/*
 * Keeps the win streak's count and deadline, both stored, and pays a milestone's chest once. Wins
 * raise the count; a loss or an expired deadline drops it to the last target passed. Showing the
 * tower starts a chain: GoToItem scrolls to the first unclaimed milestone, GetRewardStreak pays it
 * if reached and opens the popup, and closing the popup leads through AfterChest back to GoToItem.
 * The lookups rely on increasing targets in DataStreaks and on milestone ids being positions in
 * that list.
 */
#include "meta/streak/StreakController.h"

#include <algorithm>
#include <utility>

#include "engine/anim/Motion.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/math/Saturating.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/RangedRead.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "look/NoticeIcon.h"
#include "meta/Deadline.h"
#include "meta/home/HomeController.h"
#include "meta/settings/SoundController.h"
#include "meta/streak/StreakComplete.h"
#include "meta/wallet/CurrencyManager.h"
#include "net/account/AvatarPicture.h"

namespace hexolo {

StreakController* StreakController::Instance = nullptr;

namespace {

// Null for an index the scene did not supply; callers then leave the look as it is.
const FloorLook* LookAt(const std::vector<FloorLook>& looks, size_t index) {
    return index < looks.size() ? &looks[index] : nullptr;
}

}  // namespace

// The first controller built becomes Instance and a later one leaves it alone. The destructor
// clears it only for the registered controller, so destroying a spare does not unset it.
StreakController::StreakController() {
    if (Instance == nullptr) Instance = this;
}

StreakController::~StreakController() {
    if (Instance == this) Instance = nullptr;
}

int64_t StreakController::Now() const {
    return ToSeconds(GetWorld().Clock().Now());
}

std::string StreakController::RewardKey(int32_t id) {
    return RewardKeyPrefix + std::to_string(id);
}

// The milestone is a zero-based position: 0 to 5 give chest 0, 6 to 10 give chest 1, and 11 gives
// chest 2.
int32_t StreakController::ChestFor(int32_t milestone) {
    return milestone <= 5 ? 0 : milestone <= 10 ? 1 : 2;
}

bool StreakController::IsClaimed(int32_t id) const {
    // Any mark other than 0 counts as claimed: a damaged flag never pays a chest twice.
    return GetWorld().Store().GetInt(RewardKey(id), 0) != 0;
}

bool StreakController::IsReached(int32_t id) const {
    return id >= 0 && id < MilestoneCount() &&
           CountStreak >= DataStreaks[static_cast<size_t>(id)].Target;
}

bool StreakController::IsShown() const {
    return Group != nullptr && Group->Owner().ActiveSelf() && !Group->IsHiding();
}

ItemStreak* StreakController::Floor(int32_t id) const {
    return id >= 0 && static_cast<size_t>(id) < ItemStreaks.size()
               ? ItemStreaks[static_cast<size_t>(id)]
               : nullptr;
}

void StreakController::Start() {
    KeyValueStore& store = GetWorld().Store();
    CountStreak = ReadIntInRange(store, CountKey, 0, 0, MaxCounter);
    const int64_t now = Now();
    if (const auto stored = Deadline::Read(store, TimeKey)) {
        TimeStreak = FromSeconds(Deadline::Clamp(*stored, now, StreakPeriod));
        // A deadline that Clamp changed is written back, so the store and TimeStreak agree from
        // the start.
        if (ToSeconds(TimeStreak) != *stored)
            Deadline::Write(store, TimeKey, ToSeconds(TimeStreak));
    } else {
        ResetTimeRank();  // absent or unreadable: two days from now
    }
    SetPositionUser();
    CheckShowNotice();
    SetFillStreakHome();
}

void StreakController::StoreCount() {
    GetWorld().Store().SetInt(CountKey, CountStreak);
}

void StreakController::ResetTimeRank() {
    TimeStreak = FromSeconds(Now() + StreakPeriod);
    Deadline::Write(GetWorld().Store(), TimeKey, ToSeconds(TimeStreak));
}

void StreakController::IncreaseCountStreak() {
    CountStreak = AddClamped(CountStreak, 1);
    // Compares the count after the increase, and for equality: with the default targets, going
    // from 4 to 5 matches and going from 5 to 6 does not.
    const bool onMilestone =
        std::any_of(DataStreaks.begin(), DataStreaks.end(),
                    [&](const StreakData& d) { return d.Target == CountStreak; });
    KeyValueStore& store = GetWorld().Store();
    // One batch keeps the count and the deadline together, so a milestone is not stored with the
    // old deadline.
    store.WriteBatch([&] {
        StoreCount();
        // Landing on a milestone gives two more days; ordinary wins do not.
        if (onMilestone) ResetTimeRank();
    });
    SetPositionUser();
    SetFillStreakHome();
    CheckShowNotice();
}

// Finds the first target above the count and falls to the one before it. With targets 3, 5 and 8,
// a count of 7 drops to 5, a count of 5 stays, and 2 drops to 0. A count at or past the last
// target is kept. Milestones already reached stay reached, so the notice needs no update here.
void StreakController::DownRankStreak() {
    for (size_t i = 0; i < DataStreaks.size(); ++i) {
        if (CountStreak >= DataStreaks[i].Target) continue;
        CountStreak = i == 0 ? 0 : DataStreaks[i - 1].Target;
        break;
    }
    KeyValueStore& store = GetWorld().Store();
    store.WriteBatch([&] {
        ResetTimeRank();
        StoreCount();
    });
    SetPositionUser();
    SetFillStreakHome();
}

void StreakController::Update(float dt) {
    if (TextCoin != nullptr && CurrencyManager::Instance != nullptr && IsShown())
        TextCoin->SetText(std::to_string(CurrencyManager::Instance->Coin));
    // timePlus starts at RefreshTime, so the first update with a positive dt refreshes at once
    // instead of half a second later.
    timePlus += dt;
    if (timePlus <= RefreshTime) return;
    timePlus = 0;
    const int64_t now = Now();
    const int64_t deadline = ToSeconds(TimeStreak);
    // The clock can change while the game runs, so the deadline is checked on each refresh and
    // stored only when Clamp moved it.
    if (const int64_t clamped = Deadline::Clamp(deadline, now, StreakPeriod); clamped != deadline) {
        TimeStreak = FromSeconds(clamped);
        Deadline::Write(GetWorld().Store(), TimeKey, clamped);
    }
    const int64_t left = ToSeconds(TimeStreak) - now;
    if (TextTime != nullptr) TextTime->SetText(TimeText(left));
    if (left <= 0) DownRankStreak();  // which also starts two new days
}

std::string StreakController::TimeText(int64_t secondsLeft) {
    const Deadline::Parts t = Deadline::Split(secondsLeft);
    // 100000 seconds are 1 day, 3 hours, 46 minutes and 40 seconds, and give "1d. 3:46"; seconds
    // appear only below a day.
    if (t.Days >= 1)
        return std::to_string(t.Days) + "d. " + std::to_string(t.Hours) + ":" +
               Deadline::TwoDigits(t.Minutes);
    return std::to_string(t.TotalHours) + ":" + Deadline::TwoDigits(t.Minutes) + ":" +
           Deadline::TwoDigits(t.Seconds);
}

float StreakController::HomeFill() const {
    for (size_t i = 0; i < DataStreaks.size(); ++i) {
        const int32_t target = DataStreaks[i].Target;
        // Passing the earlier targets leaves the count at or above from. A count of 6 between
        // targets 5 and 8 fills 1 / 3 of the ring; on 5 itself the ring is empty again.
        if (CountStreak >= target) continue;
        const int32_t from = i == 0 ? 0 : DataStreaks[i - 1].Target;
        const int32_t span = target - from;
        return span > 0 ? static_cast<float>(CountStreak - from) / static_cast<float>(span) : 1.f;
    }
    return 1;  // past the last milestone
}

void StreakController::SetFillStreakHome() {
    if (HomeController::Instance != nullptr) HomeController::Instance->SetFillStreak(HomeFill());
}

void StreakController::CheckShowNotice() {
    HomeController* home = HomeController::Instance;
    if (home == nullptr || home->NoticeStreak == nullptr) return;
    bool waiting = false;
    // One reached and unclaimed chest is enough, so the search stops at the first.
    for (int32_t i = 0; i < MilestoneCount() && !waiting; ++i)
        waiting = IsReached(i) && !IsClaimed(i);
    if (waiting)
        home->NoticeStreak->Show();
    else
        home->NoticeStreak->Hide();
}

// The marker is shown only when the count equals a target. Since targets increase, meeting a
// larger one before an equal one means the streak is between milestones, and the marker is hidden.
void StreakController::SetPositionUser() {
    LastShowStreak = CountStreak;
    if (User == nullptr) return;
    for (int32_t i = 0; i < MilestoneCount(); ++i) {
        const int32_t target = DataStreaks[static_cast<size_t>(i)].Target;
        if (CountStreak < target) {
            User->SetActive(false);
            return;
        }
        if (CountStreak != target) continue;
        ItemStreak* floor = Floor(i);
        if (floor == nullptr) return;
        User->SetParent(&floor->Owner(), false);
        if (RectTransform* rect = User->GetComponent<RectTransform>())
            rect->SetAnchoredPosition({UserOffset.x, UserOffset.y});
        else
            User->SetLocalPosition(UserOffset);
        User->SetActive(true);
        return;
    }
}

// The tower screen.

void StreakController::ShowFloorLook(int32_t id) {
    ItemStreak* floor = Floor(id);
    if (floor == nullptr || id >= MilestoneCount()) return;
    const int32_t target = DataStreaks[static_cast<size_t>(id)].Target;
    if (IsClaimed(id)) {
        if (const FloorLook* look = LookAt(SpriteBoard, 0)) floor->SetBoard(*look);
        const bool current = CountStreak == target;
        if (current)
            floor->ClaimedReward();
        else
            floor->ClaimReward();
        if (const FloorLook* look = LookAt(SpriteBoardText, current ? 1 : 0))
            floor->SetBoardText(*look);
        return;
    }
    floor->ShowItemNormal();
    // A floor that is reached but not claimed keeps its board look, and its plate keeps what
    // ShowFloorLabels gave it.
    if (CountStreak >= target) return;
    if (const FloorLook* look = LookAt(SpriteBoard, 1)) floor->SetBoard(*look);
    if (const FloorLook* look = LookAt(SpriteBoardText, 2)) floor->SetBoardText(*look);
}

void StreakController::ShowFloorLabels() {
    for (size_t n = 0; n < FloorLabels.size(); ++n) {
        Image* label = FloorLabels[n];
        const auto floor = static_cast<int32_t>(n);
        const FloorLook* look = LookAt(SpriteBoardText, floor < CountStreak    ? 0
                                                        : floor == CountStreak ? 1
                                                                               : 2);
        if (label != nullptr && look != nullptr) {
            label->Sprite = look->Sprite;
            label->Tint = look->Tint;
        }
    }
}

void StreakController::ShowFloorLooks() {
    for (int32_t i = 0; i < MilestoneCount(); ++i) ShowFloorLook(i);
}

// The plate gets the current look whether or not the streak stands here. When the tower is shown,
// the GoToItem that AfterChest schedules then settles the floor through ShowFloorLook.
void StreakController::ShowClaimed(int32_t id) {
    ItemStreak* floor = Floor(id);
    if (floor == nullptr) return;
    floor->ClaimReward();
    if (const FloorLook* look = LookAt(SpriteBoard, 0)) floor->SetBoard(*look);
    if (const FloorLook* look = LookAt(SpriteBoardText, 1)) floor->SetBoardText(*look);
}

void StreakController::Show() {
    ++CountShow;
    // Drops a GoToItem still pending from an earlier opening. The new one waits a frame, so the
    // rest of Show is done before it scrolls or pays.
    StopAllRoutines();
    DelayGoItem(0);
    SetPositionUser();
    // Labels come first: a milestone's ImageBoardText is the same plate image that FloorLabels
    // holds, and ShowFloorLooks must have the last word on it.
    ShowFloorLabels();
    ShowFloorLooks();
    if (TextCount != nullptr) TextCount->SetText(std::to_string(CountStreak));
    if (ImageAvatar != nullptr) ImageAvatar->SetAvatar(AvatarId ? AvatarId() : 0);
    // A count of 25 fills a quarter; a count past TopFloor stays at a full bar.
    if (ImageFill != nullptr)
        ImageFill->FillAmount =
            std::min(static_cast<float>(CountStreak) / static_cast<float>(TopFloor), 1.f);
    if (Group != nullptr) Group->Show();
}

// The action is not lost when the tower is absent or already inactive: it then runs at once,
// otherwise it is handed to the panel.
void StreakController::Hide(std::function<void()> actionDone) {
    StopAllRoutines();  // no chest opens behind a closed tower
    if (Group != nullptr && Group->Owner().ActiveSelf())
        Group->Hide(actionDone ? std::move(actionDone) : [] {});  // no fade
    else if (actionDone)
        actionDone();
}

void StreakController::OnButtonClose() {
    if (Complete != nullptr && Complete->IsOpen()) return;  // the chest is still to be taken
    if (SoundController::Instance != nullptr) SoundController::Instance->PlaySoundClick();
    Hide({});
}

void StreakController::DelayGoItem(float delay) {
    StartRoutine(GoItemLater(delay));
}

Routine StreakController::GoItemLater(float delay) {
    if (delay > 0)
        co_await WaitSeconds(delay);
    else
        co_await NextFrame();
    GoToItem();
}

void StreakController::ScrollTo(const ItemStreak& floor) {
    if (ScrollRect == nullptr || ScrollRect->Content == nullptr) return;
    const RectTransform* view = ScrollRect->ViewRect();
    RectTransform* content = ScrollRect->Content;
    if (view == nullptr) return;
    const float viewHeight = view->Rect().Height;
    const float contentHeight = content->Size().y;
    // The floor's height above the content's bottom edge, brought to the middle of the view.
    const float floorY = content->Owner().InverseTransformPoint(floor.Owner().Position()).y;
    // The content's y runs from 0, with its bottom edge in view, down to lowest, with its top edge
    // in view. For a view of 1200 and content of 15230, lowest is -14030. A floor at 865 gives 600
    // - 865 = -265; one at 115 would give 485 and is held at 0. The min keeps lowest from
    // exceeding 0 when the content is shorter than the view, as std::clamp requires.
    const float lowest = std::min(0.f, viewHeight - contentHeight);
    const float target = std::clamp(viewHeight / 2 - floorY, lowest, 0.f);
    const Vec2 from = ScrollRect->ContentPosition();
    // Leftover drag movement or an earlier scroll tween would pull the content against the new
    // one.
    ScrollRect->StopMovement();
    hexolo::ScrollRect* scroll = ScrollRect;
    TweenSystem& tweens = GetWorld().Tweens();
    tweens.Cancel(static_cast<const Component*>(scroll));
    tweens.Value(static_cast<const Component*>(scroll), from.y, target, Motion::Seconds(ScrollTime),
                 [scroll, x = from.x](float y) {
                     scroll->SetContentPosition({x, y});
                 });
}

// Takes one chest per call. Claimed floors are redrawn on the way, and the loop ends at the first
// unclaimed milestone, reached or not; a further reached one waits for AfterChest to call again.
void StreakController::GoToItem() {
    for (int32_t i = 0; i < MilestoneCount(); ++i) {
        if (IsClaimed(i)) {
            ShowFloorLook(i);
            continue;
        }
        if (ItemStreak* floor = Floor(i)) ScrollTo(*floor);
        if (IsReached(i)) {
            LastShowStreak = DataStreaks[static_cast<size_t>(i)].Target;
            GetRewardStreak(i);
        }
        break;
    }
    CheckShowNotice();
}

void StreakController::GetRewardStreak(int32_t Id) {
    CurrencyManager* wallet = CurrencyManager::Instance;
    // Without a wallet the flag is not set either, so the chest remains to be claimed. The claimed
    // test makes a second call for the same milestone do nothing.
    if (wallet == nullptr || !IsReached(Id) || IsClaimed(Id)) return;
    const StreakData& data = DataStreaks[static_cast<size_t>(Id)];
    KeyValueStore& store = GetWorld().Store();
    store.WriteBatch([&] {
        store.SetInt(RewardKey(Id), 1);
        if (data.CoinAdd > 0) wallet->SetPrefabCoin(data.CoinAdd);  // shown as the coins land
        if (data.HammerAdd > 0) wallet->SetCountSkillHammer(data.HammerAdd);
        if (data.SpawnAdd > 0) wallet->SetCountSkillSpawn(data.SpawnAdd);
        if (data.HandAdd > 0) wallet->SetCountSkillHand(data.HandAdd);
    });
    if (Complete != nullptr) {
        // The popup may still call back after this controller's object is gone, so the callback
        // holds a weak reference and checks it before touching this.
        Complete->OnClosed = [this, alive = Owner().Weak()](int32_t id) {
            if (const auto owner = alive.lock(); owner != nullptr && !owner->IsDestroyed())
                AfterChest(id);
        };
        // The amounts follow Show's order of hammer, spawn, hand, which differs from the field
        // order in StreakData.
        Complete->Show(Id, ChestFor(Id), data.CoinAdd, data.HammerAdd, data.SpawnAdd, data.HandAdd);
    } else if (data.CoinAdd > 0) {
        wallet->PlayReceiveCoinEffect(data.CoinAdd, false, nullptr, 1);  // no popup to wait for
    }
}

void StreakController::AfterChest(int32_t id) {
    ShowClaimed(id);
    // If the tower has been closed the chain stops here, and other reached chests keep until Show
    // starts it again.
    if (IsShown()) DelayGoItem(ChestGap);
}

}  // namespace hexolo
