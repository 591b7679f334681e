/*
 * Runs the shared merge rules on the level's grid, either live or as a preview. Both modes work
 * through CellBoard, whose steps come back to the resolver: a live step changes the run data and
 * starts the tile movement at TimeDelay, while a preview step changes the same data but records it
 * in HistoryMoveTest. A preview therefore leaves the board altered until UndoPreview is called.
 * The last entry of a cell's DataCell is its top run.
 */
#include "play/merge/MergeResolver.h"

#include "board/CellLane.h"
#include "play/merge/MergeRules.h"

namespace hexolo {

namespace {

bool HasRuns(const CellLane* c) {
    return c != nullptr && !c->DataCell.empty();
}

int32_t Runs(const CellLane* c) {
    return static_cast<int32_t>(c->DataCell.size());
}

// Delay step after moving a run of n tiles: the flip plus the stagger of the others.
float MoveStep(int32_t n) {
    // One tile takes 0.5 s; three take 0.5 + 0.1 * 2 = 0.7 s.
    return 0.5f + 0.1f * static_cast<float>(n - 1);
}

}  // namespace

// The test is one-sided: only the second cell is checked for wood, ice and locks, so the order of
// the arguments matters.
bool MergeResolver::CheckCellHaveSimilar(const CellLane* Cell1, const CellLane* Cell2) {
    if (Cell1 == nullptr || Cell2 == nullptr) return false;
    if (Cell2->CountWood != 0 || Cell2->CountIce != 0 || Cell2->CountLock != 0) return false;
    if (!HasRuns(Cell1) || !HasRuns(Cell2)) return false;
    return Cell1->DataCell.back().ColorId == Cell2->DataCell.back().ColorId;
}

std::vector<CellLane*> MergeResolver::GetNearCellSimilar(CellLane* Cell) const {
    std::vector<CellLane*> out;
    for (CellLane* n : GetNeighbourCells(context_->Board(), *Cell))
        if (CheckCellHaveSimilar(Cell, n)) out.push_back(n);
    return out;
}

std::vector<CellLane*> MergeResolver::GetNearCellIce(CellLane* Cell) const {
    std::vector<CellLane*> out;
    for (CellLane* n : GetNeighbourCells(context_->Board(), *Cell))
        if (n->TypeLane == TypeLane::ICE) out.push_back(n);
    return out;
}

std::vector<CellLane*> MergeResolver::GetNearCellWood(CellLane* Cell) const {
    std::vector<CellLane*> out;
    for (CellLane* n : GetNeighbourCells(context_->Board(), *Cell))
        if (n->TypeLane == TypeLane::WOOD) out.push_back(n);
    return out;
}

void MergeResolver::MoveData(CellLane* Cell1, CellLane* Cell2) {
    // The receiver takes the run from the other cell's top, so that top may be removed only
    // afterwards.
    Cell1->AddHexaTop(Cell2);
    Cell2->RemoveDataHexaTop();
}

// The live board for the merge rules: a cell is a pointer into the level's grid. The rules' own
// steps go back to the resolver, which flies tiles (live) or records them (preview).
class MergeResolver::CellBoard {
  public:
    using Cell = CellLane*;

    explicit CellBoard(MergeResolver& resolver) : m_(resolver) {}

    bool HasRuns(Cell c) const { return !c->DataCell.empty(); }
    int32_t RunCount(Cell c) const { return Runs(c); }
    DataHexa Top(Cell c) const { return c->DataCell.back(); }
    bool Blocked(Cell c) const {
        return c->CountWood != 0 || c->CountIce != 0 || c->CountLock != 0;
    }
    bool IsIce(Cell c) const { return c->TypeLane == TypeLane::ICE; }
    bool IsWood(Cell c) const { return c->TypeLane == TypeLane::WOOD; }
    int32_t IceCount(Cell c) const { return c->CountIce; }
    template <class F>
    void ForEachNeighbour(Cell c, F&& f) const {
        ForEachNeighbourCell(m_.context_->Board(), c->x, c->y, f);
    }
    bool Adjacent(Cell a, Cell b) const {
        // The offsets depend on the cell's y, so they are looked up for `a` and then compared with
        // `b`.
        for (const auto& [dr, dc] : NeighbourOffsetsFor(a->y))
            if (a->x + dr == b->x && a->y + dc == b->y) return true;
        return false;
    }
    template <class F>
    bool ForEachCell(F&& f) const {
        // Empty places in the grid are null and are skipped. The walk stops at the first cell for
        // which `f` returns true.
        for (const auto& row : m_.context_->Board())
            for (CellLane* cell : row)
                if (cell != nullptr && f(cell)) return true;
        return false;
    }
    bool MayHoldClear() const { return true; }
    int32_t ReceiverRule() const { return m_.context_->AlgorithmType(); }
    bool LevelHasIce() const { return m_.context_->CountIce() > 0; }
    bool LevelHasWood() const { return m_.context_->CountWood() > 0; }
    // Live, a resolution runs to its end; a preview gives up after PreviewGuard cells.
    int32_t QueueGuard() const { return m_.preview_ ? PreviewGuard : 0; }

