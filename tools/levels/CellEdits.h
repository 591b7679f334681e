#pragma once

#include <cstdint>

namespace hexolo {

class CellLane;
class GameController;

// What a click of the level generator does to a board cell. Every edit leaves a cell the game
// can load and open: counts stay within 1-3, a count that reaches 0 makes the cell ordinary, and
// wood (which covers an empty cell) never goes over a stack.
namespace CellEdits {

inline constexpr int32_t MaxCount = 3;

// An ordinary cell with no watch, lock, ice or wood and every counter 0; its stack is kept or
// its tiles are parked with the level controller.
void MakeOrdinary(GameController& game, CellLane& cell, bool keepStack);

// Clear mode: an ordinary empty cell.
void Clear(GameController& game, CellLane& cell);

// CountWood + step within 0-3. A count of 0 makes a wood cell ordinary; any other cell that gets
// wood loses its watch, lock or ice first. False, and nothing changes, when wood would go over a
// stack.
bool StepWood(GameController& game, CellLane& cell, int32_t step);

// CountIce + step within 0-3. A count of 0 makes an ice cell ordinary and keeps its stack; any
// other cell that gets ice loses its watch, lock or wood first and keeps its stack frozen.
void StepIce(GameController& game, CellLane& cell, int32_t step);

}  // namespace CellEdits
}  // namespace hexolo
