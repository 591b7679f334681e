/*
 * Checks the random level generator from its parts up to whole boards. Some tests call its helpers
 * directly for targets, watch draws, mirror cells and stack texts; others let the level tool build
 * a complete map and then inspect the grid. Randomness is pinned by seeds, and where a test
 * collects results in a set and compares it with the full expected set, it asks both that nothing
 * falls outside the range and that every value turns up. The grid holds null where a map has no
 * cell, so walks over it test for that first.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "board/CellLane.h"
#include "board/catalogue/MapHexa.h"
#include "board/catalogue/MapRecord.h"
#include "board/catalogue/StackText.h"
#include "engine/platform/Random.h"
#include "tests/tools/ToolFixture.h"
#include "tools/levels/CreateLevel.h"
#include "tools/levels/LevelGenerator.h"
#include "tools/levels/RandomStack.h"

namespace hexolo::testing {
namespace {

// Map ids whose maps have this many columns and rows.
std::vector<int32_t> MapsOfSize(int32_t sizeX, int32_t sizeY) {
    std::vector<int32_t> ids;
    const auto& maps = MapHexa::ListMap();
    for (size_t id = 0; id < maps.size(); ++id) {
        const auto map = ParseMap(maps[id]);
        // A map text that does not parse is passed over, so the ids returned are those of readable
        // maps only.
        if (map && map->SizeX == sizeX && map->SizeY == sizeY)
            ids.push_back(static_cast<int32_t>(id));
    }
    return ids;
}

int32_t FirstMapWithCells(int32_t cells) {
    const auto& maps = MapHexa::ListMap();
    for (size_t id = 0; id < maps.size(); ++id)
        if (ParseMap(maps[id])->CellCount() == cells) return static_cast<int32_t>(id);
    // No map has that many cells; callers check for the negative id before using it.
    return -1;
}

int CountCells(const CreateLevel& tool, TypeLane type) {
    int n = 0;
    // Null entries are places without a cell and add 0; a cell of the wanted type adds 1.
    for (const auto& row : tool.ListCellMap)
        for (const CellLane* cell : row) n += cell != nullptr && cell->TypeLane == type;
    return n;
}

class LevelGeneratorTest : public ToolFixture {
  protected:
    void SetUp() override {
        ToolFixture::SetUp();
        Open(ToolKind::Levels);
    }
};

TEST_F(LevelGeneratorTest, FiveByFiveMapsGetTargetsFrom200To325AndEightColours) {
    std::set<int32_t> targets;
    for (int32_t id : MapsOfSize(5, 5)) {
        for (uint64_t seed = 0; seed < 6; ++seed) {
            // The id is mixed in so that maps do not all repeat the same draws: map 3 gets the
            // seeds 3, 100, 197 and so on.
            rng.Seed(seed * 97 + static_cast<uint64_t>(id));
            levels().CreateMapOn(id);
            EXPECT_EQ(levels().CountColor, 8);
            EXPECT_GE(levels().ScoreTarget, 200);
            EXPECT_LE(levels().ScoreTarget, 325);
            EXPECT_EQ(levels().ScoreTarget % 25, 0);
            targets.insert(levels().ScoreTarget);
        }
    }
    // Steps of 25 from 200 to 325 give six values, and each must occur somewhere among all the
    // maps and seeds.
    EXPECT_EQ(targets, (std::set<int32_t>{200, 225, 250, 275, 300, 325}));
}

TEST_F(LevelGeneratorTest, TargetAndReserveFollowTheMapArea) {
    struct Case {
        int32_t slots, low, reserve;
    };
    // The lower bound rises by 100 from one size to the next and the spread stays 125, so 30 slots
    // allow 300 to 425. The reserve is a fixed number for each size.
    for (const Case& c : {Case{25, 200, 16}, Case{30, 300, 20}, Case{36, 400, 24}}) {
        for (int i = 0; i < 20; ++i) {
            const auto target = LevelGenerator::ChooseTarget(c.slots, rng);
            EXPECT_GE(target.ScoreTarget, c.low);
            EXPECT_LE(target.ScoreTarget, c.low + 125);
            EXPECT_EQ(target.Reserve, c.reserve);
        }
    }
}

TEST_F(LevelGeneratorTest, WatchDrawsGrowWithTheBoard) {
    struct Case {
        int32_t sizeX, sizeY, low;
    };
    for (const Case& c : {Case{5, 5, 0}, Case{5, 6, 1}, Case{6, 5, 1}, Case{6, 6, 2}}) {
        std::set<int32_t> seen;
        for (int i = 0; i < 40; ++i) seen.insert(LevelGenerator::WatchDraws(c.sizeX, c.sizeY, rng));
        // Each size allows two neighbouring values, and 40 draws must show both. 5 x 6 and 6 x 5
        // share a range, so the orientation does not matter.
        EXPECT_EQ(seen, (std::set<int32_t>{c.low, c.low + 1})) << c.sizeX << "x" << c.sizeY;
    }
}

TEST_F(LevelGeneratorTest, GeneratedBoardsHoldAsManyWatchCellsAsTheirDrawsAllow) {
    // Each draw makes a cell and its mirror watch cells; a cell drawn twice counts once, and later
    // locks and stacks may take some over.
    for (uint64_t seed = 0; seed < 12; ++seed) {
        rng.Seed(seed);
        levels().CreateMapOn(MapsOfSize(5, 5).front());
        // A 5 x 5 board has at most 1 draw, so 1 x 2 = 2 cells; a 6 x 6 board has at most 3 draws,
        // so 3 x 2 = 6. These are upper bounds only.
        EXPECT_LE(CountCells(levels(), TypeLane::WATCH), 2);
        levels().CreateMapOn(MapsOfSize(6, 6).front());
        EXPECT_LE(CountCells(levels(), TypeLane::WATCH), 6);
    }
}

TEST_F(LevelGeneratorTest, AThirtyTwoCellMapStaysWithinTheNineTileColours) {
    EXPECT_EQ(LevelGenerator::ColourCount(25), 8);
    EXPECT_EQ(LevelGenerator::ColourCount(30), 9);
    EXPECT_EQ(LevelGenerator::ColourCount(32), 9);
    const int32_t map = FirstMapWithCells(32);
    ASSERT_GE(map, 0);
    for (uint64_t seed = 0; seed < 10; ++seed) {
        rng.Seed(seed);
        levels().CreateMapOn(map);
        EXPECT_EQ(levels().CountColor, 9);
        for (const auto& row : levels().ListCellMap)
            for (const CellLane* cell : row)
                if (cell != nullptr) {
                    // Colour ids start at 0, so nine colours are the ids 0 to 8.
                    for (const DataHexa& run : cell->DataCell) EXPECT_LT(run.ColorId, 9);
                }
    }
}

TEST_F(LevelGeneratorTest, StacksNeverTouchASameColouredTopWhenADrawAvoidsIt) {
    for (uint64_t seed = 0; seed < 8; ++seed) {
        rng.Seed(seed);
        levels().CreateMap();
        for (const auto& row : levels().ListCellMap)
            for (const CellLane* cell : row) {
                if (cell == nullptr || cell->DataCell.empty()) continue;
                for (const CellLane* next : GetNeighbourCells(levels().ListCellMap, *cell)) {
                    if (next->DataCell.empty()) continue;
                    // The last run in DataCell is the top of the stack, and only the tops of
                    // neighbours are compared; lower runs may share a colour.
                    EXPECT_NE(next->DataCell.back().ColorId, cell->DataCell.back().ColorId)
                        << "seed " << seed << " at " << cell->x << "," << cell->y;
                }
            }
    }
    // No such line in the log means that no stack ran out of attempts, which would have left a
    // clash standing.
    EXPECT_EQ(CountLogged("countCheck = "), 0);
}

TEST_F(LevelGeneratorTest, MirrorPairsFollowTheMapWidth) {
    levels().CurrentLevel = 0;  // map 0: 5 x 5, bottom row without its corners
    levels().LoadMap();
    const CellGrid& grid = levels().ListCellMap;
    LevelGenerator five(game(), levels().ListCellMap, 5, 5, rng);
    // On a board 5 wide the mirror keeps the row and turns column c into 4 - c: column 0 pairs
    // with 4, and 3 with 1.
    EXPECT_EQ(five.GetOpposite(*grid[1][0]), grid[1][4]);
    EXPECT_EQ(five.GetOpposite(*grid[3][3]), grid[3][1]);
    EXPECT_EQ(five.GetOpposite(*grid[0][2]), grid[4][2]) << "the lowest other middle cell";
    // In the middle column 4 - 2 is 2 again, so the partner is another cell of that column. The
    // lowest one is the cell itself here, so the next one up is taken.
    EXPECT_EQ(five.GetOpposite(*grid[4][2]), grid[3][2]);
    EXPECT_EQ(five.GetOpposite(*grid[4][1]), grid[4][3]);

    levels().CreateMapOn(8);  // 5 x 5 with no cell at (0, 4)
    // A new generator is made for each map, because the grid and its size are given to the
    // constructor.
    LevelGenerator eight(game(), levels().ListCellMap, 5, 5, rng);
    EXPECT_EQ(eight.GetOpposite(*levels().ListCellMap[0][0]), nullptr);

    levels().CreateMapOn(MapsOfSize(6, 6).front());  // map 58
    const CellGrid& six = levels().ListCellMap;
    LevelGenerator other(game(), levels().ListCellMap, 6, 6, rng);
    // On a 6 x 6 board both coordinates turn, row r to 5 - r and column c to 5 - c, so (1, 2)
    // pairs with (4, 3).
    EXPECT_EQ(other.GetOpposite(*six[0][0]), six[5][5]);
    EXPECT_EQ(other.GetOpposite(*six[1][2]), six[4][3]);
}

TEST_F(LevelGeneratorTest, PicksStopWhenNoCellQualifies) {
    levels().CurrentLevel = 0;
    levels().LoadMap();
    // With every cell a watch cell, none is left that could take a lock or a stack, so a search
    // that waited for a match would never end.
    for (const auto& row : levels().ListCellMap)
        for (CellLane* cell : row)
            if (cell != nullptr) cell->SetWatch();
    LevelGenerator generator(game(), levels().ListCellMap, 5, 5, rng);
    for (uint64_t seed = 0; seed < 8; ++seed) {  // every lock pattern comes up
        rng.Seed(seed);
        int32_t space = 19;
        generator.AddLockCells(16, space);
        // The space is passed by reference and must stay at 19, since no lock was placed to use it
        // up.
        EXPECT_EQ(space, 19);
    }
    generator.AddStacks(19, 0, 8);
    EXPECT_EQ(CountCells(levels(), TypeLane::WATCH), 19) << "no stack, no lock";
}

TEST_F(LevelGeneratorTest, AStackThatAlwaysClashesStopsAfterAHundredAttemptsAndIsReported) {
    levels().CurrentLevel = 0;
    levels().LoadMap();
    CellGrid& grid = levels().ListCellMap;
    // The text 01 is one tile of colour 0 and 11 is one tile of colour 1. With just these two
    // colours to draw from, whichever ends on top matches one of the neighbours.
    grid[1][2]->SetDefaultLane("01");  // neighbours of (2, 2)
    grid[2][1]->SetDefaultLane("11");
    LevelGenerator generator(game(), grid, 5, 5, rng);
    const int32_t attempts = generator.GiveStack(*grid[2][2], {2, 1, 2}, 2);
    EXPECT_EQ(attempts, LevelGenerator::MaxStackAttempts);
    EXPECT_EQ(CountLogged("countCheck = 100"), 1);
    // Two runs are left in the cell: giving up does not clear it.
    EXPECT_EQ(grid[2][2]->DataCell.size(), 2u) << "the last draw stays";
}

TEST(RandomStackTest, TwoColoursOverThreeFloorsAlternate) {
    std::set<std::string> seen;
    Random rng(7);
    for (int i = 0; i < 40; ++i) seen.insert(RandomStack::StackFromColours(rng, {1, 4}, 3, 2));
    // 1, 4, 1 or 4, 1, 4: each run differs from the one below it.
    EXPECT_EQ(seen, (std::set<std::string>{"124212", "421242"}));
}

TEST(RandomStackTest, StacksUseDistinctDrawnColoursAndNeighbouringRunsDiffer) {
    struct Case {
        int32_t floors, perFloor, colourFloor, colours;
    };
    Random rng(11);
    // The numbers are floors, tiles for each floor, colours in the stack and colours to draw from.
    // The second case has four floors but three colours, so a colour must come back; the last has
    // only two to draw from, so they must alternate.
    for (const Case& c : {Case{2, 1, 2, 8}, Case{4, 3, 3, 9}, Case{3, 2, 3, 8}, Case{4, 1, 2, 2}}) {
        for (int i = 0; i < 30; ++i) {
            const std::string text =
                RandomStack::CreateCellInLane(rng, c.floors, c.perFloor, c.colourFloor, c.colours);
            const auto runs = ParseStackText(text);
            ASSERT_TRUE(runs.has_value()) << text;
            ASSERT_EQ(static_cast<int32_t>(runs->size()), c.floors);
            std::set<int32_t> used;
            for (size_t k = 0; k < runs->size(); ++k) {
                EXPECT_EQ((*runs)[k].CountColor, c.perFloor);
                EXPECT_LT((*runs)[k].ColorId, c.colours);
                if (k > 0) {
                    EXPECT_NE((*runs)[k].ColorId, (*runs)[k - 1].ColorId) << text;
                }
                used.insert((*runs)[k].ColorId);
            }
            // This is an upper bound: the number of colours asked for need not all appear in a
            // stack.
            EXPECT_LE(static_cast<int32_t>(used.size()), c.colourFloor) << text;
        }
    }
}

TEST(RandomStackTest, StackShapesStayInTheirRanges) {
    Random rng(3);
    std::set<int32_t> floors, perFloor, colours;
    for (int i = 0; i < 200; ++i) {
        const auto shape = LevelGenerator::ChooseStackShape(rng);
        floors.insert(shape.CountFloor);
        perFloor.insert(shape.CountPerFloor);
        colours.insert(shape.CountColorFloor);
        // A stack cannot show more colours than it has floors, so a shape with two floors may not
        // ask for three colours.
        EXPECT_LE(shape.CountColorFloor, shape.CountFloor);
    }
    EXPECT_EQ(floors, (std::set<int32_t>{2, 3, 4}));
    EXPECT_EQ(perFloor, (std::set<int32_t>{1, 2, 3}));
    EXPECT_EQ(colours, (std::set<int32_t>{2, 3}));
}

}  // namespace
}  // namespace hexolo::testing
