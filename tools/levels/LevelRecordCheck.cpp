/*
 * Reads a level record back and tests it from the outside in: the text, its map, the target and
 * colour count, then each cell. The first problem found ends the check and its description is
 * returned, so later tests can rely on earlier ones having passed.
 */
#include "tools/levels/LevelRecordCheck.h"

#include <set>

#include "board/catalogue/LevelRecord.h"
#include "board/catalogue/MapHexa.h"
#include "board/catalogue/MapRecord.h"
#include "tools/levels/LevelGenerator.h"

namespace hexolo::LevelRecordCheck {

namespace {

std::optional<std::string> CellProblem(const CellRecord& cell, const LevelRecord& level) {
    const std::string name = "cell " + std::to_string(cell.H);
    const bool counted = cell.Kind == CellRecordKind::ICE || cell.Kind == CellRecordKind::WOOD;
    if (counted && (cell.Count < 1 || cell.Count > MaxObstacleCount))
        return name + " has count " + std::to_string(cell.Count) + " (1 to 3)";
    if (cell.Kind == CellRecordKind::LOCK && cell.Count < 0) return name + " has a negative lock";
    if (cell.Stack.size() > MaxStackRuns) return name + " has more than 16 runs";
    for (const DataHexa& run : cell.Stack) {
        // Two limits apply: with 8 colours in the level, ids 0 to 7 pass, provided the palette has
        // a look for them.
        if (run.ColorId >= level.MinCountColor || run.ColorId >= LevelGenerator::MaxColours)
            return name + " has colour " + std::to_string(run.ColorId);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> Problem(std::string_view record) {
    std::string error;
    const auto level = ParseLevel(record, &error);
    if (!level) return error;
    const auto& maps = MapHexa::ListMap();
    // Has to come before the catalogue is indexed below; the sign is tested first because the cast
    // would turn a negative id into a huge one.
    if (level->MapId < 0 || static_cast<size_t>(level->MapId) >= maps.size())
        return "no map " + std::to_string(level->MapId);
    const auto map = ParseMap(maps[static_cast<size_t>(level->MapId)], &error);
    if (!map) return error;
    if (level->TargetScore < 1) return "the target is below 1";
    if (level->MinCountColor < 1 || level->MinCountColor > MaxColours)
        return std::to_string(level->MinCountColor) + " colours (1 to 10)";
    std::set<int32_t> named;
    for (const CellRecord& cell : level->Cells) {
        if (!map->HasCell(cell.H)) return "map has no cell " + std::to_string(cell.H);
        // insert reports false in `second` when the number was already in the set.
        if (!named.insert(cell.H).second) return "cell " + std::to_string(cell.H) + " twice";
        if (auto problem = CellProblem(cell, *level)) return problem;
    }
    return std::nullopt;
}

}  // namespace hexolo::LevelRecordCheck
