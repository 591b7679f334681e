#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hexolo {

// The check a level record passes before the generator writes it: it must load and play in the
// game. It reads back with the game's own level and map parsers; names a map of the catalogue, a
// target of at least 1 and 1 to 10 colours; every cell record names an existing cell, and no cell
// twice; ice and wood counts are 1 to 3, lock scores 0 or more; stacks hold at most 16 runs whose
// colours are below the level's colour count and have a tile look.
namespace LevelRecordCheck {

inline constexpr int32_t MaxColours = 10;
inline constexpr int32_t MaxObstacleCount = 3;
inline constexpr size_t MaxStackRuns = 16;

// What is wrong with the record, or nullopt when nothing is.
std::optional<std::string> Problem(std::string_view record);

}  // namespace LevelRecordCheck
}  // namespace hexolo
