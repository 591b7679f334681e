#pragma once

#include <cstdint>

#include "bot/BotLevel.h"
#include "bot/CellQueue.h"

namespace hexolo {

// One real move on the bot's data: tray slot `slot`'s stack onto `cell`, resolved to the end by
// the game's own rules with nothing recorded, the move counted, and the locks the score now
// reaches opened (as the game's score display opens them). False, and nothing changed, when the
// cell is not free or the slot is empty. Refilling the tray and the end of the game are the
// caller's.
bool PlayRealMove(BotLevel& level, uint8_t slot, CellIndex cell, CellQueue& queue);

}  // namespace hexolo
