/*
 * Checks which cells count as neighbours on a hexagonal board stored as a plain grid of rows and
 * columns. Odd columns are raised, so the side neighbours of a cell depend on whether its column
 * is odd or even. The order of the result is fixed too, and the last test holds it against the
 * neighbour lists computed from the map records.
 */
#include <gtest/gtest.h>

#include <utility>

#include "tests/support/board/BoardFixture.h"
#include "board/catalogue/MapHexa.h"
#include "board/catalogue/MapRecord.h"

namespace hexolo::testing {
namespace {

using Positions = std::vector<std::pair<int, int>>;

// Pairs are row then column: a cell's x is its row and its y is its column.
Positions PositionsOf(const std::vector<CellLane*>& cells) {
    Positions out;
    for (const CellLane* c : cells) out.emplace_back(c->x, c->y);
    return out;
}

class NeighboursTest : public BoardFixture {};

TEST_F(NeighboursTest, FixedOrderOnAFullBoard) {
    const CellGrid grid = LayOut("5,5;1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1");
    struct Case {
        int row, col;
        Positions expected;
    };
    // Results run row by row, then by column. From (2,3), a raised odd column, the sides lie in
    // rows 1 and 2; from (2,2) they lie in rows 2 and 3.
    const Case cases[] = {
        {2, 3, {{1, 2}, {1, 3}, {1, 4}, {2, 2}, {2, 4}, {3, 3}}},  // odd column
        {2, 2, {{1, 2}, {2, 1}, {2, 3}, {3, 1}, {3, 2}, {3, 3}}},  // even column
        {0, 0, {{0, 1}, {1, 0}, {1, 1}}},                          // corner
        {0, 1, {{0, 0}, {0, 2}, {1, 1}}},                          // raised odd column, top
        {4, 4, {{3, 4}, {4, 3}}},                                  // bottom right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.row << "," << c.col);
        EXPECT_EQ(PositionsOf(GetNeighbourCells(grid, c.row, c.col)), c.expected);
    }
}

TEST_F(NeighboursTest, MissingCellsAreSkippedInOrder) {
    // No cell at (1,3) nor at the ends of the bottom row.
    const CellGrid grid = LayOut("5,5;-1,-1,1,-1,-1,1,1,1,-1,1,1,1,1,1,1,1,1,1,1,1,-1,1,1,1,-1");
    EXPECT_EQ(PositionsOf(GetNeighbourCells(grid, *grid[2][3])),
              (Positions{{1, 2}, {1, 4}, {2, 2}, {2, 4}, {3, 3}}));
    EXPECT_EQ(PositionsOf(GetNeighbourCells(grid, 3, 0)), (Positions{{2, 0}, {3, 1}, {4, 1}}));
}

// Board cells and the catalogue's map records agree on every neighbour of every map.
TEST_F(NeighboursTest, AgreesWithTheMapRecordsOfTheCatalogue) {
    for (const std::string& text : MapHexa::ListMap()) {
        const auto map = ParseMap(text);
        ASSERT_TRUE(map);
        // Places without a cell stay null, which is how the grid marks a hole.
        CellGrid grid(map->SizeY, std::vector<CellLane*>(map->SizeX, nullptr));
        for (int r = 0; r < map->SizeY; ++r) {
            for (int c = 0; c < map->SizeX; ++c) {
                if (!map->HasCell(r, c)) continue;
                // The cells all get the same position, since neighbours follow from row and column
                // alone.
                grid[r][c] = MakeCell({}, r, c);
            }
        }
        for (int h = 0; h < map->SizeX * map->SizeY; ++h) {
            if (!map->HasCell(h)) continue;
            std::vector<int32_t> indexes;
            for (const CellLane* n : GetNeighbourCells(grid, map->RowOf(h), map->ColOf(h)))
                indexes.push_back(n->x * map->SizeX + n->y);
            // The row-major indexes must match in order as well as in content; on a map 5 wide,
            // cell (2,3) is 2 * 5 + 3 = 13.
            ASSERT_EQ(indexes, map->NeighbourIndexes(h)) << text << " cell " << h;
        }
    }
}

}  // namespace
}  // namespace hexolo::testing
