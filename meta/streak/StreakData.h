#pragma once

#include <cstdint>
#include <vector>

namespace hexolo {

// One milestone of the win streak: the floor (streak count) it sits on and what its chest pays.
struct StreakData {
    int32_t Id = 0;
    int32_t Target = 0;
    int32_t CoinAdd = 0;
    int32_t HammerAdd = 0;
    int32_t HandAdd = 0;
    int32_t SpawnAdd = 0;

    // The game's twelve milestones, in increasing Target order, the last on the top floor.
    static std::vector<StreakData> DefaultMilestones();
};

}  // namespace hexolo
