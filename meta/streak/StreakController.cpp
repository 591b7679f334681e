#include "meta/streak/StreakController.h"

#include "engine/core/World.h"
#include "engine/math/Saturating.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/RangedRead.h"

namespace hexolo {

StreakController* StreakController::Instance = nullptr;

StreakController::StreakController() {
    if (Instance == nullptr) Instance = this;
}

StreakController::~StreakController() {
    if (Instance == this) Instance = nullptr;
}

void StreakController::Start() {
    CountStreak = ReadIntInRange(GetWorld().Store(), "CountStreak", 0, 0, MaxCounter);
}

void StreakController::IncreaseCountStreak() {
    CountStreak = AddClamped(CountStreak, 1);
    GetWorld().Store().SetInt("CountStreak", CountStreak);
}

}  // namespace hexolo
