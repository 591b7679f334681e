#include "meta/streak/StreakController.h"

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"

namespace hexolo {

StreakController* StreakController::Instance = nullptr;

StreakController::StreakController() {
    if (Instance == nullptr) Instance = this;
}

StreakController::~StreakController() {
    if (Instance == this) Instance = nullptr;
}

void StreakController::Start() {
    CountStreak = GetWorld().Store().GetInt("CountStreak", 0);
}

void StreakController::IncreaseCountStreak() {
    ++CountStreak;
    GetWorld().Store().SetInt("CountStreak", CountStreak);
}

}  // namespace hexolo
