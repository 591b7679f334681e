/*
 * Runs the chest popup from opening to confirmation. Show fills in the amounts, presents the chest
 * and fades the panel in after a delay. A confirm starts the fly-ins and leads through Hide and a
 * fade-out to a next-frame step, which runs the stored action and switches the objects off.
 * Pending routines and alpha tweens are stopped before new ones start, so a show and a hide do not
 * work against each other.
 */
#include "meta/streak/StreakComplete.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/settings/SoundController.h"
#include "meta/streak/ChestItem.h"
#include "meta/wallet/CurrencyManager.h"

namespace hexolo {

namespace {

void SetShown(Object* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

// A reward's icon shows only when the chest holds some of it.
void ShowReward(Object* icon, Text* label, int32_t count) {
    SetShown(icon, count > 0);
    if (label != nullptr) label->SetText("x" + std::to_string(count));
}

}  // namespace

void StreakComplete::Show(int32_t CellId, int32_t chest, int32_t coin, int32_t hammer,
                          int32_t spawn, int32_t hand) {
    Id = CellId;
    CountCoin = coin;
    CountHammer = hammer;
    CountSpawn = spawn;
    CountHand = hand;
    ShowReward(ItemCoin, TextCountCoin, CountCoin);
    // Coins lose the x that ShowReward has just written: 40 rather than x40.
    if (TextCountCoin != nullptr) TextCountCoin->SetText(std::to_string(CountCoin));
    ShowReward(SkillHammer, TextCountSkillHammer, CountHammer);
    ShowReward(SkillSpawn, TextCountSkillSpawn, CountSpawn);
    ShowReward(SkillHand, TextCountSkillHand, CountHand);
    // Has to follow the ShowReward calls, whose active flags decide which icons get a position.
    ArrangeRewards();
    open_ = true;
    if (ButtonConfirm != nullptr) ButtonConfirm->Interactable = true;
    SetShown(Blur, true);
    if (ChestItem != nullptr) {
        ChestItem->SetChest(chest);
        SetShown(&ChestItem->Owner(), true);
    }
    // Ends a hide step left from an earlier popup, which could otherwise switch this one off.
    StopAllRoutines();
    if (Group != nullptr) {
        GetWorld().Tweens().Cancel(static_cast<const HasAlpha*>(Group));
        // Transparent before it is activated, so the panel does not flash up during ShowDelay.
        Group->Alpha = 0;
        Group->Owner().SetActive(true);
    }
    StartRoutine(FadeInLater());
}

void StreakComplete::ArrangeRewards() {
    std::vector<RectTransform*> shown;
    for (Object* icon : {ItemCoin, SkillHammer, SkillHand, SkillSpawn})
        if (icon != nullptr && icon->ActiveSelf())
            if (auto* rect = icon->GetComponent<RectTransform>()) shown.push_back(rect);
    if (shown.empty()) return;
    // Centres the row on x = 0. At a spacing of 200, three icons stand at -200, 0 and 200, and two
    // at -100 and 100.
    const float first = -RewardSpacing * static_cast<float>(shown.size() - 1) / 2;
    for (size_t i = 0; i < shown.size(); ++i)
        shown[i]->SetAnchoredPosition(
            {first + RewardSpacing * static_cast<float>(i), shown[i]->AnchoredPosition().y});
}

Routine StreakComplete::FadeInLater() {
    co_await WaitSeconds(ShowDelay);
    FadeGroup(1, {});
}

// Without a group there is nothing to fade, so done runs at once and closing still completes.
void StreakComplete::FadeGroup(float to, std::function<void()> done) {
    if (Group == nullptr) {
        if (done) done();
        return;
    }
    TweenSystem& tweens = GetWorld().Tweens();
    tweens.Cancel(static_cast<const HasAlpha*>(Group));
    Tween& fade = tweens.Alpha(Group, to, FadeTime);
    if (done) fade.OnComplete(std::move(done));
}

void StreakComplete::OnButtonConfirm() {
    // The rewards fly once, however often the button is pressed.
    if (!open_) return;
    open_ = false;
    if (ButtonConfirm != nullptr) ButtonConfirm->Interactable = false;
    if (SoundController::Instance != nullptr) SoundController::Instance->PlaySoundClick();
    if (CurrencyManager* wallet = CurrencyManager::Instance) {
        if (CountCoin > 0) wallet->PlayReceiveCoinEffect(CountCoin, false, ItemCoin, 1);
        if (CountHammer > 0) wallet->PlayReceiveHammerEffect(CountHammer, false, SkillHammer);
        if (CountSpawn > 0) wallet->PlayReceiveSpawnEffect(CountSpawn, false, SkillSpawn);
        if (CountHand > 0) wallet->PlayReceiveHandEffect(CountHand, false, SkillHand);
    }
    // Copied because another Show would overwrite Id, while the action runs only after the fade.
    const int32_t milestone = Id;
    Hide([this, milestone] {
        if (OnClosed) OnClosed(milestone);
    });
}

void StreakComplete::Hide(std::function<void()> actionDone) {
    // After a confirm within ShowDelay, FadeInLater would otherwise bring the panel back.
    StopAllRoutines();
    actionDoneHide = std::move(actionDone);
    FadeGroup(0, [this] { StartRoutine(HideNextFrame()); });
}

Routine StreakComplete::HideNextFrame() {
    co_await NextFrame();
    // The member is emptied before the call, so the action runs once. StreakController's action
    // waits ChestGap before another Show, by which time the lines below have switched this popup
    // off.
    if (actionDoneHide) std::exchange(actionDoneHide, nullptr)();
    if (ChestItem != nullptr) SetShown(&ChestItem->Owner(), false);
    if (Group != nullptr) Group->Owner().SetActive(false);
    SetShown(Blur, false);
}

}  // namespace hexolo
