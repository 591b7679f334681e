#include "board/catalogue/LevelRecord.h"

#include "board/catalogue/RecordFields.h"
#include "board/catalogue/StackText.h"

namespace hexolo {

namespace {

constexpr auto FailCell = ParseFailure<CellRecord>;

std::optional<CellRecord> ParseCell(std::string_view text, std::string* error) {
    const auto fields = SplitFields(text, ',');
    const std::string quoted = "cell record \"" + std::string(text) + "\"";
    if (fields.size() < 2) return FailCell(error, quoted + " has no kind");
    const auto h = ParseDecimal(fields[0]);
    if (!h) return FailCell(error, quoted + " has a bad cell index");

    CellRecord cell;
    cell.H = *h;
    const std::string_view kind = fields[1];
    size_t minFields = 3;
    size_t maxFields = 3;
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
        cell.Kind = CellRecordKind::STACK;
        cell.StackText = std::string(kind);
        minFields = maxFields = 2;
    }
    if (fields.size() < minFields || fields.size() > maxFields) {
        return FailCell(error, quoted + " has the wrong number of fields");
    }
    if (fields.size() >= 3) {
        const auto count = ParseDecimal(fields[2]);
        if (!count) return FailCell(error, quoted + " has a bad count");
        cell.Count = *count;
    }
    if (fields.size() == 4) cell.StackText = std::string(fields[3]);
    const auto stack = ParseStackText(cell.StackText);
    if (!stack) return FailCell(error, quoted + " has a bad stack text");
    cell.Stack = *stack;
    return cell;
}

}  // namespace

std::optional<LevelRecord> ParseLevel(std::string_view text, std::string* error) {
    constexpr auto Fail = ParseFailure<LevelRecord>;
    const auto fields = SplitFields(text, ';');
    if (fields.size() < 3) return Fail(error, "level record needs map, target and colours");
    const auto mapId = ParseDecimal(fields[0]);
    const auto target = ParseDecimal(fields[1]);
    const auto colours = ParseDecimal(fields[2]);
    if (!mapId || !target || !colours) return Fail(error, "bad level header");

    LevelRecord level;
    level.MapId = *mapId;
    level.TargetScore = *target;
    level.MinCountColor = *colours;
    for (size_t i = 3; i < fields.size(); ++i) {
        if (fields[i].empty()) continue;
        auto cell = ParseCell(fields[i], error);
        if (!cell) return std::nullopt;
        level.Cells.push_back(std::move(*cell));
    }
    return level;
}

}  // namespace hexolo
