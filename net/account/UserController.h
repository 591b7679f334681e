#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace hexolo {

// The player's server account. For now only the stored tournament unlock level.
class UserController : public Component {
  public:
    static constexpr int32_t DefaultLevelUnlockTournament = 9;

    static UserController* GetInstance() { return instance_; }

    UserController();
    ~UserController() override;

    // Stored "LevelUnlockTournament" (read only), 9 when absent.
    int32_t LevelUnlockTournament() const;

  private:
    static UserController* instance_;
};

}  // namespace hexolo