    // Changes the run data only, with no record, no flight and no delay, unlike MergeOnto.
    // UnmoveTop takes such a move back.
    void MoveTop(Cell to, Cell from) { MoveData(to, from); }
    void UnmoveTop(Cell to, Cell from, const DataHexa& run) {
        // The moved run was joined to the receiver's top, so its count is taken off again. A run
        // of 2 moved onto 3 made 5; undoing leaves 3 and puts the run of 2 back on its source.
        to->DataCell.back().CountColor -= run.CountColor;
        from->DataCell.push_back(run);
    }
    void PopTop(Cell c) { c->RemoveDataHexaTop(); }
    void PushTop(Cell c, const DataHexa& run) { c->DataCell.push_back(run); }

    void MergeOnto(Cell to, Cell from) { m_.MergeOnto(to, from); }
    void ClearTop(Cell c) { m_.ClearTop(c); }
    // A preview ends at a clear once the score has reached the target (its pencil in flight).
    bool StopAfterClear() const {
        return m_.preview_ && m_.context_->CurrentScore() >= m_.context_->TargetScore();
    }
    void CrackIce(Cell c) { m_.CrackIce(c); }
    void CrackWood(Cell c) { m_.CrackWood(c); }

  private:
    MergeResolver& m_;
};

void MergeResolver::MergeOnto(CellLane* receiver, CellLane* from) {
    if (preview_) {
        // Recorded before the move, while the run is still on top of its source.
        HistoryMoveTest.emplace_back(from, receiver, from->DataCell.back());
        MoveData(receiver, from);
        return;
    }
    // The count has to be read first, because the move takes the run off `from`.
    int32_t n = from->DataCell.back().CountColor;
    MoveData(receiver, from);
    // The tiles start at the delay reached so far, and the next step waits for them. After a run
    // of 3 moved at 0, the next step starts at 0.7 s.
    receiver->MoveHexaTop(from, TimeDelay);
    TimeDelay += MoveStep(n);
}

int32_t MergeResolver::Resolve(std::deque<CellLane*>& queue) {
    CellBoard board(*this);
    return MergeRules<CellBoard>(board).Resolve(queue);
}

int32_t MergeResolver::CheckCellNear() {
    preview_ = false;
    const int32_t result = Resolve(QueueCellCheck);
    // The delays count from the start of one resolution, so the next one must begin at zero again.
    TimeDelay = 0;
    return result;
}

int32_t MergeResolver::CheckCellNearTest() {
    preview_ = true;
    const int32_t result = Resolve(QueueCellCheckTest);
    // The flag is true only during the preview, so that later steps act on the live board.
    preview_ = false;
    return result;
}

void MergeResolver::ClearTop(CellLane* cell) {
    const DataHexa top = cell->DataCell.back();
    if (preview_) {
        HistoryMoveTest.emplace_back(cell, cell, top);
        // LaneEat and ColorEat grow together, one entry per clear, so equal indices belong to the
        // same clear. UndoPreview does not empty them.
        LaneEat.push_back(cell);
        ColorEat.push_back(top.ColorId);
    } else {
        context_->SetScore(top.CountColor);
        context_->ShowClear(*cell, top.ColorId, top.CountColor, TimeDelay);
        // The index is that of the top run, so this has to come before the run is removed below.
        cell->MoveObjectHexaToFree(static_cast<int32_t>(cell->DataCell.size()) - 1, top.ColorId,
                                   TimeDelay);
    }
    cell->RemoveDataHexaTop();
}

void MergeResolver::CrackIce(CellLane* ice) {
    if (!preview_)
        ice->UnlockIce(TimeDelay);
    else
        CrackRecorded(*ice, &CellLane::CountIce, HistoryData::EncodeIce(ice->CountIce));
}

void MergeResolver::CrackWood(CellLane* wood) {
    if (!preview_)
        wood->UnlockWood(TimeDelay);
    else
        CrackRecorded(*wood, &CellLane::CountWood, HistoryData::EncodeWood(wood->CountWood));
}

// The counter is passed as a member pointer, so that ice and wood share these steps. A cell with
// nothing left to crack gets no record, and so the undo has nothing to reverse for it.
void MergeResolver::CrackRecorded(CellLane& cell, int32_t CellLane::*counter, int32_t record) {
    if (cell.*counter <= 0) return;
    HistoryMoveTest.emplace_back(&cell, &cell, record);
    cell.*counter -= 1;
    // From 2 to 1 the cell keeps its type; from 1 to 0 it becomes an ordinary cell for the rest of
    // the preview.
    if (cell.*counter == 0) cell.TypeLane = TypeLane::DEFAULT;
}

void MergeResolver::UndoPreview() {
    // Newest first, because each record describes a change to the board as the earlier steps had
    // left it.
    while (!HistoryMoveTest.empty()) {
        BackData(HistoryMoveTest.back());
        HistoryMoveTest.pop_back();
    }
}

// Drops every kept cell pointer without touching the cells. A preview that should be taken back
// has to be undone before this, since its history is lost here.
void MergeResolver::ForgetBoard() {
    QueueCellCheck.clear();
    QueueCellCheckTest.clear();
    HistoryMoveTest.clear();
    LaneEat.clear();
    ColorEat.clear();
}

}  // namespace hexolo
