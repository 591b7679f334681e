// The end of a level: the score display with lock opening and win detection, the loss, the
// result feedback and the revive.
#include <algorithm>
#include <string>

#include "board/CellHexa.h"
#include "engine/core/World.h"
#include "engine/math/Saturating.h"
#include "engine/platform/Random.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/home/BottomPanelController.h"
#include "meta/result/ResultController.h"
#include "meta/settings/SettingController.h"
#include "meta/settings/SoundController.h"
#include "meta/streak/StreakController.h"
#include "meta/wallet/CurrencyManager.h"
#include "meta/wheel/WheelSpinController.h"
#include "net/account/UserController.h"
#include "play/ClearEffects.h"
#include "play/GameController.h"
#include "play/GameControllerHost.h"
#include "services/analytics/AnalyticsController.h"
#include "services/analytics/AttributionTracking.h"
#include "services/notifications/NotificationController.h"
#include "services/rating/AppRating.h"

namespace hexolo {

namespace {

// Compared after the level has advanced, so the question comes on winning level 6.
constexpr int32_t LevelAskRating = 7;
// Likewise reached by winning level 4.
constexpr int32_t LevelAskNotification = 5;
constexpr float ReviveEffectLift = 0.1f;

void LogEvent(const std::string& name) {
    if (AnalyticsController::Instance != nullptr) AnalyticsController::Instance->LogEvent(name);
}

}  // namespace

// More than a redraw: each call also opens the locks the score has reached and may win the level.
// Board code gets here through Host::SetTextScore.
void GameController::SetTextScore() {
    if (TextScore != nullptr)
        TextScore->SetText(std::to_string(CurrentScore) + "/" + std::to_string(TargetScore));
    // 30 of 120 fills 0.25 and 150 of 120 stops at 1. A target of zero or less shows a full bar
    // and avoids the division.
    if (FillScore != nullptr)
        FillScore->FillAmount =
            TargetScore > 0
                ? std::min(static_cast<float>(CurrentScore) / static_cast<float>(TargetScore), 1.f)
                : 1.f;

    // A lock of 50 opens at 50 or above. Locks open before the win test, so the winning score
    // opens its locks too.
    for (CellLane* cell : BoardCells())
        if (cell->TypeLane == TypeLane::LOCK && cell->CountLock <= CurrentScore)
            cell->SetDefaultLane(cell->DefaultData);

    // WinLevel clears IsPlaying through StopPlay, so a later score refresh cannot win the same
    // level again.
    if (CheckWin() && IsPlaying) WinLevel();
}

void GameController::WinLevel() {
    // Logged before the advance: beating level 4 logs Done_Level_4, while the milestone below gets
    // 5.
    LogEvent("Done_Level_" + std::to_string(CurrentLevel));
    KeyValueStore& store = Store();
    // The advance, its rewards, the streak, the win count and the end of the save are one
    // unit: a kill between them would skip the next level or count the win twice.
    store.WriteBatch([&] {
        CurrentLevel = AddClamped(CurrentLevel, 1, 0, MaxLevel);
        if (AttributionTracking* attribution = AttributionTracking::GetInstance())
            attribution->LogLevelMilestone(CurrentLevel);
        store.SetInt("CurrentLevel", CurrentLevel);
        StopPlay();
        // Has to stay inside the batch, because it raises the streak and the win count.
        ShowResult(true);
        ResultController::PayWin(CurrentScore);
        SetCache(false);
    });

    UserController* user = UserController::GetInstance();
    const int32_t unlockTournament = user != nullptr ? user->LevelUnlockTournament()
                                                     : UserController::DefaultLevelUnlockTournament;
    // At most one of these runs, so on levels 7 and 5 the question comes in place of the rank
    // button.
    if (CurrentLevel == LevelAskRating) {
        if (AppRating::Instance != nullptr) AppRating::Instance->Show();
    } else if (CurrentLevel == LevelAskNotification) {
        if (NotificationController::Instance != nullptr)
            NotificationController::Instance->RequestAuthNoti();
    } else if (CurrentLevel >= unlockTournament) {
        if (BottomPanelController::Instance != nullptr)
            BottomPanelController::Instance->ActiveButtonRank();
    }
}

// Reuses a copy that has gone inactive and makes a new one only when none is idle, so the list
// grows no further than the number showing at once.
void GameController::ShowEffectPencil() {
    if (!ParticlePrefab) return;
    Object* effect = nullptr;
    for (const Handle<Object>& copy : pencilEffects_)
        if (Object* o = copy.Get(); o != nullptr && !o->ActiveSelf()) effect = o;
    if (effect == nullptr) {
        effect = ParticlePrefab(world_, ParticleParent);
        if (effect == nullptr) return;
        // Handles whose object is gone are dropped only here, just before the list would grow.
        std::erase_if(pencilEffects_, [](const Handle<Object>& copy) { return !copy; });
        pencilEffects_.push_back(effect);
    }
    effect->SetPosition(host_->FillScorePosition());
    effect->SetActive(true);
    if (FillScore != nullptr && FillScore->Owner().Parent() != nullptr)
        ClearEffects::PulseScoreBar(*FillScore->Owner().Parent());
}

void GameController::ShowClear(const CellLane& cell, int32_t colorId, int32_t count, float delay) {
    if (Clears == nullptr || cell.HexaObject == nullptr) return;
    // The run's top as it stands now, before its tiles go.
    const auto tiles = static_cast<int32_t>(cell.ListHexaObject.size());
    // Tiles count from 0, so the top of six is at index 5.
    const Vec3 at = cell.HexaObject->TransformPoint(CellLane::GetPositionInLane(tiles - 1));
    Clears->Show(at, host_->GetListColor(colorId), count, delay);
}

void GameController::LoseLevel() {
    // The streak's drop and the spent life land together.
    Store().WriteBatch([&] {
        StopPlay();
        ShowResult(false);
        if (CurrencyManager::Instance != nullptr) CurrencyManager::Instance->SetHeart(-1);
    });
    LogEvent("Lose_Level_" + std::to_string(CurrentLevel));
}

// The common stop for a win and a loss. Play is switched off first, then whatever the player still
// holds is let go: a board rotation, a touch, a booster mode.
void GameController::StopPlay() {
    IsPlaying = false;
    if (IsDragMap) EndRotation();
    EndTouch();
    EndBoosterModes();
}

// Gives the sound and haptics at once and changes the streak, and on a win the win count. WinLevel
// and LoseLevel call it inside a store batch so that these land with their own changes. The result
// panel itself follows later from ShowResultLater.
void GameController::ShowResult(bool isWin) {
    SettingController* settings = SettingController::Instance;
    SoundController* sound = SoundController::Instance;
    StreakController* streak = StreakController::Instance;
    if (isWin) {
        if (settings != nullptr) settings->HapticMedium();
        if (sound != nullptr) sound->PlaySoundWin();
        if (streak != nullptr) streak->IncreaseCountStreak();
        if (CurrencyManager::Instance != nullptr) CurrencyManager::Instance->SetCountWin(1);
        if (WheelSpinController::Instance != nullptr)
            WheelSpinController::Instance->CheckShowNotice();
    } else {
        if (settings != nullptr) settings->Haptic();
        if (sound != nullptr) sound->PlaySoundLose();
        if (streak != nullptr) streak->DownRankStreak();
    }
    HideSetting();
    StartRoutine(ShowResultLater(isWin));
}

Routine GameController::ShowResultLater(bool isWin) {
    if (isWin && EffectEnd != nullptr) EffectEnd->SetActive(true);
    // Result is tested after the wait, as it stands at that moment; the end effect has been
    // running since before it.
    co_await WaitSeconds(ResultDelay);
    if (Result != nullptr) Result->Show(isWin);
}

// Clears one randomly picked filled ordinary cell for each entry in ListEffectRevival, then lets
// play go on. With three entries and two such cells, both are cleared and the loop ends.
void GameController::SaveLife() {
    std::vector<CellLane*> candidates;
    for (CellLane* cell : BoardCells())
        if (cell->TypeLane == TypeLane::DEFAULT && !cell->DataCell.empty())
            candidates.push_back(cell);
    for (size_t i = 0; i < ListEffectRevival.size() && !candidates.empty(); ++i) {
        const int32_t pick = world_.Rng().Range(0, static_cast<int32_t>(candidates.size()));
        CellLane* cell = candidates[static_cast<size_t>(pick)];
        // An entry without an effect object still clears its cell, only without the show.
        if (Object* effect = ListEffectRevival[i]) {
            effect->SetActive(true);
            effect->SetPosition(cell->Owner().Position() + Vec3{0, 0, -ReviveEffectLift});
        }
        ClearCell(*cell);
        // Taken off the list so that no cell is picked twice.
        candidates.erase(candidates.begin() + pick);
    }
    IsPlaying = true;
    // The cleared board is the one to come back to after a restart.
    SaveGame();
    // A booster mode left open at the loss had faded the screen out.
    if (Group != nullptr && Group->Alpha < 1.f) ShowCanvas();
}

}  // namespace hexolo
