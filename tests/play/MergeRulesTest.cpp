#include <gtest/gtest.h>

#include <deque>

#include "play/merge/MergeRules.h"

namespace hexolo::testing {
namespace {

// Two cells whose tops always match and whose merges change nothing: a resolution that never
// ends by itself, so only the queue guard stops it.
struct EndlessBoard {
    using Cell = int;
    int Merges = 0;

    bool HasRuns(Cell) const { return true; }
    int32_t RunCount(Cell) const { return 1; }
    DataHexa Top(Cell) const { return {0, 1}; }
    bool Blocked(Cell) const { return false; }
    bool IsIce(Cell) const { return false; }
    bool IsWood(Cell) const { return false; }
    int32_t IceCount(Cell) const { return 0; }
    template <class F>
    void ForEachNeighbour(Cell c, F&& f) const {
        f(1 - c);
    }
    bool Adjacent(Cell, Cell) const { return true; }
    template <class F>
    bool ForEachCell(F&&) const {
        return false;
    }
    bool MayHoldClear() const { return false; }
    int32_t ReceiverRule() const { return 1; }
    bool LevelHasIce() const { return false; }
    bool LevelHasWood() const { return false; }
    int32_t QueueGuard() const { return 20000; }
    void MoveTop(Cell, Cell) {}
    void UnmoveTop(Cell, Cell, const DataHexa&) {}
    void PopTop(Cell) {}
    void PushTop(Cell, const DataHexa&) {}
    void MergeOnto(Cell, Cell) { ++Merges; }
    void ClearTop(Cell) {}
    bool StopAfterClear() const { return false; }
    void CrackIce(Cell) {}
    void CrackWood(Cell) {}
};

// The guard counts the cells of one resolution: every resolution gets its whole allowance, and
// nothing carries over from one to the next.
TEST(MergeRules, QueueGuardCountsPerResolution) {
    EndlessBoard board;
    MergeRules<EndlessBoard> rules(board);
    for (int resolution = 1; resolution <= 3; ++resolution) {
        std::deque<int> queue{0};
        rules.Resolve(queue);
        EXPECT_TRUE(queue.empty());
        EXPECT_EQ(board.Merges, resolution * 20001);
    }
}

}  // namespace
}  // namespace hexolo::testing
