#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "board/DataHexa.h"
#include "board/Neighbours.h"

namespace hexolo {

class Random;

// Deals the tray's new stacks from the board's state (data only). The colour on top of a new
// stack is weighted by the colours on top of the board's stacks; how many colours may appear
// grows with the placements made in the level.
class TrayGenerator {
  public:
    static constexpr int32_t ColourTableSize = 9;                              // colour ids 0..8
    static constexpr std::array<int32_t, 3> RunCountWeights{20, 70, 10};       // 1, 2, 3 runs
    static constexpr std::array<int32_t, 4> RunLengthWeights{20, 30, 30, 20};  // 1..4 tiles

    // The tables one deal draws from; built once per deal, before any slot is drawn.
    struct Tables {
        int32_t ColourLimit = 0;                   // L
        std::array<int32_t, ColourTableSize> W{};  // running sums of the colour weights
        int32_t T = 0;                             // total colour weight (= W[8])
        int32_t LowerColourCount = 0;              // lower runs use colours below this
        std::array<int32_t, 3> RunCount = RunCountWeights;
        std::array<int32_t, 4> RunLength = RunLengthWeights;
    };

    // What a deal reads off a board, gathered cell by cell (rows, then columns) from whichever
    // board it is: the live cells or the bot's data cells.
    struct BoardTally {
        std::array<int32_t, ColourTableSize> TopWeight{};  // tiles on top, by colour
        std::array<int32_t, 4> E{};                        // cells of any state holding 0 to 3 runs
        // One cell with `runs` runs and `top` its top run (null when it holds none). A top
        // colour of 9 or more is outside the table (level data never holds one): out_of_range.
        void Add(size_t runs, const DataHexa* top);
    };

    // L = 4 + min(CountMove / (min(CountLoseStreak, 6) + 6), 4).
    static int32_t ColourLimit(int32_t CountMove, int32_t CountLoseStreak);

    // Colour weights from the board's top runs, the crowding adjustment and the running sums.
    // `materialCount` is the number of defined tile colours.
    static Tables MakeTables(const CellGrid& board, int32_t CountMove, int32_t CountLoseStreak,
                             int32_t MinCountColor, int32_t materialCount);
    static Tables MakeTables(const BoardTally& board, int32_t CountMove, int32_t CountLoseStreak,
                             int32_t MinCountColor, int32_t materialCount);

    // One new stack, bottom run first: 1 to 3 runs of 1 to 4 tiles, no two adjacent runs of
    // one colour.
    static std::vector<DataHexa> DrawStack(const Tables& tables, Random& rng);

  private:
    // Index of the first entry whose running sum is above `draw`.
    template <std::size_t N>
    static int32_t Pick(const std::array<int32_t, N>& weights, int32_t draw);
};

}  // namespace hexolo
