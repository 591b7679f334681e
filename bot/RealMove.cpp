/*
 * Plays one tray stack for good, along the same path as PlanSearch::Simulate but with the journal
 * off, since nothing will be undone.
 */
#include "bot/RealMove.h"

#include "play/merge/MergeRules.h"

namespace hexolo {

bool PlayRealMove(BotLevel& level, uint8_t slot, CellIndex cell, CellQueue& queue) {
    BotBoard& board = level.Board;
    DataCellBot& stack = level.BottomCell[slot];
    if (!board.At(cell).IsFree() || stack.Empty()) return false;
    const bool recording = board.Recording;
    board.Recording = false;
    board.Place(cell, stack.Runs());
    // Cleared only after Place, which reads the runs straight from this slot.
    stack.ClearData();
    queue.clear();
    queue.push_back(cell);
    MergeRules<BotBoard>(board).Resolve(queue);
    level.CountMove += 1;
    board.OpenLocks();
    board.Recording = recording;
    return true;
}

}  // namespace hexolo
