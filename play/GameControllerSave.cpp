// The save of an open level: the board in the level-string form the loader reads, the tray in
// its own short form, the score and the move count.
#include <string>

#include "board/BoardText.h"
#include "engine/store/KeyValueStore.h"
#include "play/GameController.h"

namespace hexolo {

std::string GameController::BoardSaveString() const {
    return BoardLevelString(MapId, TargetScore, MinCountColor, SizeX, ListCellMap);
}

std::string GameController::TraySaveString() const {
    std::string out;
    const size_t last = BottomCell.size() - 1;
    for (size_t i = 0; i < BottomCell.size(); ++i) {
        const CellLane* slot = BottomCell[i];
        if (slot == nullptr || slot->DataCell.empty()) continue;
        out += std::to_string(i) + "," + FormatStackText(slot->DataCell);
        if (i < last) out += ";";
    }
    return out;
}

void GameController::SaveGame() {
    if (CountMove == 0) return;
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
    });
}

}  // namespace hexolo
