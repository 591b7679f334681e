/*
 * Writes a board out as level string text. BoardLevelString puts the header first, then walks the
 * grid and appends one record per cell according to its TypeLane, using FormatStackText wherever a
 * cell carries a stack. Nothing on the board is changed.
 */
#include "board/BoardText.h"

#include "board/CellLane.h"

namespace hexolo {

std::string FormatStackText(const std::vector<DataHexa>& runs) {
    std::string out;
    for (const DataHexa& run : runs) {
        out += std::to_string(run.ColorId);
        out += std::to_string(run.CountColor);
    }
    return out;
}

std::string BoardLevelString(int32_t mapId, int32_t targetScore, int32_t minCountColor,
                             int32_t sizeX, const CellGrid& grid) {
    std::string out = std::to_string(mapId) + ";" + std::to_string(targetScore) + ";" +
                      std::to_string(minCountColor);
    for (const auto& row : grid) {
        for (const CellLane* cell : row) {
            if (cell == nullptr) continue;
            // The slot number counts along the rows, so sizeX must be the width the board was laid
            // out with: row 2, column 1 on a board 5 wide gives ";11,".
            const std::string h = ";" + std::to_string(cell->x * sizeX + cell->y) + ",";
            switch (cell->TypeLane) {
                case TypeLane::DEFAULT:
                    if (!cell->DataCell.empty()) out += h + FormatStackText(cell->DataCell);
                    break;
                case TypeLane::WATCH:
                    out += h + "W";
                    break;
                case TypeLane::LOCK:
                    out += h + "L," + std::to_string(cell->CountLock);
                    break;
                case TypeLane::ICE:
                    out += h + "ICE," + std::to_string(cell->CountIce);
                    // Ice with no frozen stack ends after its count, with no trailing comma.
                    if (!cell->DataCell.empty()) out += "," + FormatStackText(cell->DataCell);
                    break;
                case TypeLane::WOOD:
                    out += h + "WOOD," + std::to_string(cell->CountWood);
                    break;
            }
        }
    }
    return out;
}

}  // namespace hexolo
