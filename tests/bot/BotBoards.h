#pragma once

#include <initializer_list>
#include <string>

#include "bot/BotLevel.h"
#include "engine/platform/Random.h"

namespace hexolo::testing {

// Boards for the bot's tests, written as level records ("map;target;colours;cells").
struct BotBoards {
    // The level laid out, or a failed test.
    static BotLevel Load(const std::string& record);
    // Map 10 (a full 5 x 5 board, cell index row * 5 + column) with the cell records `cells`
    // ("h,record" joined by ';'), every cell not named a watch cell except those in `free`.
    static std::string FullBoard(std::initializer_list<int> free, const std::string& cells = "",
                                 int target = 500);
    // A tray from three stack texts ("" for a used slot).
    static BotTray Tray(const std::string& a, const std::string& b, const std::string& c);

    // A seeded random level on one of the catalogue's 5 x 5 maps: stacks of few colours (so
    // that merges, clears and the search all happen), empty cells, and now and then ice with a
    // frozen stack, wood, a lock or a watch cell.
    static std::string RandomRecord(Random& rng, int emptyPercent = 35);
    // Three random tray stacks of 1 to 3 runs, now and then a used slot when `allowUsed`.
    static BotTray RandomTray(Random& rng, bool allowUsed = false);
    static std::string RandomStack(Random& rng, int runs, int maxCount, int colours);
    // A free cell of the board drawn at random; the board must have one.
    static CellIndex RandomFreeCell(const BotBoard& board, Random& rng);
};

}  // namespace hexolo::testing
