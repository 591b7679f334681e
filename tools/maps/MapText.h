#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hexolo {

// Map strings as the map editor writes them, and the checks they pass first.
namespace MapText {

using Grid = std::vector<std::vector<int32_t>>;

// "SizeX,SizeY;" and the values, separated by ",".
std::string Format(int32_t sizeX, int32_t sizeY, const std::vector<int32_t>& values);
// The same with the values of a grid, row by row.
std::string FromGrid(int32_t sizeX, int32_t sizeY, const Grid& grid);

// What keeps a grid from being a map of sizeX columns and sizeY rows: the number of rows, or a
// row of another length. Nullopt when it has the shape.
std::optional<std::string> ShapeProblem(int32_t sizeX, int32_t sizeY, const Grid& grid);
// What keeps a map text from being a board: it must read back with the game's map parser and
// hold at least one cell. Nullopt when nothing does.
std::optional<std::string> Problem(std::string_view text);

}  // namespace MapText
}  // namespace hexolo
