/*
 * Turns map values into one line of text, and tells in words why a grid or a text cannot serve as
 * a map.
 */
#include "tools/maps/MapText.h"

#include "board/catalogue/MapRecord.h"

namespace hexolo::MapText {

// The count of values is not compared with the sizes. Format(2, 1, {1, -1}) gives "2,1;1,-1".
std::string Format(int32_t sizeX, int32_t sizeY, const std::vector<int32_t>& values) {
    std::string text = std::to_string(sizeX) + "," + std::to_string(sizeY) + ";";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += ",";
        text += std::to_string(values[i]);
    }
    return text;
}

std::string FromGrid(int32_t sizeX, int32_t sizeY, const Grid& grid) {
    std::vector<int32_t> values;
    // Row ends are lost here: rows of 3 and 1 values give the same text as two rows of 2, so only
    // ShapeProblem can tell them apart.
    for (const auto& row : grid) values.insert(values.end(), row.begin(), row.end());
    return Format(sizeX, sizeY, values);
}

std::optional<std::string> ShapeProblem(int32_t sizeX, int32_t sizeY, const Grid& grid) {
    const std::string size = std::to_string(sizeX) + " x " + std::to_string(sizeY);
    // The signed 64-bit comparison makes a negative size a mismatch.
    if (static_cast<int64_t>(grid.size()) != sizeY)
        return "the grid has " + std::to_string(grid.size()) + " rows, the size is " + size;
    for (size_t row = 0; row < grid.size(); ++row) {
        if (static_cast<int64_t>(grid[row].size()) != sizeX)
            return "row " + std::to_string(row) + " has " + std::to_string(grid[row].size()) +
                   " values, the size is " + size;
    }
    return std::nullopt;
}

std::optional<std::string> Problem(std::string_view text) {
    std::string error;
    const auto map = ParseMap(text, &error);
    if (!map) return error;
    if (map->CellCount() == 0) return "the map has no cell";
    return std::nullopt;
}

}  // namespace hexolo::MapText
