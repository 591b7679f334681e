#pragma once

#include <string>
#include <vector>

#include "bot/batch/LevelStats.h"

namespace hexolo {

// The win rate of every level as an SVG chart for the level designer: a bar per level with its
// 95 % interval as a whisker, the mean win rate across, levels that failed to load marked.
std::string WinRatePlotSvg(const std::vector<LevelStats>& levels, const std::string& title);

}  // namespace hexolo
