#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "board/HistoryData.h"
#include "play/merge/MergeContext.h"

namespace hexolo {

class CellLane;

// Gathers same-coloured top runs of neighbouring stacks and clears top runs of ten or more, by
// the rules the automatic player plays by too (MergeRules.h). The data is final when
// CheckCellNear() returns; tile moves are only queued, spaced by the running delay.
// CheckCellNearTest() is the drop preview: the same resolution (the rule in force, the bridge
// through the placed stack, the same search budget) on the data only, with every step recorded so
// that UndoPreview() takes it back, and the clears listed in LaneEat.
class MergeResolver {
  public:
    static constexpr int32_t ClearCount = 10;
    static constexpr int32_t SearchBudget = 100;
    static constexpr int32_t PreviewGuard = 20000;

    MergeResolver() = default;
    explicit MergeResolver(MergeContext& context) : context_(&context) {}
    void SetContext(MergeContext& context) { context_ = &context; }

    // Live resolution of QueueCellCheck; the sum of the search values of the groups resolved.
    int32_t CheckCellNear();
    // Drop preview of QueueCellCheckTest: fills LaneEat/ColorEat and HistoryMoveTest.
    int32_t CheckCellNearTest();
    // Undoes every step the preview recorded, newest first.
    void UndoPreview();

    // Drops every list that points at board cells, for a board about to be destroyed.
    void ForgetBoard();

    std::vector<CellLane*> GetNearCellSimilar(CellLane* Cell) const;
    static bool CheckCellHaveSimilar(const CellLane* Cell1, const CellLane* Cell2);
    std::vector<CellLane*> GetNearCellIce(CellLane* Cell) const;
    std::vector<CellLane*> GetNearCellWood(CellLane* Cell) const;
    static void MoveData(CellLane* Cell1, CellLane* Cell2);
    static void BackData(const HistoryData& data) { data.Undo(); }

    std::deque<CellLane*> QueueCellCheck;
    float TimeDelay = 0;

    std::deque<CellLane*> QueueCellCheckTest;
    std::vector<HistoryData> HistoryMoveTest;  // a stack: newest last
    std::vector<CellLane*> LaneEat;
    std::vector<int32_t> ColorEat;

  private:
    // The level's cells as the shared merge rules (MergeRules.h) see them, live or as a preview.
    class CellBoard;

    // The resolution of `queue`, live or as a preview (preview_).
    int32_t Resolve(std::deque<CellLane*>& queue);
    // One merge: the data moves; live the tiles fly with the running delay, in a preview the
    // move is recorded.
    void MergeOnto(CellLane* receiver, CellLane* from);
    // A clear of ten or more: live it scores and launches its pencil, in a preview it is
    // recorded and marked in LaneEat.
    void ClearTop(CellLane* cell);
    // One step off the cover of ice or wood next to a clear: live the cell shows it, in a
    // preview the state changes on the data only, recorded for the undo.
    void CrackIce(CellLane* ice);
    void CrackWood(CellLane* wood);
    // A preview's step off a cover: `counter` down by one, recorded as `record`; at 0 the cell
    // is ordinary.
    void CrackRecorded(CellLane& cell, int32_t CellLane::*counter, int32_t record);

    MergeContext* context_ = nullptr;
    bool preview_ = false;
};

}  // namespace hexolo
