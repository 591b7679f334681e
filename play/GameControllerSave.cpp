// The save of an open level: the board in the level-string form the loader reads, the tray in
// its own short form, the score and the move count.
#include <stdexcept>
#include <string>

#include "board/BoardText.h"
#include "engine/store/KeyValueStore.h"
#include "play/GameController.h"
#include "play/save/SaveCheck.h"
#include "play/save/TraySave.h"

namespace hexolo {

static_assert(std::tuple_size_v<decltype(GameController::BottomCell)> == TraySave::SlotCount);

std::string GameController::BoardSaveString() const {
    return BoardLevelString(MapId, TargetScore, MinCountColor, SizeX, ListCellMap);
}

std::string GameController::TraySaveString() const {
    TraySave::Slots slots;
    for (size_t i = 0; i < BottomCell.size(); ++i)
        if (BottomCell[i] != nullptr) slots[i] = BottomCell[i]->DataCell;
    return TraySave::Format(slots);
}

void GameController::FillTrayFromSave(const std::string& text) {
    std::string error;
    const auto slots = TraySave::Parse(text, &error);
    // A tray that cannot be read fails the load, which then starts the level afresh.
    if (!slots) throw std::runtime_error("saved tray: " + error);
    for (size_t i = 0; i < BottomCell.size(); ++i) {
        CellLane* slot = BottomCell[i];
        if (slot == nullptr || (*slots)[i].empty()) continue;
        slot->SetDefaultLane({});
        slot->DataCell = (*slots)[i];
        slot->Show();
    }
}

void GameController::SaveGame() {
    // Before the first placement the board is the catalogue's, unless a booster has changed it.
    if (CountMove == 0 && !changedBeforeMove_) return;
    const std::string board = BoardSaveString();
    const std::string tray = TraySaveString();
    KeyValueStore& store = Store();
    // One unit: a kill between the keys would pair this board with the last move's tray.
    store.WriteBatch([&] {
        SetCache(true);
        store.SetString("DataLevelSave", board);
        store.SetString("DataBottomSave", tray);
        store.SetInt("ScoreTarget", CurrentScore);
        store.SetInt("CountMove", CountMove);
        SaveCheck::Write(store, board, tray);
        if (CountMove == 0) store.SetInt(CacheBoosterKey, 1);
    });
}

void GameController::SaveBoosterUse(const std::function<void()>& spend) {
    if (CountMove == 0) changedBeforeMove_ = true;
    KeyValueStore& store = Store();
    store.WriteBatch([&] {
        SaveGame();
        spend();
    });
}

}  // namespace hexolo
