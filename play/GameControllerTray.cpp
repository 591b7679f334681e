// The tray of next stacks: when it refills, how its stacks are dealt and shown, and the loss
// rule checked after every placement.
#include <algorithm>

#include "engine/core/World.h"
#include "meta/settings/SoundController.h"
#include "play/GameController.h"
#include "play/tray/TrayGenerator.h"

namespace hexolo {

bool GameController::CheckCreateDataBottomCell() const {
    return std::all_of(BottomCell.begin(), BottomCell.end(), [](const CellLane* slot) {
        return slot == nullptr || slot->DataCell.empty();
    });
}

void GameController::CreateNextDataBottomCell() {
    const TrayGenerator::Tables tables =
        TrayGenerator::MakeTables(ListCellMap, CountMove, CountLoseStreak, MinCountColor,
                                  static_cast<int32_t>(ListCellMaterial.size()));
    for (CellLane* slot : BottomCell)
        if (slot != nullptr) slot->DataCell = TrayGenerator::DrawStack(tables, world_.Rng());
}

void GameController::ShowBottomCell() {
    for (size_t i = 0; i < BottomCell.size(); ++i) {
        CellLane* slot = BottomCell[i];
        if (slot == nullptr || slot->DataCell.empty()) continue;
        slot->ShowSpawn();
        // A slide still running from an earlier deal would fight this one.
        world_.Tweens().Cancel(&slot->Owner());
        world_.Tweens().Cancel(slot->MoveObject);
        slot->MoveObject->SetLocalPosition({TraySlideDistance, 0, 0});
        world_.Tweens()
            .MoveLocal(slot->MoveObject, {0, 0, 0}, TraySlideTime)
            .SetDelay(static_cast<float>(i) * TraySlideTime)
            .OnComplete([this] { ShowCellDone(); });
        slot->HexaObject->SetLocalPosition({0, 0, 0});
    }
}

void GameController::ShowCellDone() {
    if (SoundController::Instance != nullptr) SoundController::Instance->PlaySoundObjectSpawn();
}

bool GameController::CheckLose() const {
    for (const CellLane* cell : BoardCells())
        if (cell->TypeLane == TypeLane::DEFAULT && cell->DataCell.empty()) return false;
    return true;
}

}  // namespace hexolo
