/*
 * Decides which milestones are due, pays them and keeps the reward row, the progress text and the
 * home badge in step. Opening the screen refreshes the items and rewards; DoneShow then starts a
 * routine that claims the due milestones in list order. That routine and a tap on a cell both end
 * in GetReward, which checks again that the milestone is due, stores its flag with the credit, and
 * only then plays the effects. Update follows the row's position to set the current index and the
 * arrows.
 */
#include "meta/collection/CollectionController.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "look/NoticeIcon.h"
#include "meta/collection/CoinRewardCollection.h"
#include "meta/collection/ItemCollection.h"
#include "meta/collection/RewardRow.h"
#include "meta/home/BottomPanelController.h"
#include "meta/home/HomeController.h"
#include "meta/settings/SoundController.h"
#include "meta/wallet/CurrencyManager.h"

namespace hexolo {

CollectionController* CollectionController::Instance = nullptr;

namespace {

void SetShown(Object* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

}  // namespace

CollectionController::CollectionController() {
    if (Instance == nullptr) Instance = this;
    TimeShowPopup = FadeTime;
}

CollectionController::~CollectionController() {
    if (Instance == this) Instance = nullptr;
}

void CollectionController::LoadRewards() {
    KeyValueStore& store = GetWorld().Store();
    RewardCollection = store.GetIntArray(RewardKey);
    // The list only grows: missing slots become 0, meaning unclaimed, and a longer stored list
    // keeps its tail.
    if (RewardCollection.size() < RewardSlots) RewardCollection.resize(RewardSlots, 0);
    store.SetIntArray(RewardKey, RewardCollection);
}

int32_t CollectionController::UnlockPicture() const {
    const HomeController* home = HomeController::Instance;
    // The home screen's count is preferred; without a home controller the stored one is used, with
    // 0 if nothing was saved.
    return home != nullptr ? home->UnlockPicture : GetWorld().Store().GetInt("UnlockPicture", 0);
}

// True for a known, unclaimed milestone whose target is reached. With a target of 5, 4 finished
// pictures give false and 5 or more give true. An id past the end gives false, so callers need no
// range check of their own.
bool CollectionController::Due(size_t id) const {
    return id < CollectionRewards.size() && !Claimed(id) &&
           UnlockPicture() >= CollectionRewards[id].Target;
}

void CollectionController::CheckNotice() {
    bool due = false;
    for (size_t i = 0; i < CollectionRewards.size(); ++i) due = due || Due(i);
    const HomeController* home = HomeController::Instance;
    if (home == nullptr || home->NoticeCollection == nullptr) return;
    if (due)
        home->NoticeCollection->Show();
    else
        home->NoticeCollection->Hide();
}

void CollectionController::ShowProgress() {
    if (TextProgress != nullptr)
        TextProgress->SetText(std::to_string(UnlockPicture()) + "/" +
                              std::to_string(PictureCount()));
}

void CollectionController::ShowRewards() {
    for (size_t i = 0; i < CollectionRewards.size(); ++i) {
        // The notice and mark lists may be shorter than the reward list, or hold nulls. Calling
        // ShowNotice on a cell that already pulses changes nothing, so this can run again after
        // every claim.
        if (i < RewardNotices.size() && RewardNotices[i] != nullptr) {
            if (Due(i))
                RewardNotices[i]->ShowNotice();
            else
                RewardNotices[i]->HideNotice();
        }
        if (i < RewardClaimed.size()) SetShown(RewardClaimed[i], Claimed(i));
    }
}

void CollectionController::Show() {
    for (ItemCollection* item : ItemCollections) item->ShowItem();
    TimeShowPopup = FadeTime;
    Panel::Show();
    ShowProgress();
    ShowRewards();
}

void CollectionController::DoneShow() {
    StartRoutine(DelayTakeReward());
}

Routine CollectionController::DelayTakeReward() {
    for (size_t i = 0; i < CollectionRewards.size(); ++i) {
        if (!Due(i)) continue;
        const auto id = static_cast<int32_t>(i);
        if (Scroll != nullptr) Scroll->ScrollTo(id, ScrollTime);
        co_await WaitSeconds(ScrollTime);
        GetReward(id);
        if (Scroll != nullptr) Scroll->ScrollTo(id, ScrollTime);
        co_await WaitSeconds(ClaimPause);
    }
    CheckNotice();
}

void CollectionController::Hide(std::function<void()> actionDone) {
    // Stops a claim routine still under way. Milestones it had not reached keep their flag at 0
    // and are claimed on a later opening.
    StopAllRoutines();
    TimeShowPopup = FadeTime;
    Panel::Hide(std::move(actionDone));
}

void CollectionController::OnButtonClose() {
    if (SoundController::Instance != nullptr) SoundController::Instance->PlaySoundClick();
    Hide([] {
        // Opened from the home screen's button, the home tab is still the selected one: the tab
        // bar would ignore selecting it again, so home comes back directly.
        BottomPanelController* tabs = BottomPanelController::Instance;
        if (tabs != nullptr && tabs->IdSelect != BottomPanelController::TabHome)
            tabs->OnButtonSelectItem(BottomPanelController::TabHome);
        else if (HomeController::Instance != nullptr)
            HomeController::Instance->Show(0);
    });
}

void CollectionController::OnButtonClick(int32_t Id) {
    // The sign test comes before the cast, because a negative id would turn into a huge unsigned
    // index.
    if (Id >= 0 && Due(static_cast<size_t>(Id))) GetReward(Id);
}

void CollectionController::GetReward(int32_t Id) {
    // Both callers have tested Due already, but the routine waits between its test and this call,
    // and a tap may have claimed the milestone by then.
    if (Id < 0 || !Due(static_cast<size_t>(Id))) return;
    Log::Info("id = " + std::to_string(Id));
    const CollectionReward& reward = CollectionRewards[static_cast<size_t>(Id)];
    // Makes room for the flag when there are more milestones than stored slots; the write in the
    // batch needs the index to exist.
    if (RewardCollection.size() <= static_cast<size_t>(Id))
        RewardCollection.resize(static_cast<size_t>(Id) + 1, 0);
    CurrencyManager* wallet = CurrencyManager::Instance;
    KeyValueStore& store = GetWorld().Store();
    // The flag and the credit land together: a kill between them can neither lose the reward
    // nor pay it twice.
    store.WriteBatch([&] {
        RewardCollection[static_cast<size_t>(Id)] = 1;
        store.SetIntArray(RewardKey, RewardCollection);
        if (wallet == nullptr) return;
        if (reward.CoinAdd > 0) wallet->SetPrefabCoin(reward.CoinAdd);
        if (reward.HammerAdd > 0) wallet->SetCountSkillHammer(reward.HammerAdd);
        if (reward.HandAdd > 0) wallet->SetCountSkillHand(reward.HandAdd);
        if (reward.SpawnAdd > 0) wallet->SetCountSkillSpawn(reward.SpawnAdd);
    });
    // The effects come after the batch, so they show a reward that is already credited.
    if (wallet != nullptr) {
        if (reward.CoinAdd > 0) wallet->PlayReceiveCoinEffect(reward.CoinAdd, false, ScrollView, 1);
        if (reward.HammerAdd > 0)
            wallet->PlayReceiveHammerEffect(reward.HammerAdd, false, ScrollView);
        if (reward.HandAdd > 0) wallet->PlayReceiveHandEffect(reward.HandAdd, false, ScrollView);
        if (reward.SpawnAdd > 0) wallet->PlayReceiveSpawnEffect(reward.SpawnAdd, false, ScrollView);
    }
    ShowRewards();
    CheckNotice();
}

void CollectionController::OnButtonNext() {
    // The last milestone has no next one.
    if (IndexReward < LastReward() && Scroll != nullptr)
        Scroll->ScrollTo(IndexReward + 1, ScrollTime);
}

void CollectionController::OnButtonPrev() {
    if (IndexReward > 0 && Scroll != nullptr) Scroll->ScrollTo(IndexReward - 1, ScrollTime);
}

void CollectionController::Update(float /*dt*/) {
    // Rounds to the nearest cell: a position of 2.4 gives 2 and 2.6 gives 3.
    if (Scroll != nullptr) IndexReward = static_cast<int32_t>(std::nearbyint(Scroll->Position()));
    // With no rewards LastReward is -1, so at index 0 both arrows stay hidden.
    if (ButtonNext != nullptr) ButtonNext->Owner().SetActive(IndexReward < LastReward());
    if (ButtonPrev != nullptr) ButtonPrev->Owner().SetActive(IndexReward > 0);
}

}  // namespace hexolo
