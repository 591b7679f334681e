#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "board/HistoryData.h"
#include "play/merge/MergeContext.h"

namespace hexolo {

class CellLane;

// Gathers same-coloured top runs of neighbouring stacks and clears top runs of ten or more.
// The data is final when CheckCellNear() returns; tile moves are only queued, spaced by the
// running delay. CheckCellNearTest() is the drop preview: the same resolution (the rule in
// force, the bridge through the placed stack, the same search budget) on the data only, with
// every step recorded so that UndoPreview() takes it back, and the clears listed in LaneEat.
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
    int32_t FindCell(const std::vector<CellLane*>& ListCell, int32_t Depth);
    static void MoveData(CellLane* Cell1, CellLane* Cell2);
    static void BackData(const HistoryData& data) { data.Undo(); }

    std::deque<CellLane*> QueueCellCheck;
    float TimeDelay = 0;
    std::vector<CellLane*> CellFound;
    int32_t MaxValueCell = -1;
    int32_t CountStack = 0;

    std::deque<CellLane*> QueueCellCheckTest;
    std::vector<HistoryData> HistoryMoveTest;  // a stack: newest last
    int32_t CountQueue = 0;
    std::vector<CellLane*> LaneEat;
    std::vector<int32_t> ColorEat;

  private:
    // Similar neighbours of the cell, then the cell itself.
    std::vector<CellLane*> Group(CellLane* cell) const;
    // Receiving cell of a group whose last member is `c`, and the search value (0 by runs).
    CellLane* ChooseReceiver(const std::vector<CellLane*>& group, int32_t& value);
    int32_t Search(const std::vector<CellLane*>& list, int32_t depth);
    bool Adjacent(const CellLane* a, const CellLane* b) const;
    void Enqueue(std::deque<CellLane*>& queue, CellLane* c, const std::vector<CellLane*>& group);
    // The resolution of `queue`, live or as a preview (preview_).
    int32_t Resolve(std::deque<CellLane*>& queue);
    // Merges one group onto its receiver, through the bridge when members do not touch it.
    void MergeGroup(const std::vector<CellLane*>& group, CellLane* receiver);
    // One merge: the data moves; live the tiles fly with the running delay, in a preview the
    // move is recorded.
    void MergeOnto(CellLane* receiver, CellLane* from);
    // Clears every top run of ten or more, board order. True when a preview must stop (the
    // score has reached the target, the pencil still in flight).
    bool ClearPass(std::deque<CellLane*>& queue);
    void ClearTop(CellLane* cell);
    // A clear next to ice or wood takes one step off each cover.
    void CrackNeighbours(CellLane* cell, std::deque<CellLane*>& queue);

    MergeContext* context_ = nullptr;
    bool preview_ = false;
};

}  // namespace hexolo
