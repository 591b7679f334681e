// The save of an open level: the board in the level-string form the loader reads, the tray in
// its own short form, the score and the move count.
#include <string>

#include "engine/store/KeyValueStore.h"
#include "play/GameController.h"

namespace hexolo {

namespace {

void AppendRuns(std::string& out, const std::vector<DataHexa>& runs) {
    for (const DataHexa& run : runs) {
        out += std::to_string(run.ColorId);
        out += std::to_string(run.CountColor);
    }
}

}  // namespace

std::string GameController::BoardSaveString() const {
    std::string out = std::to_string(MapId) + ";" + std::to_string(TargetScore) + ";" +
                      std::to_string(MinCountColor);
    for (const auto& row : ListCellMap) {
        for (const CellLane* cell : row) {
            if (cell == nullptr) continue;
            const std::string h = ";" + std::to_string(cell->x * SizeX + cell->y) + ",";
            switch (cell->TypeLane) {
                case TypeLane::DEFAULT:
                    if (cell->DataCell.empty()) break;
                    out += h;
                    AppendRuns(out, cell->DataCell);
                    break;
                case TypeLane::WATCH:
                    out += h + "W";
                    break;
                case TypeLane::LOCK:
                    out += h + "L," + std::to_string(cell->CountLock);
                    break;
                case TypeLane::ICE:
                    out += h + "ICE," + std::to_string(cell->CountIce);
                    if (!cell->DataCell.empty()) {
                        out += ",";
                        AppendRuns(out, cell->DataCell);
                    }
                    break;
                case TypeLane::WOOD:
                    out += h + "WOOD," + std::to_string(cell->CountWood);
                    break;
            }
        }
    }
    return out;
}

std::string GameController::TraySaveString() const {
    std::string out;
    const size_t last = BottomCell.size() - 1;
    for (size_t i = 0; i < BottomCell.size(); ++i) {
        const CellLane* slot = BottomCell[i];
        if (slot == nullptr || slot->DataCell.empty()) continue;
        out += std::to_string(i) + ",";
        AppendRuns(out, slot->DataCell);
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
