// Frame cost with many tweened objects and routines, and the cost of a store write, each beside
// a reference measured in the same run:
//   EmptyFrame            a frame of a world with no objects
//   Frame/2000            2,000 active objects, each running a tween and a queued routine
//   SqliteInsertLoop      a plain prepared INSERT OR REPLACE in autocommit, same pragmas
//   StoreSetInt           KeyValueStore::SetInt through the file backend
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/store/SqliteStore.h"

using namespace hexolo;

namespace {

class Pulse : public Component {
  public:
    Routine Loop() {
        for (;;) {
            co_await WaitSeconds(0.5);
            ++beats;
        }
    }
    void Start() override { StartRoutine(Loop()); }
    int beats = 0;
};

// Tweens that ping-pong for ever so every frame does the same work.
void Populate(World& world, int count) {
    Object* root = world.CreateObject("root");
    for (int i = 0; i < count; ++i) {
        Object* o = world.CreateObject("o" + std::to_string(i), root);
        o->SetLocalPosition(
            {static_cast<float>(i % 50) * 0.1f, static_cast<float>(i / 50) * 0.1f, 0});
        o->AddComponent<Pulse>();
        world.Tweens()
            .MoveLocal(o, o->LocalPosition() + Vec3{0.5f, 0.25f, 0}, 0.7f)
            .SetEase(Ease::InOutSine)
            .SetLoopPingPong();
    }
    world.Frame(1.f / 60);  // Start everything
}

void EmptyFrame(benchmark::State& state) {
    World world;
    for (auto _ : state) world.Frame(1.f / 60);
}
BENCHMARK(EmptyFrame);

void Frame(benchmark::State& state) {
    World world;
    Populate(world, static_cast<int>(state.range(0)));
    for (auto _ : state) world.Frame(1.f / 60);
    state.counters["tweens"] = static_cast<double>(world.Tweens().Count());
    state.counters["routines"] = static_cast<double>(world.Routines().Count());
}
BENCHMARK(Frame)->Arg(2000)->Unit(benchmark::kMicrosecond);

std::filesystem::path BenchFile(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / "hexolo-bench";
    std::filesystem::create_directories(dir);
    auto file = dir / name;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
    return file;
}

void SqliteInsertLoop(benchmark::State& state) {
    auto file = BenchFile("plain.db");
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                 "CREATE TABLE kv(k TEXT PRIMARY KEY, v INTEGER);",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv VALUES(?1, ?2)", -1, &st, nullptr);
    int i = 0;
    for (auto _ : state) {
        sqlite3_bind_text(st, 1, "CurrencyCoin", -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 2, ++i);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}
BENCHMARK(SqliteInsertLoop)->Unit(benchmark::kMicrosecond);

void StoreSetInt(benchmark::State& state) {
    auto store = SqliteStore::Open(BenchFile("store.db"));
    if (!store) {
        state.SkipWithError("cannot open store");
        return;
    }
    int i = 0;
    for (auto _ : state) store->SetInt("CurrencyCoin", ++i);
}
BENCHMARK(StoreSetInt)->Unit(benchmark::kMicrosecond);

}  // namespace
