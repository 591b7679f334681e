#include "tools/levels/CellEdits.h"

#include <algorithm>

#include "board/CellLane.h"
#include "play/GameController.h"

namespace hexolo::CellEdits {

void MakeOrdinary(GameController& game, CellLane& cell, bool keepStack) {
    cell.SetIceFromCreateLevel(0);  // takes the ice covers off the tiles
    if (!keepStack) game.ClearCell(cell);
    cell.SetWood(0);          // takes the wood cover away
    cell.SetDefaultLane("");  // state DEFAULT, lock 0, icons hidden, normal plate
}

void Clear(GameController& game, CellLane& cell) {
    MakeOrdinary(game, cell, false);
}

bool StepWood(GameController& game, CellLane& cell, int32_t step) {
    const bool wood = cell.TypeLane == TypeLane::WOOD;
    const int32_t count = std::clamp((wood ? cell.CountWood : 0) + step, 0, MaxCount);
    if (count == 0) {
        if (wood) MakeOrdinary(game, cell, false);
        return true;
    }
    // A wood cell is written without a stack: the stack would be lost.
    if (!cell.DataCell.empty()) return false;
    if (!wood) MakeOrdinary(game, cell, false);
    cell.SetWood(count);
    return true;
}

void StepIce(GameController& game, CellLane& cell, int32_t step) {
    const bool ice = cell.TypeLane == TypeLane::ICE;
    const int32_t count = std::clamp((ice ? cell.CountIce : 0) + step, 0, MaxCount);
    if (count == 0) {
        if (ice) MakeOrdinary(game, cell, true);
        return;
    }
    if (!ice) MakeOrdinary(game, cell, true);
    cell.SetIceFromCreateLevel(count);
}

}  // namespace hexolo::CellEdits
