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
// running delay. CheckCellNearTest() is the data-only drop preview, undone by UndoPreview().
class MergeResolver {
  public:
    static constexpr int32_t ClearCount = 10;
    static constexpr int32_t SearchBudget = 100;
    static constexpr int32_t PreviewSearchBudget = 1000;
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
    int32_t FindCellInDrag(const std::vector<CellLane*>& ListCell, int32_t Depth);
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
    CellLane* ChooseReceiver(const std::vector<CellLane*>& group, bool preview, int32_t& value);
    int32_t Search(const std::vector<CellLane*>& list, int32_t depth, int32_t budget);
    bool Adjacent(const CellLane* a, const CellLane* b) const;
    void Enqueue(std::deque<CellLane*>& queue, CellLane* c, const std::vector<CellLane*>& group);
    // One live merge: the data moves, then the tiles fly with the running delay.
    void MergeOnto(CellLane* receiver, CellLane* from);
    void ClearPass();
    // Returns true when the preview must stop (the score has reached the target).
    bool PreviewClearPass();

    MergeContext* context_ = nullptr;
};

}  // namespace hexolo
