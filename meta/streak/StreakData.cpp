/*
 * Supplies the default milestones, each row in field order: {2, 8, 40, 0, 1, 0} is floor 8 paying
 * 40 coins and HandAdd 1.
 */
#include "meta/streak/StreakData.h"

namespace hexolo {

std::vector<StreakData> StreakData::DefaultMilestones() {
    return {
        {0, 3, 20, 0, 0, 0},   {1, 5, 30, 1, 0, 0},    {2, 8, 40, 0, 1, 0},
        {3, 12, 50, 0, 0, 1},  {4, 16, 60, 1, 1, 0},   {5, 20, 80, 1, 0, 1},
        {6, 25, 100, 1, 1, 1}, {7, 30, 120, 2, 1, 0},  {8, 40, 150, 2, 1, 2},
        {9, 55, 200, 2, 2, 2}, {10, 75, 300, 3, 2, 2}, {11, 100, 500, 3, 3, 3},
    };
}

}  // namespace hexolo
