#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "bot/PlanSearch.h"

namespace hexolo {

// The plan search spread over several threads: the work is cut into one piece per order and
// first cell, each thread takes pieces in turn on a board of its own, and the pieces' results
// are folded in their own order, so the plans found (and their order) are those of the search
// on one thread whatever the number of threads and whoever finished first. The threads wait
// between searches; their boards, searches and results are kept from search to search.
class ParallelPlanSearch {
  public:
    // Searches with fewer placements than this run on the calling thread alone: waking the
    // others would cost more than it saves.
    static constexpr uint64_t MinParallelWork = 20'000;

    explicit ParallelPlanSearch(int32_t jobs);
    ~ParallelPlanSearch();
    ParallelPlanSearch(const ParallelPlanSearch&) = delete;
    ParallelPlanSearch& operator=(const ParallelPlanSearch&) = delete;

    int32_t Jobs() const { return jobs_; }
    // As PlanSearch::FindMoveBot; the board is left as it was found.
    const PlanResult& FindMoveBot(BotBoard& board, const BotTray& tray);

  private:
    struct Piece {
        PlanOrder Order;
        CellIndex First = 0;
    };
    // What one thread works with, on cache lines of its own.
    struct alignas(64) Worker {
        PlanSearch Search;
        std::optional<BotBoard> Board;
        PlanResult Scratch;
    };

    // Takes pieces of the current search until none is left.
    void Work(Worker& worker, BotBoard& board);
    void Run(size_t index);

    int32_t jobs_;
    PlanSearch local_;
    std::vector<std::unique_ptr<Worker>> workers_;
    std::vector<CellIndex> free_;
    std::vector<Piece> pieces_;
    std::vector<PlanResult> results_;
    PlanResult result_;
    const BotTray* tray_ = nullptr;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    uint64_t generation_ = 0;  // one per search; the threads start on a new one
    int32_t busy_ = 0;         // threads still on the current search
    bool stopping_ = false;
    std::atomic<size_t> next_{0};
    std::vector<std::thread> threads_;
};

}  // namespace hexolo
