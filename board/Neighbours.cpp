#include "board/Neighbours.h"

#include "board/CellLane.h"

namespace hexolo {

const NeighbourOffsets& NeighbourOffsetsFor(int32_t column) {
    static constexpr NeighbourOffsets kOdd = {
        {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, 0}}};
    static constexpr NeighbourOffsets kEven = {{{-1, 0}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}};
    return column % 2 != 0 ? kOdd : kEven;
}

std::vector<CellLane*> GetNeighbourCells(const CellGrid& grid, int32_t row, int32_t column) {
    std::vector<CellLane*> result;
    for (const auto& [dr, dc] : NeighbourOffsetsFor(column)) {
        const int32_t r = row + dr;
        const int32_t c = column + dc;
        if (r < 0 || r >= static_cast<int32_t>(grid.size())) continue;
        const auto& line = grid[static_cast<size_t>(r)];
        if (c < 0 || c >= static_cast<int32_t>(line.size())) continue;
        if (CellLane* cell = line[static_cast<size_t>(c)]) result.push_back(cell);
    }
    return result;
}

std::vector<CellLane*> GetNeighbourCells(const CellGrid& grid, const CellLane& cell) {
    return GetNeighbourCells(grid, cell.x, cell.y);
}

}  // namespace hexolo
