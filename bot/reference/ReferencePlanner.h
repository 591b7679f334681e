#pragma once

#include "bot/BotBoard.h"
#include "bot/PlanSearch.h"

namespace hexolo {

// The plan search written the plain way, as the yardstick of the real one: the same rules, but
// every look-ahead works on a copy of the board (a vector of cells with a vector of runs each)
// instead of undoing, and neighbours are worked out from the grid every time. The tests check
// that both find the same plans; bench/bot_bench measures how much faster the real one is.
namespace ReferencePlanner {

// The plans for the tray on the board, as PlanSearch::FindMoveBot finds them.
PlanResult FindMoveBot(const BotBoard& board, const BotTray& tray);

// One placement of `stack` on the free cell (row, column), resolved to the end with the game's
// rules: the board and score afterwards, as BotBoard state, and the placement's value.
int32_t Place(BotBoard& board, int32_t row, int32_t column, const DataCellBot& stack);

}  // namespace ReferencePlanner
}  // namespace hexolo
