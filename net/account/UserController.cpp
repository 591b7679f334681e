#include "net/account/UserController.h"

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"

namespace hexolo {

UserController* UserController::instance_ = nullptr;

UserController::UserController() {
    if (instance_ == nullptr) instance_ = this;
}

UserController::~UserController() {
    if (instance_ == this) instance_ = nullptr;
}

int32_t UserController::LevelUnlockTournament() const {
    return GetWorld().Store().GetInt("LevelUnlockTournament", DefaultLevelUnlockTournament);
}

}  // namespace hexolo
