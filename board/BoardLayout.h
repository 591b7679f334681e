#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/Neighbours.h"
#include "engine/math/Vector.h"

namespace hexolo {

class CellLane;
struct CellRecord;

// How a board is laid out from a map and filled from a level string's cell records: the level
// controller and the authoring tools build their boards with the same code.
namespace BoardLayout {

// Column and row pitch of a board.
inline constexpr float SpaceX = 0.675f;
inline constexpr float SpaceY = 0.8f;

// The local position of the cell at (row, col) on a board of sizeX columns and sizeY rows: the
// board is centred on its holder and odd columns sit half a row higher.
Vec3 CellPosition(int32_t sizeX, int32_t sizeY, int32_t row, int32_t col, float spaceX = SpaceX,
                  float spaceY = SpaceY);

// Makes one cell, named "row_col", under the board's holder.
using CellFactory = std::function<CellLane*(std::string name)>;

// One cell per slot whose map value is 0 or more, rows top to bottom, columns left to right:
// placed, with its row (x), column (y) and FirstPos set. The grid is [row][col], null where the
// map has no cell.
CellGrid LayOut(int32_t sizeX, int32_t sizeY, const std::vector<int32_t>& slots, float spaceX,
                float spaceY, const CellFactory& make);

// One cell record of a level string applied to its cell: watch, lock (empty), ice with its
// frozen stack, wood, or an ordinary cell holding a stack.
void ApplyCellRecord(CellLane& cell, const CellRecord& record);

}  // namespace BoardLayout
}  // namespace hexolo
