// The in-game screen (score, booster buttons) and its settings overlay.
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "meta/home/HomeController.h"
#include "meta/lives/BuyHeart.h"
#include "meta/progress/ProgressMessages.h"
#include "meta/settings/SettingController.h"
#include "meta/settings/SoundController.h"
#include "meta/wallet/CurrencyManager.h"
#include "play/GameController.h"
#include "play/boosters/NotificationSkill.h"
#include "play/notices/NotificationTarget.h"
#include "play/notices/PopupReplay.h"
#include "services/ads/PluginController.h"

namespace hexolo {

namespace {

void PlayClick() {
    if (SoundController::Instance != nullptr) SoundController::Instance->PlaySoundClick();
}

// Cancels a running fade of the same group first, so two tweens never pull its alpha in different
// directions. The cast selects the key under which HideCanvas cancels too. The group must not be
// null.
void Fade(World& world, CanvasGroup* group, float to, float duration,
          std::function<void()> onDone = {}) {
    world.Tweens().Cancel(static_cast<HasAlpha*>(group));
    Tween& fade = world.Tweens().Alpha(group, to, duration);
    if (onDone) fade.OnComplete(std::move(onDone));
}

}  // namespace

// Reverses HideCanvas. Buttons respond at once, while an ordinary board press waits in PointerDown
// until Alpha reaches 1.
void GameController::ShowCanvas() {
    if (Group == nullptr) return;
    Group->Owner().SetActive(true);
    Group->Interactable = true;
    Group->BlocksRaycasts = true;
    if (HomeController* home = HomeController::Instance) {
        if (home->TopPanel != nullptr) home->TopPanel->SetActive(true);
        if (home->BottomPanel != nullptr) home->BottomPanel->SetActive(false);
    }
    Fade(world_, Group, 1, CanvasFadeTime);
}

// The callback decides what hiding means: with one, the level stays open for a booster mode; with
// an empty one, the level is left. Either way the decision runs a frame later in HideCanvasLater.
void GameController::HideCanvas(std::function<void()> actionDone) {
    actionDoneHide = std::move(actionDone);
    if (Group != nullptr) {
        world_.Tweens().Cancel(static_cast<HasAlpha*>(Group));
        Group->Alpha = 0;
        // A hidden screen takes no presses: in a booster mode its buttons are out of play and
        // the board under them gets the taps.
        Group->Interactable = false;
        Group->BlocksRaycasts = false;
    }
    StartRoutine(HideCanvasLater());
}

Routine GameController::HideCanvasLater() {
    co_await NextFrame();
    // Moved out and cleared before it runs, so an action that calls HideCanvas again does not lose
    // its new callback.
    auto action = std::move(actionDoneHide);
    actionDoneHide = nullptr;
    if (action) {
        action();  // a booster mode: the level stays open
        co_return;
    }
    // No action was given, so the level closes: its objects are hidden, play stops and the home
    // screen returns. The break ad is limited to levels above 1.
    if (Group != nullptr) Group->Owner().SetActive(false);
    if (CanvasWorld != nullptr) CanvasWorld->SetActive(false);
    StopPlay();
    if (HomeController::Instance != nullptr) HomeController::Instance->Show(1);
    if (CurrentLevel > 1 && PluginController::Instance != nullptr)
        PluginController::Instance->ShowBreakAds();
}

void GameController::LeaveUnloadedLevel() {
    IsPlaying = false;
    if (NotifyTarget != nullptr) NotifyTarget->Cancel();  // it would bring the level screen up
    if (Group != nullptr) Group->Owner().SetActive(false);
    if (CanvasWorld != nullptr) CanvasWorld->SetActive(false);
    if (HomeController::Instance != nullptr) HomeController::Instance->Show(0);
    if (ProgressMessages::Instance != nullptr)
        ProgressMessages::Instance->Tell(ProgressMessages::LevelNotLoaded);
}

void GameController::OnButtonHome() {
    HideSetting();
    // The empty callback makes HideCanvasLater leave the level.
    HideCanvas({});
    if (NotifySkill != nullptr) NotifySkill->Hide({});
}

void GameController::OnButtonReset() {
    PlayClick();
    HideSetting();
    // A replay needs a heart. With none left the heart purchase opens instead of the replay popup.
    if (CurrencyManager::Instance != nullptr && CurrencyManager::Instance->Heart <= 0) {
        if (BuyHeart::Instance != nullptr) BuyHeart::Instance->Show();
        return;
    }
    if (PopupReplay != nullptr) PopupReplay->Show();
}

void GameController::OnButtonSetting() {
    PlayClick();
    // Inside a level the button toggles the overlay; elsewhere it opens the general settings.
    if (IsPlaying || (Group != nullptr && Group->Owner().ActiveSelf())) {
        MoveSetting();
        return;
    }
    if (SettingController::Instance != nullptr) SettingController::Instance->ShowSetting();
}

void GameController::MoveSetting() {
    // Remembered before the flip, because the branch depends on the state at the press.
    const bool wasShown = showSettingGame;
    showSettingGame = !showSettingGame;
    if (wasShown)
        HideSetting();
    else
        ShowSetting();
}

void GameController::ShowSetting() {
    showSettingGame = true;
    if (CanvasSetting == nullptr) return;
    CanvasSetting->Owner().SetActive(true);
    Fade(world_, CanvasSetting, 1, SettingFadeTime);
}

void GameController::HideSetting() {
    if (CanvasSetting == nullptr) {
        showSettingGame = false;
        return;
    }
    // The overlay is switched off only when the fade ends, otherwise it would vanish at once.
    // Reopening during the fade cancels this tween through Fade.
    Fade(world_, CanvasSetting, 0, SettingFadeTime, [this] {
        showSettingGame = false;
        CanvasSetting->Owner().SetActive(false);
    });
}

}  // namespace hexolo
