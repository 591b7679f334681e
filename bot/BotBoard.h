#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "board/HistoryData.h"
#include "bot/BotShape.h"
#include "bot/DataCellBot.h"

namespace hexolo {

// The automatic player's board: one flat block of data cells over a shared shape, with the
// level values the rules read (score, target, the ice and wood left, the lock cells). It is the
// board the shared merge rules (play/merge/MergeRules.h) run on for the bot: while Recording,
// every step of a resolution goes to the journal so that UndoTo() takes it back exactly; a real
// move of a batch game runs with Recording off. Cells change only through the methods here,
// which keep the free-cell and big-top counts exact; EditCell() is for loaders and tests.
class BotBoard {
  public:
    using Cell = CellIndex;
    // Cells one resolution may take from its queue before it gives up.
    static constexpr int32_t QueueGuardCells = 20000;
    static constexpr int32_t ClearCount = 10;

    explicit BotBoard(std::shared_ptr<const BotShape> shape);

    // --- Level ---------------------------------------------------------------------------------
    int32_t CurrentScore = 0;
    int32_t TargetScore = 0;
    // Closed ice and wood cells left on the level; the clears skip their neighbour search at 0.
    int32_t CountIce = 0;
    int32_t CountWood = 0;
    // The receiving rule in force: 0 by search, others by runs.
    int32_t AlgorithmType = 0;
    // The cells that were locks when the board was made.
    std::vector<CellIndex> ListCellLock;
    // Steps go to the journal (a simulated placement) or not (a real move).
    bool Recording = true;
    // Ice and wood neighbours hit by clears since the caller last set it to 0.
    int32_t Hits = 0;

    // --- Cells ---------------------------------------------------------------------------------
    const BotShape& Shape() const { return *shape_; }
    const std::shared_ptr<const BotShape>& SharedShape() const { return shape_; }
    size_t CellCount() const { return cells_.size(); }
    const DataCellBot& At(CellIndex c) const { return cells_[c]; }
    // The cell for a loader or a test to set up; the counts are worked out again when next asked.
    DataCellBot& EditCell(CellIndex c) {
        dirty_ = true;
        return cells_[c];
    }
    // Cells that accept a placement: ordinary and empty.
    int32_t FreeCount() const;
    // Those cells, in board order (GetCellFree), into `out`, which keeps its capacity.
    void GetCellFree(std::vector<CellIndex>& out) const;

    // The runs of a tray slot onto a free cell, and back off it.
    void Place(CellIndex c, std::span<const DataHexa> stack);
    void Unplace(CellIndex c);
    // Opens every lock the score has reached; the number opened.
    int32_t OpenLocks();

    size_t JournalSize() const { return journal_.size(); }
    // Undoes the journal back to `mark`, newest first.
    void UndoTo(size_t mark);

    // Same cells, score and level counts (the journal and the shape's identity aside).
    bool SameState(const BotBoard& other) const;
    // The cells as "row_col:state,ice,wood,lock:runs" lines, for logs and test failures.
    std::string Describe() const;

    // --- What the merge rules ask of a board -------------------------------------------------
    bool HasRuns(Cell c) const { return cells_[c].RunCount != 0; }
    int32_t RunCount(Cell c) const { return cells_[c].RunCount; }
    DataHexa Top(Cell c) const { return cells_[c].GetDataHexaTop(); }
    bool Blocked(Cell c) const { return cells_[c].Blocked(); }
    bool IsIce(Cell c) const { return cells_[c].TypeLane == TypeLane::ICE; }
    bool IsWood(Cell c) const { return cells_[c].TypeLane == TypeLane::WOOD; }
    int32_t IceCount(Cell c) const { return cells_[c].CountIce; }
    template <class F>
    void ForEachNeighbour(Cell c, F&& f) const {
        for (const CellIndex n : shape_->Neighbours(c)) f(n);
    }
    bool Adjacent(Cell a, Cell b) const { return shape_->Adjacent(a, b); }
    template <class F>
    bool ForEachCell(F&& f) const {
        for (size_t i = 0; i < cells_.size(); ++i)
            if (f(static_cast<Cell>(i))) return true;
        return false;
    }
    bool MayHoldClear() const { return dirty_ || big_ > 0; }
    int32_t ReceiverRule() const { return AlgorithmType; }
    int32_t QueueGuard() const { return QueueGuardCells; }
    bool LevelHasIce() const { return CountIce > 0; }
    bool LevelHasWood() const { return CountWood > 0; }

    void MoveTop(Cell to, Cell from);
    void UnmoveTop(Cell to, Cell from, const DataHexa& run);
    void PopTop(Cell c);
    void PushTop(Cell c, const DataHexa& run);

    void MergeOnto(Cell to, Cell from) {
        if (Recording) journal_.push_back({from, to, Top(from), 0});
        MoveTop(to, from);
    }
    void ClearTop(Cell c);
    bool StopAfterClear() const { return false; }
    void CrackIce(Cell c);
    void CrackWood(Cell c);

  private:
    static bool Big(const DataCellBot& cell) {
        return cell.RunCount != 0 && cell.GetDataHexaTop().CountColor >= ClearCount;
    }
    // Runs `change` on one cell and keeps the counts in step with it.
    template <class F>
    void Change(Cell c, F&& change) {
        DataCellBot& cell = cells_[c];
        const int wasFree = cell.IsFree();
        const int wasBig = Big(cell);
        change(cell);
        free_ += static_cast<int>(cell.IsFree()) - wasFree;
        big_ += static_cast<int>(Big(cell)) - wasBig;
    }
    void Recount() const;
    // One step off a cover: its counter down, recorded; at 0 the cell opens and the level has
    // one such cover less.
    void Crack(Cell c, int32_t DataCellBot::*counter, int32_t (*encode)(int32_t),
               int32_t& levelTotal);
    void Undo(const HistoryDataBot& record);

    std::shared_ptr<const BotShape> shape_;
    std::vector<DataCellBot> cells_;
    std::vector<HistoryDataBot> journal_;
    mutable int32_t free_ = 0;
    mutable int32_t big_ = 0;
    mutable bool dirty_ = false;
};

}  // namespace hexolo
