#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace hexolo {

// The win streak. For now only the counter and the calls the level makes; milestones, their
// rewards and the countdown come with the streak screen.
class StreakController : public Component {
  public:
    static StreakController* Instance;

    int32_t CountStreak = 0;
    int32_t CountDownRank = 0;  // rank drops asked for; applied once milestones exist

    StreakController();
    ~StreakController() override;

    void Start() override;
    // A level was won: the counter grows and is stored.
    void IncreaseCountStreak();
    // A level was lost or restarted.
    void DownRankStreak() { ++CountDownRank; }
};

}  // namespace hexolo
