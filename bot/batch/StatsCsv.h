#pragma once

#include <string>
#include <vector>

#include "bot/batch/LevelStats.h"

namespace hexolo {

// The batch's statistics as a table for a spreadsheet: a header, then one row per level with its
// wins, losses, the mean and highest losing score, the target, the mean moves per game and the
// win rate with its 95 % interval. A level that could not be laid out has only its status.
std::string StatsCsv(const std::vector<LevelStats>& levels);

}  // namespace hexolo
