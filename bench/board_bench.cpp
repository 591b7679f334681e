// Loading boards of more and more tiles, against the first size as the reference measured in the
// same run: LoadBoard/<runs per stack> fills every cell of the full 5 x 5 map with stacks of that
// many nine-tile runs (16 is the most a stack text holds, 144 tiles a stack, 3,600 on the board).
// Taking a tile from the pool costs the same at every size, so the tiles loaded per second stay
// flat instead of falling with the board's size.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/platform/WallClock.h"
#include "engine/store/MemoryStore.h"
#include "play/GameController.h"
#include "scene/GameScene.h"

using namespace hexolo;

namespace {

std::string FullBoard(int runs) {
    std::string stack;
    for (int r = 0; r < runs; ++r) stack += std::to_string(r % 2 + 1) + "9";
    std::string record = "10;500;8";
    for (int h = 0; h < 25; ++h) record += ";" + std::to_string(h) + "," + stack;
    return record;
}

void LoadBoard(benchmark::State& state) {
    MemoryStore store;
    ManualWallClock clock{DateTime{2026, 12, 22, 10, 0, 0}};
    Random rng{1};
    World world{{}, {&store, &clock, &rng}};
    GameScene scene = GameScene::Build(world);
    const std::string record = FullBoard(static_cast<int>(state.range(0)));
    scene.Game->LevelRecordSource = [record](int32_t) { return record; };
    for (auto _ : state) {
        scene.Game->ShowLevel(10);
        world.Frame(1.f / 60);  // the previous board goes
    }
    state.SetItemsProcessed(state.iterations() * 25 * 9 * state.range(0));
}
BENCHMARK(LoadBoard)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace
