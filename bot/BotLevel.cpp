/*
 * Turns a level record of the catalogue into a board ready for play. LoadLevelRecord parses the
 * level, then the map it names, takes the shape shared by boards of that map, and sets up the
 * recorded cells one by one. A failure on the way returns nothing and gives the reason through the
 * optional error string.
 */
#include "bot/BotLevel.h"

#include <cstdio>
#include <map>
#include <mutex>

#include "board/catalogue/LevelRecord.h"
#include "board/catalogue/MapHexa.h"
#include "board/catalogue/MapRecord.h"

namespace hexolo {

namespace {

// Lets callers report and return in one statement; a null error simply drops the reason.
std::optional<BotLevel> Fail(std::string* error, std::string reason) {
    if (error != nullptr) *error = std::move(reason);
    return std::nullopt;
}

std::string Pitch(float value) {
    char text[32];
    // %g leaves out trailing zeros: 1.5 prints as 1.5, where std::to_string would give 1.500000.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// The shape of each catalogue map, worked out the first time a level asks for it and shared by
// every board of that map from then on (batch workers ask from several threads).
std::shared_ptr<const BotShape> CatalogueShape(int32_t mapId, const MapRecord& map) {
    static std::mutex mutex;
    static std::map<int32_t, std::shared_ptr<const BotShape>> shapes;
    // Held while the shape is built too, so two workers asking for the same new map cannot both
    // build it.
    std::lock_guard lock(mutex);
    std::shared_ptr<const BotShape>& shape = shapes[mapId];
    if (shape == nullptr)
        shape = BotShape::Make(map.SizeX, map.SizeY,
                               [&](int32_t r, int32_t c) { return map.HasCell(r, c); });
    return shape;
}

}  // namespace

std::string BotLevel::Summary() const {
    return "Level " + std::to_string(CurrentLevel) + " -- " + std::to_string(SizeX()) + " -- " +
           std::to_string(SizeY()) + " -- " + Pitch(SpaceX) + " -- " + Pitch(SpaceY);
}

std::optional<BotLevel> LoadLevelRecord(std::string_view record, std::string* error) {
    std::string reason;
    const auto level = ParseLevel(record, &reason);
    if (!level) return Fail(error, "level record: " + reason);
    const auto& maps = MapHexa::ListMap();
    // The negative test comes first, since the cast would turn -1 into a huge index.
    if (level->MapId < 0 || static_cast<size_t>(level->MapId) >= maps.size())
        return Fail(error, "no map " + std::to_string(level->MapId));
    const auto map = ParseMap(maps[static_cast<size_t>(level->MapId)], &reason);
    if (!map) return Fail(error, "map record: " + reason);

    BotLevel out(CatalogueShape(level->MapId, *map));
    out.MapId = level->MapId;
    out.MinCountColor = level->MinCountColor;
    BotBoard& board = out.Board;
    board.TargetScore = level->TargetScore;
    for (const CellRecord& cell : level->Cells) {
        const int32_t index = board.Shape().IndexAt(map->RowOf(cell.H), map->ColOf(cell.H));
        // The index is used only after both tests: the map must have the cell and the shape must
        // know it.
        if (!map->HasCell(cell.H) || index < 0)
            return Fail(error, "cell record names no cell: " + std::to_string(cell.H));
        DataCellBot& data = board.EditCell(static_cast<CellIndex>(index));
        switch (cell.Kind) {
            case CellRecordKind::WATCH:
                data.SetWatch();
                break;
            case CellRecordKind::LOCK:
                data.SetLock(cell.Count);
                // OpenLocks walks only this list, so a lock left out of it would never open.
                board.ListCellLock.push_back(static_cast<CellIndex>(index));
                break;
            case CellRecordKind::ICE:
                // EditCell bypasses the level totals, so closed covers are counted here by hand.
                // Crack later takes one off as each opens, and at 0 the clears stop looking for
                // such neighbours.
                board.CountIce += 1;
                data.SetIce(cell.Count);
                // An ice cell holds a stack as well as its counter; a wood cell gets only the
                // counter.
                data.SetData(cell.Stack);
                break;
            case CellRecordKind::WOOD:
                board.CountWood += 1;
                data.SetWood(cell.Count);
                break;
            case CellRecordKind::STACK:
                data.SetDefaultLane();
                data.SetData(cell.Stack);
                break;
        }
    }
    return out;
}

}  // namespace hexolo
