/*
 * Places a cell for each used slot of a map and fills cells from level string records. LayOut gets
 * each spot from CellPosition, has the caller's factory make the cell and files it in a
 * row-by-column grid. ApplyCellRecord turns one record into the matching setter call on a cell.
 */
#include "board/BoardLayout.h"

#include "board/CellLane.h"
#include "board/catalogue/LevelRecord.h"
#include "engine/core/Object.h"

namespace hexolo::BoardLayout {

Vec3 CellPosition(int32_t sizeX, int32_t sizeY, int32_t row, int32_t col, float spaceX,
                  float spaceY) {
    // Both axes are centred on zero. With 3 columns at 0.675, columns 0, 1 and 2 sit at -0.675, 0
    // and 0.675; with 3 rows at 0.8, row 0 sits at 0.8 in column 0 and at 1.2 in column 1.
    return {spaceX * static_cast<float>(1 - sizeX) * 0.5f + spaceX * static_cast<float>(col),
            spaceY * (static_cast<float>(col % 2) * 0.5f + static_cast<float>(sizeY - 1) * 0.5f -
                      static_cast<float>(row)),
            0};
}

CellGrid LayOut(int32_t sizeX, int32_t sizeY, const std::vector<int32_t>& slots, float spaceX,
                float spaceY, const CellFactory& make) {
    CellGrid grid(static_cast<size_t>(sizeY),
                  std::vector<CellLane*>(static_cast<size_t>(sizeX), nullptr));
    for (int32_t row = 0; row < sizeY; ++row) {
        for (int32_t col = 0; col < sizeX; ++col) {
            // slots is read row by row, so it needs sizeX * sizeY entries.
            if (slots[static_cast<size_t>(row * sizeX + col)] < 0) continue;
            const Vec3 position = CellPosition(sizeX, sizeY, row, col, spaceX, spaceY);
            CellLane* cell = make(std::to_string(row) + "_" + std::to_string(col));
            cell->Owner().SetLocalPosition(position);
            // x is the row and y the column, which BoardLevelString relies on for its slot
            // numbers.
            cell->x = row;
            cell->y = col;
            cell->FirstPos = position;
            grid[static_cast<size_t>(row)][static_cast<size_t>(col)] = cell;
        }
    }
    return grid;
}

void ApplyCellRecord(CellLane& cell, const CellRecord& record) {
    switch (record.Kind) {
        case CellRecordKind::WATCH:
            cell.SetWatch();
            break;
        case CellRecordKind::LOCK:
            cell.SetLock(record.Count, "");
            break;
        case CellRecordKind::ICE:
            cell.SetIce(record.Count, record.StackText);
            break;
        case CellRecordKind::WOOD:
            cell.SetWood(record.Count);
            break;
        case CellRecordKind::STACK:
            cell.SetDefaultLane(record.StackText);
            break;
    }
}

}  // namespace hexolo::BoardLayout
