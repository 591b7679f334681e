/*
 * Activates the result screen and turns its buttons into calls on the level through the shared
 * LevelFlow. Each button handler closes the screen first, so it is already inactive when the level
 * reacts. A null LevelFlow is skipped.
 */
#include "meta/ResultController.h"

#include "engine/core/Object.h"
#include "meta/CurrencyManager.h"
#include "meta/LevelFlow.h"

namespace hexolo {

ResultController* ResultController::Instance = nullptr;

ResultController::ResultController() {
    if (Instance == nullptr) Instance = this;
}

ResultController::~ResultController() {
    // Only the registered instance clears the pointer, so destroying a second one leaves the first
    // in place.
    if (Instance == this) Instance = nullptr;
}

void ResultController::Show(bool isWin) {
    IsWin = isWin;
    ++CountShow;
    Owner().SetActive(true);
}

void ResultController::Close() {
    Owner().SetActive(false);
}

void ResultController::NextLevel() {
    Close();
    if (LevelFlow::Instance != nullptr) LevelFlow::Instance->NextLevel();
}

void ResultController::SaveLife() {
    Close();
    if (LevelFlow::Instance != nullptr) LevelFlow::Instance->SaveLife();
    if (CurrencyManager::Instance != nullptr) CurrencyManager::Instance->SetHeart(+1);
}

void ResultController::ResetLevel() {
    Close();
    if (LevelFlow::Instance != nullptr) LevelFlow::Instance->RestartLevel();
}

}  // namespace hexolo
