// The drop preview on crowded boards, against a reference measured in the same run:
//   EmptyPreview           a preview over a free cell with no neighbours to merge
//   Preview/<board>        one preview and its undo, as a hover over a new cell runs it
// The worst case is a full board whose every top shares the dropped colour: each group is as
// large as the neighbour rule allows and the search spends its whole call budget.
#include <benchmark/benchmark.h>

#include <string>

#include "board/CellLane.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/platform/WallClock.h"
#include "engine/store/MemoryStore.h"
#include "play/GameController.h"
#include "scene/GameScene.h"

using namespace hexolo;

namespace {

struct Level {
    MemoryStore store;
    ManualWallClock clock{DateTime{2026, 12, 22, 10, 0, 0}};
    Random rng{1};
    World world{{}, {&store, &clock, &rng}};
    GameScene scene = GameScene::Build(world);

    explicit Level(const std::string& record) {
        scene.Game->LevelRecordSource = [record](int32_t) { return record; };
        scene.Game->ShowLevel(10);
        for (int i = 0; i < 200; ++i) world.Frame(1.f / 60);
    }
    // One preview of `stack` dropped on the cell at (row, col), then its undo.
    int Preview(int row, int col, const std::vector<DataHexa>& stack) {
        GameController& g = *scene.Game;
        CellLane* cell = g.ListCellMap[row][col];
        g.Merge.LaneEat.clear();
        g.Merge.ColorEat.clear();
        cell->DataCell = stack;
        g.Merge.QueueCellCheckTest.push_back(cell);
        int v = g.CheckCellNearTest();
        g.Merge.UndoPreview();
        cell->DataCell.clear();
        return v;
    }
};

// Map 10 is a full 5 x 5 board; every cell but the centre gets a stack.
std::string FullBoard(bool sameTop) {
    std::string record = "10;500;8";
    for (int h = 0; h < 25; ++h) {
        if (h == 12) continue;
        int bottom = 1 + h % 5;
        int top = sameTop ? 0 : h % 6;
        record += ";" + std::to_string(h) + "," + std::to_string(bottom) + "2" +
                  std::to_string(top) + "1";
    }
    return record;
}

void EmptyPreview(benchmark::State& state) {
    Level level("10;500;8");
    for (auto _ : state) benchmark::DoNotOptimize(level.Preview(2, 2, {{0, 3}}));
}
BENCHMARK(EmptyPreview)->Unit(benchmark::kMicrosecond);

void PreviewMixedTops(benchmark::State& state) {
    Level level(FullBoard(false));
    for (auto _ : state) benchmark::DoNotOptimize(level.Preview(2, 2, {{0, 3}}));
}
BENCHMARK(PreviewMixedTops)->Unit(benchmark::kMicrosecond);

void PreviewAllTopsAlike(benchmark::State& state) {
    Level level(FullBoard(true));
    for (auto _ : state) benchmark::DoNotOptimize(level.Preview(2, 2, {{0, 3}}));
}
BENCHMARK(PreviewAllTopsAlike)->Unit(benchmark::kMicrosecond);

}  // namespace
