#pragma once

#include <string>
#include <vector>

#include "bot/batch/LevelStats.h"

namespace hexolo {

// The win rate of every level as an SVG chart for the level designer: one point per level
// joined by a line, the 95 % interval as a bar through it, levels that failed to load marked.
std::string WinRatePlotSvg(const std::vector<LevelStats>& levels, const std::string& title);

}  // namespace hexolo
