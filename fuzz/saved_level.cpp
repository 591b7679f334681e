// A saved level from any bytes ("board\ntray"), loaded as the game resumes one. A save that loads
// must survive a drop preview of every tray stack on every free cell with its board exactly as it
// was, and write itself back as a save the next start can read.
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "board/CellLane.h"
#include "board/catalogue/LevelRecord.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/WallClock.h"
#include "engine/store/MemoryStore.h"
#include "fuzz/FuzzCheck.h"
#include "play/GameController.h"
#include "play/save/TraySave.h"
#include "scene/GameScene.h"

using namespace hexolo;
using hexolo::fuzz::Require;

namespace {

// A level with no first-visit notice, so the load runs at once.
constexpr int32_t kLevel = 20;

struct App {
    MemoryStore store;
    ManualWallClock clock{{2026, 12, 22, 10, 0, 0}};
    Random rng{1};
    World world{WorldConfig{}, WorldServices{&store, &clock, &rng}};
    GameScene scene;

    App() {
        Log::SetEcho(false);
        scene = GameScene::Build(world);
    }
};

using CellState = std::tuple<TypeLane, std::vector<DataHexa>, int32_t, int32_t, int32_t>;

std::vector<CellState> BoardState(const GameController& game) {
    std::vector<CellState> state;
    for (const CellLane* cell : game.BoardCells())
        state.emplace_back(cell->TypeLane, cell->DataCell, cell->CountIce, cell->CountWood,
                           cell->CountLock);
    return state;
}

// The drag's preview on the data: the stack goes onto the cell, the merge is looked ahead,
// every step is undone and the cell is emptied again.
void Preview(GameController& game, const CellLane& slot, CellLane& cell) {
    game.Merge.LaneEat.clear();
    game.Merge.ColorEat.clear();
    for (const DataHexa& run : slot.DataCell) cell.DataCell.push_back(run);
    game.Merge.QueueCellCheckTest.push_back(&cell);
    game.CheckCellNearTest();
    game.Merge.UndoPreview();
    cell.DataCell.clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static App app;
    const std::string_view input = fuzz::AsText(data, size);
    const size_t split = input.find('\n');
    const std::string board(input.substr(0, split));
    const std::string tray(split == std::string_view::npos ? "" : input.substr(split + 1));

    app.store.SetString("DataLevelSave", board);
    app.store.SetString("DataBottomSave", tray);
    app.store.SetInt("CountMove", 3);
    app.store.SetInt("ScoreTarget", 0);
    app.store.SetInt("CacheGame", 1);
    GameController& game = *app.scene.Game;
    game.ShowLevel(kLevel);
    app.world.Frame(1.f / 60.f);  // the previous board's objects go
    if (game.CurrentRecord != board || !game.IsPlaying) return 0;  // refused: the catalogue level

    const std::vector<CellState> before = BoardState(game);
    const std::string saved = game.BoardSaveString();
    for (const CellLane* slot : game.BottomCell) {
        if (slot->DataCell.empty()) continue;
        for (CellLane* cell : game.BoardCells()) {
            if (cell->TypeLane != TypeLane::DEFAULT || !cell->DataCell.empty()) continue;
            Preview(game, *slot, *cell);
            Require(BoardState(game) == before, "a preview leaves the board as it was");
        }
    }
    Require(game.BoardSaveString() == saved, "a preview leaves the save as it was");
    Require(ParseLevel(saved).has_value(), "the board saves as a record the loader reads");
    Require(TraySave::Parse(game.TraySaveString()).has_value(), "the tray saves readably");
    return 0;
}
