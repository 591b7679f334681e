#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/DataHexa.h"
#include "board/Neighbours.h"

namespace hexolo {

// The board as a level string: the header MapId;TargetScore;MinCountColor, then one record per
// cell that holds something, in board order (row 0 first, within a row column 0 first): "H,W",
// "H,L,score", "H,ICE,count[,stack]", "H,WOOD,count" or "H,stack". Empty ordinary cells are left
// out. This is what the save keeps and what the level generator writes.
std::string BoardLevelString(int32_t mapId, int32_t targetScore, int32_t minCountColor,
                             int32_t sizeX, const CellGrid& grid);

// Runs as a stack text: colour then count for each run, bottom first ("2404").
std::string FormatStackText(const std::vector<DataHexa>& runs);

}  // namespace hexolo
