/*
 * Deals hundreds of seeded random boards and, on each, runs the merge preview and then the real
 * placement of the same stack on the same cell. The fixture is itself the context the resolver
 * works on, supplying the grid, the rule and the counters. The preview's marks come from the
 * resolver's lists, while the real clears are rebuilt from the pencils asked of the host. The
 * preview must run first, because the placement changes the board for good.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "board/CellHexa.h"
#include "board/CellLane.h"
#include "engine/platform/Random.h"
#include "play/merge/MergeResolver.h"
#include "tests/support/board/BoardFixture.h"

namespace hexolo::testing {
namespace {

// The size comes first, then one entry for each of the 5 x 5 cells.
constexpr const char* kFullMap = "5,5;1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1";
constexpr int kBoards = 800;
constexpr int kColours = 4;

// (row, column, colour) of each cleared run, in the order the resolution clears them.
using Clears = std::vector<std::tuple<int, int, int>>;

// The drop preview against the placement it previews, on seeded random boards with ice and
// wood, under both merge rules: the preview must mark exactly the clears that the placement
// then makes, and leave the board as it found it.
class DropPreviewTest : public BoardFixture,
                        public MergeContext,
                        public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        grid = LayOut(kFullMap);
    }

    const CellGrid& Board() const override { return grid; }
    // The test parameter picks the merge rule, so each suite instance plays all its boards under
    // one rule.
    int32_t AlgorithmType() const override { return GetParam(); }
    void SetScore(int32_t add) override { score += add; }
    int32_t CurrentScore() const override { return score; }
    int32_t TargetScore() const override { return 100000; }
    // Deal keeps these totals in step with the board. They count cells and not layers: one ice
    // cell with CountIce 2 adds 1.
    int32_t CountIce() const override { return host->CountIce; }
    int32_t CountWood() const override { return host->CountWood; }

    // Gives 1 to maxRuns runs of 1 to 6 tiles, as the upper bound of Range is not included.
    std::vector<DataHexa> RandomStack(Random& rng, int maxRuns) {
        std::vector<DataHexa> runs;
        const int n = rng.Range(1, maxRuns + 1);
        int last = -1;
        for (int i = 0; i < n; ++i) {
            int colour = rng.Range(0, kColours);
            // Neighbouring runs must differ in colour or they would really be one run. After
            // colour 3, a second 3 becomes (3 + 1) % 4 = 0.
            if (colour == last) colour = (colour + 1) % kColours;
            runs.emplace_back(colour, rng.Range(1, 7));
            last = colour;
        }
        return runs;
    }

    // Fills the board afresh; returns an empty ordinary cell to drop on, or null.
    CellLane* Deal(Random& rng) {
        host->CountIce = host->CountWood = 0;
        std::vector<CellLane*> empty;
        for (const auto& row : grid) {
            for (CellLane* cell : row) {
                // Has to come before ClearData, while the cell still lists the tiles. Their
                // pending actions are dropped first so that none goes on running on a pooled tile.
                for (CellHexa* tile : cell->ListHexaObject) {  // back to the pool
                    tile->ClearActions();
                    tile->Hide();
                    tile->Owner().SetParent(host->Pools.FreeCellParent);
                }
                cell->ClearData();
                cell->TypeLane = TypeLane::DEFAULT;
                cell->CountIce = cell->CountWood = cell->CountLock = 0;
                // Out of 100 rolls, 0 to 7 give ice over a stack, 8 to 11 wood without one, 12 to
                // 69 a plain stack and 70 to 99 an empty cell.
                const int roll = rng.Range(0, 100);
                if (roll < 8) {
                    cell->TypeLane = TypeLane::ICE;
                    cell->CountIce = rng.Range(1, 3);
                    cell->DataCell = RandomStack(rng, 2);
                    ++host->CountIce;
                } else if (roll < 12) {
                    cell->TypeLane = TypeLane::WOOD;
                    cell->CountWood = rng.Range(1, 3);
                    ++host->CountWood;
                } else if (roll < 70) {
                    cell->DataCell = RandomStack(rng, 3);
                } else {
                    empty.push_back(cell);
                }
                // Comes last because it builds the tiles from the type, counts and runs set above.
                cell->ShowSpawn();
            }
        }
        // A board can come out with no empty cell; the caller then skips it.
        if (empty.empty()) return nullptr;
        return empty[static_cast<size_t>(rng.Range(0, static_cast<int>(empty.size())))];
    }

    // Writes the board as text so that two states compare in one step and a failure prints
    // readably. A plain cell with three tiles of colour 2 ends in "0:0:2x3 |".
    std::string Snapshot() const {
        std::string s;
        for (const auto& row : grid) {
            for (const CellLane* cell : row) {
                s += std::to_string(static_cast<int>(cell->TypeLane)) + ":" +
                     std::to_string(cell->CountIce) + ":" + std::to_string(cell->CountWood) + ":";
                for (const DataHexa& run : cell->DataCell)
                    s += std::to_string(run.ColorId) + "x" + std::to_string(run.CountColor) + " ";
                s += "|";
            }
        }
        return s;
    }

    Clears Preview(CellLane* cell, const std::vector<DataHexa>& stack) {
        // The resolver adds to both lists, so marks from the board before must go first.
        merge.LaneEat.clear();
        merge.ColorEat.clear();
        // Only the runs are added, without building tiles. The cell must be empty on entry, since
        // it is simply cleared again after the undo.
        for (const DataHexa& run : stack) cell->DataCell.push_back(run);
        merge.QueueCellCheckTest.push_back(cell);
        merge.CheckCellNearTest();
        merge.UndoPreview();
        cell->DataCell.clear();
        Clears marks;
        // The two lists run in parallel: entry k of one is the cell and of the other the colour of
        // the same clear.
        for (size_t k = 0; k < merge.LaneEat.size(); ++k)
            marks.emplace_back(merge.LaneEat[k]->x, merge.LaneEat[k]->y, merge.ColorEat[k]);
        return marks;
    }

    Clears Place(CellLane* cell, const std::vector<DataHexa>& stack) {
        host->PencilsAsked.clear();
        cell->DataCell = stack;
        cell->ShowSpawn();
        merge.QueueCellCheck.push_back(cell);
        merge.CheckCellNear();
        Clears clears;
        // The host knows a clear only by the object its pencil was asked for, so the cell is found
        // by comparing holders. Going through the pencils outermost keeps the order of the clears.
        for (const auto& [holder, colour] : host->PencilsAsked)
            for (const auto& row : grid)
                for (const CellLane* c : row)
                    if (c->HexaObject == holder) clears.emplace_back(c->x, c->y, colour);
        return clears;
    }

    CellGrid grid;
    int32_t score = 0;
    // Given this fixture before SetUp lays out the grid, so the board is there only once a test
    // runs.
    MergeResolver merge{*this};
};

TEST_P(DropPreviewTest, MarksExactlyWhatThePlacementClears) {
    // A fixed seed for each rule makes a failing board number repeatable.
    Random rng(static_cast<uint64_t>(1000 + GetParam()));
    int previewsWithClears = 0;
    for (int board = 0; board < kBoards; ++board) {
        CellLane* cell = Deal(rng);
        if (cell == nullptr) continue;
        const std::vector<DataHexa> stack = RandomStack(rng, 2);
        const std::string before = Snapshot();
        const Clears marks = Preview(cell, stack);
        ASSERT_EQ(Snapshot(), before) << "board " << board << ": the preview left a trace";
        const Clears clears = Place(cell, stack);
        // Compares the lists in order, so the same clears in another sequence also fail.
        ASSERT_EQ(marks, clears) << "board " << board << " at " << cell->x << "," << cell->y;
        if (!marks.empty()) ++previewsWithClears;
        Step();  // let the world flush what the placement started
    }
    // Two empty lists agree trivially, so more than 40 of the 800 boards must have cleared
    // something for the comparison to mean anything.
    EXPECT_GT(previewsWithClears, kBoards / 20) << "the boards should clear now and then";
}

INSTANTIATE_TEST_SUITE_P(Rules, DropPreviewTest, ::testing::Values(0, 1), [](const auto& info) {
    return info.param == 0 ? std::string("Search") : std::string("Runs");
});

}  // namespace
}  // namespace hexolo::testing
