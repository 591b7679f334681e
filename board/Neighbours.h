#pragma once

#include <array>
#include <cstddef>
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

// Calls f(CellLane*) for each existing neighbour cell of (row, column), in neighbour order.
template <class F>
void ForEachNeighbourCell(const CellGrid& grid, int32_t row, int32_t column, F&& f) {
    for (const auto& [dr, dc] : NeighbourOffsetsFor(column)) {
        const int32_t r = row + dr;
        const int32_t c = column + dc;
        if (r < 0 || r >= static_cast<int32_t>(grid.size())) continue;
        const auto& line = grid[static_cast<size_t>(r)];
        if (c < 0 || c >= static_cast<int32_t>(line.size())) continue;
        if (CellLane* cell = line[static_cast<size_t>(c)]) f(cell);
    }
}

// The existing neighbour cells of (row, column), in neighbour order.
std::vector<CellLane*> GetNeighbourCells(const CellGrid& grid, int32_t row, int32_t column);
std::vector<CellLane*> GetNeighbourCells(const CellGrid& grid, const CellLane& cell);

}  // namespace hexolo
