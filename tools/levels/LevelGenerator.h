#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "board/Neighbours.h"

namespace hexolo {

class CellLane;
class GameController;
class Random;

// The random parts of a new level, drawn on a board just laid out from its map: the target and
// reserve, the colour count, the watch cells, the lock cells and the stacks. Every pick is drawn
// from the cells that qualify and stops when there are none.
class LevelGenerator {
  public:
    // The tile colours the game can draw; a level uses at most this many.
    static const int32_t MaxColours;
    static constexpr int32_t MaxStackAttempts = 100;
    // A stack that needed more attempts than this is reported to the log.
    static constexpr int32_t ReportedAttempts = 10;
    static constexpr int32_t ScatteredLockStep = 50;
    static constexpr int32_t LineLockStep = 25;

    struct Target {
        int32_t ScoreTarget = 0;
        int32_t Reserve = 0;  // cells kept free of watch and lock cells, as far as the draws go
    };
    struct StackShape {
        int32_t CountFloor = 0;       // runs per stack, 2-4
        int32_t CountPerFloor = 0;    // tiles per run, 1-3
        int32_t CountColorFloor = 0;  // colours per stack
    };

    // `game` parks the tiles of a stack that is drawn again.
    LevelGenerator(GameController& game, CellGrid& grid, int32_t sizeX, int32_t sizeY, Random& rng);

    // By the number of map slots: 25 gives 200-325 with reserve 16, 30 gives 300-425 with 20,
    // others 400-525 with 24, in steps of 25.
    static Target ChooseTarget(int32_t slots, Random& rng);
    // 8 below 26 cells, 9 below 31, else 10, but never more than the tile colours.
    static int32_t ColourCount(int32_t space);
    // How many watch draws a board of this size gets: SizeX + SizeY + (0 or 1) - 10.
    static int32_t WatchDraws(int32_t sizeX, int32_t sizeY, Random& rng);
    static StackShape ChooseStackShape(Random& rng);

    // GetOpposite: the cell paired with `cell`, or null. On 5-column maps a middle-column cell
    // pairs with the lowest other cell of that column and any other with the cell at column
    // 4 - column of its row; on other maps the cell at the opposite row and column.
    CellLane* GetOpposite(const CellLane& cell) const;

    // `draws` times a random cell becomes a watch cell, and its mirror too; `space` drops by one
    // for each.
    void AddWatchCells(int32_t draws, int32_t& space);
    // One of three lock patterns (scattered, a column, a row); `space` drops by the size of the
    // lock list.
    void AddLockCells(int32_t reserve, int32_t& space);
    // (space - reserve / 2) / 2 times a free cell and its mirror get a stack of one shape.
    void AddStacks(int32_t space, int32_t reserve, int32_t colours);
    // A stack on `cell` (which becomes ordinary), drawn again while a neighbour shows the same
    // top colour, at most MaxStackAttempts times; the number of attempts.
    int32_t GiveStack(CellLane& cell, const StackShape& shape, int32_t colours);

  private:
    CellLane* At(int32_t row, int32_t col) const;
    std::vector<CellLane*> CellsWhere(const std::function<bool(const CellLane&)>& keep) const;
    CellLane* Pick(const std::vector<CellLane*>& candidates);
    bool TouchesSameTop(const CellLane& cell) const;
    void ScatteredLocks(int32_t reserve, int32_t space, std::vector<CellLane*>& list);
    void LineLocks(int32_t reserve, int32_t space, std::vector<CellLane*>& list);

    GameController& game_;
    CellGrid& grid_;
    int32_t sizeX_;
    int32_t sizeY_;
    Random& rng_;
};

}  // namespace hexolo
