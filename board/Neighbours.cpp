/*
 * Picks the six neighbour offsets by the parity of the column and collects the cells found there
 * through ForEachNeighbourCell.
 */
#include "board/Neighbours.h"

#include "board/CellLane.h"

namespace hexolo {

const NeighbourOffsets& NeighbourOffsetsFor(int32_t column) {
    // For row 2, column 1 these give (1,0), (1,1), (1,2), (2,0), (2,2) and (3,1).
    static constexpr NeighbourOffsets kOdd = {
        {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, 0}}};
    static constexpr NeighbourOffsets kEven = {{{-1, 0}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}};
    return column % 2 != 0 ? kOdd : kEven;
}

std::vector<CellLane*> GetNeighbourCells(const CellGrid& grid, int32_t row, int32_t column) {
    std::vector<CellLane*> result;
    ForEachNeighbourCell(grid, row, column, [&](CellLane* cell) { result.push_back(cell); });
    return result;
}

std::vector<CellLane*> GetNeighbourCells(const CellGrid& grid, const CellLane& cell) {
    return GetNeighbourCells(grid, cell.x, cell.y);
}

}  // namespace hexolo
