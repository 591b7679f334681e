#pragma once

#include <optional>
#include <string>

#include "bot/BotLevel.h"

namespace hexolo {

class GameController;

// LoadMapFromGame: the running level copied into data cells, a copy the search may change at
// will: the level's values, every cell's state, counters and runs, the tray, the level's ice
// and wood totals and its lock cells as they stand on the live board, and the receiving rule in
// force. No pointer into the live board is kept. nullopt and the reason when there is no board
// or a stack is taller than a data cell holds.
std::optional<BotLevel> LoadMapFromGame(const GameController& game, std::string* error = nullptr);

}  // namespace hexolo
