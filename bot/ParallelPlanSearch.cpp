#include "bot/ParallelPlanSearch.h"

#include <algorithm>

namespace hexolo {

ParallelPlanSearch::ParallelPlanSearch(int32_t jobs) : jobs_(std::max(1, jobs)) {
    for (int32_t j = 0; j < jobs_; ++j) workers_.push_back(std::make_unique<Worker>());
    for (int32_t j = 1; j < jobs_; ++j)
        threads_.emplace_back([this, j] { Run(static_cast<size_t>(j)); });
}

ParallelPlanSearch::~ParallelPlanSearch() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void ParallelPlanSearch::Run(size_t index) {
    uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_) return;
            seen = generation_;
        }
        Worker& worker = *workers_[index];
        Work(worker, *worker.Board);
        {
            std::lock_guard lock(mutex_);
            if (--busy_ == 0) finished_.notify_one();
        }
    }
}

void ParallelPlanSearch::Work(Worker& worker, BotBoard& board) {
    for (size_t i = next_++; i < pieces_.size(); i = next_++) {
        // Into the worker's own result first: pieces next to each other in results_ belong to
        // different threads. Copied, not swapped, so that each buffer keeps the capacity it has
        // grown to and a search on a board like the last one allocates nothing.
        worker.Scratch.Reset();
        worker.Search.MoveTest(board, *tray_, pieces_[i].Order, pieces_[i].First, worker.Scratch);
        results_[i] = worker.Scratch;
    }
}

const PlanResult& ParallelPlanSearch::FindMoveBot(BotBoard& board, const BotTray& tray) {
    const PlanSearch::OrderList orders = PlanSearch::Orders(tray);
    board.GetCellFree(free_);
    // At most F x (F - 1) x (F - 2) placements per order; a small search stays on this thread.
    const auto f = static_cast<uint64_t>(free_.size());
    if (jobs_ == 1 || orders.Count * f * f * f < MinParallelWork)
        return local_.FindMoveBot(board, tray);

    pieces_.clear();
    for (const PlanOrder& order : orders)
        for (const CellIndex first : free_) pieces_.push_back({order, first});
    results_.resize(pieces_.size());
    tray_ = &tray;
    for (size_t j = 1; j < workers_.size(); ++j) workers_[j]->Board = board;
    next_ = 0;
    {
        std::lock_guard lock(mutex_);
        busy_ = jobs_ - 1;
        ++generation_;
    }
    wake_.notify_all();
    Work(*workers_[0], board);
    {
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [&] { return busy_ == 0; });
    }
    result_.Reset();
    for (const PlanResult& piece : results_) result_.Append(piece);
    return result_;
}

}  // namespace hexolo
