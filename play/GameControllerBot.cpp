// The automatic player's placements on the live board.
#include <string>

#include "engine/platform/Log.h"
#include "play/GameController.h"

namespace hexolo {

// Refused changes nothing. Once the slot is accepted, a target that is not free still runs the
// loss test and then saves or ends the level, just as a placement does.
GameController::BotMove GameController::MoveBot(int32_t Id, int32_t row, int32_t column) {
    if (!IsPlaying || UseHammer || UseHand || IsDragLane) return BotMove::Refused;
    // The sign is tested first, since a negative Id cast to size_t would become a huge index.
    if (Id < 0 || static_cast<size_t>(Id) >= BottomCell.size()) return BotMove::Refused;
    CellLane* slot = BottomCell[static_cast<size_t>(Id)];
    if (slot == nullptr || slot->DataCell.empty()) return BotMove::Refused;

    Log::Info("select: " + std::to_string(Id) + " -- Move: " + std::to_string(row) + "_" +
              std::to_string(column));
    selectId = Id;
    CellLane* target = nullptr;
    // A row or column off the map leaves the target null and gives NotFree, not Refused. Rows are
    // measured one by one, so they may differ in length.
    if (row >= 0 && static_cast<size_t>(row) < ListCellMap.size() && column >= 0 &&
        static_cast<size_t>(column) < ListCellMap[static_cast<size_t>(row)].size())
        target = ListCellMap[static_cast<size_t>(row)][static_cast<size_t>(column)];
    cellLaneActive = target;
    BotMove result = BotMove::NotFree;
    if (target != nullptr && target->TypeLane == TypeLane::DEFAULT && target->DataCell.empty()) {
        PlaceStack(slot, target, false);
        result = BotMove::Placed;
    }
    if (CellLane* active = cellLaneActive.Get()) active->DeactiveLane();
    cellLaneActive.Reset();
    if (CheckLose()) {
        IsPlaying = false;
        ShowResult(false);
    } else {
        SaveGame();
    }
    return result;
}

}  // namespace hexolo
