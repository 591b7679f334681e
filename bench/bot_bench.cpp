// The bot's plan search (every order of the tray, every free cell at each depth, each placement a
// whole resolution), against the plain reference on copied boards measured in the same run:
//   EmptyBoard32/<search>    an empty 32-cell board (map 60) and a tray whose stacks can merge
//   Levels300to499/<search>  the starting board and first tray of each level 300-499, one search
//                            each per round; counters give the median and the worst level
//   .../threads:N            the same search spread over N threads (ParallelPlanSearch)
// Counters: placements per second (per core for the one-thread searches), the milliseconds of one
// whole search (the median and worst level for the catalogue run), and heap allocations per
// search once the search's buffers have grown (the first round is left out).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "board/catalogue/LevelHexa.h"
#include "board/catalogue/StackText.h"
#include "bot/BotLevel.h"
#include "bot/ParallelPlanSearch.h"
#include "bot/PlanSearch.h"
#include "bot/batch/BotGame.h"
#include "bot/reference/ReferencePlanner.h"

using namespace hexolo;

// Every heap allocation of the program is counted, so that a benchmark can tell how many a
// search makes.
namespace {
std::atomic<uint64_t> gAllocations{0};
}  // namespace

// GCC sees free() meeting memory from this very operator new as a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using Clock = std::chrono::steady_clock;

BotTray Tray(const char* a, const char* b, const char* c) {
    BotTray tray{};
    const char* texts[3] = {a, b, c};
    for (size_t i = 0; i < 3; ++i) tray[i].SetData(*ParseStackText(texts[i]));
    return tray;
}

struct Start {
    BotLevel Level;
    int32_t Index = 0;
};

// The board and the first deal of every level 300-499, as a batch game starts them.
std::vector<Start> StartingBoards() {
    std::vector<Start> starts;
    for (int32_t level = 300; level < 500; ++level) {
        BotGame game(1);
        if (!game.LoadMap(level)) continue;
        starts.push_back({game.Level(), level});
    }
    return starts;
}

// Runs `search` once more before timing, so that its buffers have grown, and counts the
// allocations of the timed rounds.
template <class Search>
void EmptyBoard32(benchmark::State& state, Search search) {
    BotLevel level = *LoadLevelRecord("60;1000;5");
    const BotTray tray = Tray("1203", "3102", "2313");
    search(level.Board, tray);
    uint64_t placements = 0;
    const uint64_t allocations = gAllocations.load();
    for (auto _ : state) placements += search(level.Board, tray);
    state.counters["allocs_per_search"] =
        static_cast<double>(gAllocations.load() - allocations) / state.iterations();
    state.counters["placements_per_s"] =
        benchmark::Counter(static_cast<double>(placements), benchmark::Counter::kIsRate);
    state.counters["placements"] = static_cast<double>(placements) / state.iterations();
}

uint64_t Fast(BotBoard& board, const BotTray& tray) {
    static PlanSearch search;
    return search.FindMoveBot(board, tray).Placements;
}

template <int Jobs>
uint64_t Threads(BotBoard& board, const BotTray& tray) {
    static ParallelPlanSearch search(Jobs);
    return search.FindMoveBot(board, tray).Placements;
}

uint64_t Reference(BotBoard& board, const BotTray& tray) {
    return ReferencePlanner::FindMoveBot(board, tray).Placements;
}

template <class Search>
void Levels300to499(benchmark::State& state, Search search) {
    std::vector<Start> starts = StartingBoards();
    for (Start& start : starts) search(start.Level.Board, start.Level.BottomCell);
    std::vector<std::vector<double>> times(starts.size());
    uint64_t placements = 0;
    double seconds = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < starts.size(); ++i) {
            const auto t0 = Clock::now();
            placements += search(starts[i].Level.Board, starts[i].Level.BottomCell);
            const double s = std::chrono::duration<double>(Clock::now() - t0).count();
            times[i].push_back(s);
            seconds += s;
        }
    }
    // Each level's median over the rounds, then the median and the worst of those.
    std::vector<double> perLevel;
    for (std::vector<double>& t : times) {
        std::sort(t.begin(), t.end());
        perLevel.push_back(t[t.size() / 2]);
    }
    std::sort(perLevel.begin(), perLevel.end());
    state.counters["levels"] = static_cast<double>(perLevel.size());
    state.counters["median_ms"] = perLevel[perLevel.size() / 2] * 1e3;
    state.counters["worst_ms"] = perLevel.back() * 1e3;
    state.counters["placements_per_s"] = static_cast<double>(placements) / seconds;
}

BENCHMARK_CAPTURE(EmptyBoard32, fast, Fast)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EmptyBoard32, threads_2, Threads<2>)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(EmptyBoard32, threads_4, Threads<4>)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(EmptyBoard32, threads_8, Threads<8>)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(EmptyBoard32, reference, Reference)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Levels300to499, fast, Fast)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Levels300to499, threads_4, Threads<4>)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Levels300to499, reference, Reference)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
