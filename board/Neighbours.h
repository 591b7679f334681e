#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace hexolo {

class CellLane;

// The board: ListCellMap[row][column], null where the map has no cell.
using CellGrid = std::vector<std::vector<CellLane*>>;

// Row and column offsets of the six neighbours, in the order every search keeps. Odd columns sit
// half a row higher than even ones.
using NeighbourOffsets = std::array<std::pair<int32_t, int32_t>, 6>;
const NeighbourOffsets& NeighbourOffsetsFor(int32_t column);

// The existing neighbour cells of (row, column), in neighbour order.
std::vector<CellLane*> GetNeighbourCells(const CellGrid& grid, int32_t row, int32_t column);
std::vector<CellLane*> GetNeighbourCells(const CellGrid& grid, const CellLane& cell);

}  // namespace hexolo
