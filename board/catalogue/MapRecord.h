#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hexolo {

// One board shape: SizeX columns, SizeY rows, one value per slot in row-major order (row 0 at the
// top). A value of 0 or more is a cell, a negative value an empty slot.
struct MapRecord {
    int32_t SizeX = 0;
    int32_t SizeY = 0;
    std::vector<int32_t> Values;

    bool HasCell(int32_t row, int32_t col) const;
    // By cell index row * SizeX + col; false outside the grid.
    bool HasCell(int32_t h) const;
    int32_t CellCount() const;
    int32_t RowOf(int32_t h) const { return h / SizeX; }
    int32_t ColOf(int32_t h) const { return h % SizeX; }

    // Cell indexes of the existing neighbours of cell h, in the fixed search order. Odd columns
    // sit half a row higher than even ones.
    std::vector<int32_t> NeighbourIndexes(int32_t h) const;
};

// Reads "SizeX,SizeY;v,v,...". Malformed text gives nullopt and, when asked, the reason.
std::optional<MapRecord> ParseMap(std::string_view text, std::string* error = nullptr);

}  // namespace hexolo
