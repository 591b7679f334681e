/*
 * Parses one level string into a LevelRecord. ParseLevel splits it on semicolons, checks the three
 * header numbers and passes each non-empty remaining field to ParseCell, which splits on commas
 * and settles the kind, count and stack. The first failure ends the parse, so a caller gets either
 * a complete level or nothing.
 */
#include "board/catalogue/LevelRecord.h"

#include <unordered_set>

#include "board/catalogue/RecordFields.h"
#include "board/catalogue/RecordLimits.h"
#include "board/catalogue/StackText.h"

namespace hexolo {

namespace {

constexpr auto FailCell = ParseFailure<CellRecord>;
using L = RecordLimits;

// The third field's range by kind: the lock score, or the ice or wood count.
bool CountInRange(CellRecordKind kind, int32_t count) {
    // A lock score may be 0, while ice and wood share a lower bound of their own. Watch and stack
    // records have no third field and do not reach this check.
    if (kind == CellRecordKind::LOCK) return count >= 0 && count <= L::MaxLockScore;
    return count >= L::MinObstacleCount && count <= L::MaxObstacleCount;
}

std::optional<CellRecord> ParseCell(std::string_view text, std::string* error) {
    const auto fields = SplitFields(text, ',');
    const std::string quoted = "cell record \"" + std::string(text) + "\"";
    if (fields.size() < 2) return FailCell(error, quoted + " has no kind");
    // The upper bound is the last index of a square map with the largest allowed side.
    const auto h = ParseDecimalIn(fields[0], 0, L::MaxMapSide * L::MaxMapSide - 1);
    if (!h) return FailCell(error, quoted + " has a bad cell index");

    CellRecord cell;
    cell.H = *h;
    const std::string_view kind = fields[1];
    size_t minFields = 3;
    size_t maxFields = 3;
    // Each branch sets how many fields its kind may have, three unless changed. ICE takes three or
    // four, so "7,ICE,3" and the same record with a stack after it both pass the field count.
    if (kind == "W") {
        cell.Kind = CellRecordKind::WATCH;
        minFields = maxFields = 2;
    } else if (kind == "L") {
        cell.Kind = CellRecordKind::LOCK;
    } else if (kind == "ICE") {
        cell.Kind = CellRecordKind::ICE;
        maxFields = 4;
    } else if (kind == "WOOD") {
        cell.Kind = CellRecordKind::WOOD;
    } else {
        // Any other word is taken as stack text, so a misspelt kind is left to the stack parser to
        // judge.
        cell.Kind = CellRecordKind::STACK;
        cell.StackText = std::string(kind);
        minFields = maxFields = 2;
    }
    if (fields.size() < minFields || fields.size() > maxFields) {
        return FailCell(error, quoted + " has the wrong number of fields");
    }
    if (fields.size() >= 3) {
        const auto count = ParseDecimal(fields[2]);
        if (!count || !CountInRange(cell.Kind, *count))
            return FailCell(error, quoted + " has a bad count");
        cell.Count = *count;
    }
    // Only ICE allows a fourth field, so this is the frozen stack.
    if (fields.size() == 4) cell.StackText = std::string(fields[3]);
    // This runs for every kind; watch, lock, wood and ice without a stack pass an empty text.
    const auto stack = ParseStackText(cell.StackText);
    if (!stack) return FailCell(error, quoted + " has a bad stack text");
    cell.Stack = *stack;
    return cell;
}

}  // namespace

std::optional<LevelRecord> ParseLevel(std::string_view text, std::string* error) {
    constexpr auto Fail = ParseFailure<LevelRecord>;
    if (text.size() > L::MaxLevelText) return Fail(error, "level record is too long");
    const auto fields = SplitFields(text, ';');
    // A header with no cell fields after it is accepted and gives a level without cell records.
    if (fields.size() < 3) return Fail(error, "level record needs map, target and colours");
    const auto mapId = ParseDecimalIn(fields[0], 0, INT32_MAX);
    const auto target = ParseDecimalIn(fields[1], L::MinTargetScore, L::MaxTargetScore);
    const auto colours = ParseDecimalIn(fields[2], L::MinColours, L::MaxColours);
    if (!mapId || !target || !colours) return Fail(error, "bad level header");

    LevelRecord level;
    level.MapId = *mapId;
    level.TargetScore = *target;
    level.MinCountColor = *colours;
    std::unordered_set<int32_t> named;
    for (size_t i = 3; i < fields.size(); ++i) {
        // A trailing semicolon or a doubled one yields an empty field, which is not an error.
        if (fields[i].empty()) continue;
        auto cell = ParseCell(fields[i], error);
        // ParseCell has already stored the reason, so it is not overwritten here.
        if (!cell) return std::nullopt;
        // Two records for one cell would leave it in a state neither of them describes.
        if (!named.insert(cell->H).second)
            return Fail(error, "cell " + std::to_string(cell->H) + " has two records");
        level.Cells.push_back(std::move(*cell));
    }
    return level;
}

}  // namespace hexolo
