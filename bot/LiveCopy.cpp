/*
 * Builds a BotLevel from the running game. The slots that hold a live cell give the shape, and the
 * shape's numbering then drives the copy of each cell's state and runs; the tray follows. A stack
 * that is too tall ends the copy, and the half-filled level is dropped with it.
 */
#include "bot/LiveCopy.h"

#include "board/CellLane.h"
#include "play/GameController.h"
#include "services/ads/PluginController.h"

namespace hexolo {

namespace {

std::optional<BotLevel> Fail(std::string* error, std::string reason) {
    if (error != nullptr) *error = std::move(reason);
    return std::nullopt;
}

// nullptr means either a position outside the live lists or a slot without a cell, so rows shorter
// than SizeX simply count as gaps.
const CellLane* LiveCell(const GameController& game, int32_t row, int32_t column) {
    if (row < 0 || static_cast<size_t>(row) >= game.ListCellMap.size()) return nullptr;
    const auto& line = game.ListCellMap[static_cast<size_t>(row)];
    if (column < 0 || static_cast<size_t>(column) >= line.size()) return nullptr;
    return line[static_cast<size_t>(column)];
}

}  // namespace

std::optional<BotLevel> LoadMapFromGame(const GameController& game, std::string* error) {
    if (game.ListCellMap.empty()) return Fail(error, "no level is laid out");
    BotLevel level(BotShape::Make(game.SizeX, game.SizeY, [&](int32_t r, int32_t c) {
        return LiveCell(game, r, c) != nullptr;
    }));
    level.CurrentLevel = game.CurrentLevel;
    level.MapId = game.MapId;
    level.MinCountColor = game.MinCountColor;
    level.CountMove = game.CountMove;
    level.CountLoseStreak = game.CountLoseStreak;
    BotBoard& board = level.Board;
    board.CurrentScore = game.CurrentScore;
    board.TargetScore = game.TargetScore;
    board.CountIce = game.CountIce;
    board.CountWood = game.CountWood;
    board.AlgorithmType =
        PluginController::Instance != nullptr ? PluginController::Instance->algorithm_type : 0;
    for (size_t i = 0; i < board.CellCount(); ++i) {
        const auto c = static_cast<CellIndex>(i);
        // Needs no null check: the shape numbers only the slots for which LiveCell returned a
        // cell.
        const CellLane& live = *LiveCell(game, board.Shape().Row(c), board.Shape().Column(c));
        DataCellBot& data = board.EditCell(c);
        data.TypeLane = live.TypeLane;
        data.CountIce = live.CountIce;
        data.CountWood = live.CountWood;
        data.CountLock = live.CountLock;
        if (!data.SetData(live.DataCell))
            return Fail(error, "the stack at " + std::to_string(live.x) + "_" +
                                   std::to_string(live.y) + " is too tall to copy");
        // Cells are visited in index order, so the lock list comes out in board order.
        if (live.TypeLane == TypeLane::LOCK) board.ListCellLock.push_back(c);
    }
    for (size_t s = 0; s < level.BottomCell.size(); ++s) {
        const CellLane* slot = game.BottomCell[s];
        // A missing tray slot stays empty, which the search treats as already used.
        if (slot != nullptr && !level.BottomCell[s].SetData(slot->DataCell))
            return Fail(error, "tray slot " + std::to_string(s) + " is too tall to copy");
    }
    return level;
}

}  // namespace hexolo
