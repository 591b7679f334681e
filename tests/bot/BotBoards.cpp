/*
 * Writes level records, trays and stacks as text and turns them into bot boards through the game's
 * own parsers, so a test states a board in one short string. FullBoard and RandomRecord give a
 * record that Load lays out; Tray and RandomTray fill the three slots by way of ParseStackText.
 * The random helpers draw from the caller's generator, so the order of the draws decides what a
 * seed produces.
 */
#include "tests/bot/BotBoards.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "board/catalogue/MapHexa.h"
#include "board/catalogue/MapRecord.h"
#include "board/catalogue/StackText.h"

namespace hexolo::testing {

namespace {

// Map 0 to 10 of the catalogue are 5 x 5 boards, all but the last with a few holes.
constexpr int kMaps = 11;
constexpr int kSlots = 25;
constexpr int kColours = 4;

}  // namespace

BotLevel BotBoards::Load(const std::string& record) {
    std::string error;
    auto level = LoadLevelRecord(record, &error);
    EXPECT_TRUE(level.has_value()) << record << ": " << error;
    // EXPECT_TRUE does not leave the function, so a bad record is reported and the caller still
    // gets a usable open board.
    if (!level) return LoadLevelRecord("10;100;5").value();
    return std::move(*level);
}

std::string BotBoards::FullBoard(std::initializer_list<int> free, const std::string& cells,
                                 int target) {
    std::string record = "10;" + std::to_string(target) + ";5";
    // The leading ';' makes a search for ";2," match only a whole cell number: in "12,ICE,1,33"
    // neither cell 2 nor cell 1 counts as named.
    const std::string named = ";" + cells;
    for (int h = 0; h < kSlots; ++h) {
        if (std::find(free.begin(), free.end(), h) != free.end()) continue;
        if (named.find(";" + std::to_string(h) + ",") != std::string::npos) continue;
        record += ";" + std::to_string(h) + ",W";
    }
    // Free cells get no entry at all. With free {7} and cells "2,09" the record holds 23 watch
    // cells, then the red nine.
    return cells.empty() ? record : record + ";" + cells;
}

BotTray BotBoards::Tray(const std::string& a, const std::string& b, const std::string& c) {
    BotTray tray{};
    const std::string texts[3] = {a, b, c};
    for (size_t i = 0; i < 3; ++i) {
        const auto runs = ParseStackText(texts[i]);
        EXPECT_TRUE(runs.has_value()) << texts[i];
        if (runs) tray[i].SetData(*runs);
    }
    return tray;
}

std::string BotBoards::RandomStack(Random& rng, int runs, int maxCount, int colours) {
    std::string s;
    int last = -1;
    for (int i = 0; i < runs; ++i) {
        int colour = rng.Range(0, colours);
        // Keeps neighbouring runs different in colour, or they would be one run: with four colours
        // a second 3 becomes 0. This needs at least two colours.
        if (colour == last) colour = (colour + 1) % colours;
        last = colour;
        // One digit for the colour and one for the count, so maxCount must stay below 10.
        s += std::to_string(colour) + std::to_string(rng.Range(1, maxCount + 1));
    }
    return s;
}

std::string BotBoards::RandomRecord(Random& rng, int emptyPercent) {
    const int mapId = rng.Range(0, kMaps);
    const MapRecord map = *ParseMap(MapHexa::ListMap()[static_cast<size_t>(mapId)]);
    std::string record = std::to_string(mapId) + ";" + std::to_string(rng.Range(100, 400)) + ";" +
                         std::to_string(kColours);
    for (int h = 0; h < kSlots; ++h) {
        if (!map.HasCell(h)) continue;
        // One roll picks the kind of cell. At 35 percent empty: 0 to 34 empty, 35 to 38 ice, 39 to
        // 41 wood, 42 and 43 a lock, 44 a watch cell, 45 to 99 a stack.
        const int roll = rng.Range(0, 100);
        if (roll < emptyPercent) continue;
        record += ";" + std::to_string(h) + ",";
        if (roll < emptyPercent + 4) {
            record += "ICE," + std::to_string(rng.Range(1, 4)) + "," +
                      RandomStack(rng, rng.Range(1, 3), 6, kColours);
        } else if (roll < emptyPercent + 7) {
            record += "WOOD," + std::to_string(rng.Range(1, 4));
        } else if (roll < emptyPercent + 9) {
            // A lock at 0, 10 or 20.
            record += "L," + std::to_string(rng.Range(0, 3) * 10);
        } else if (roll < emptyPercent + 10) {
            record += "W";
        } else {
            record += RandomStack(rng, rng.Range(1, 4), 7, kColours);
        }
    }
    return record;
}

CellIndex BotBoards::RandomFreeCell(const BotBoard& board, Random& rng) {
    std::vector<CellIndex> free;
    board.GetCellFree(free);
    EXPECT_FALSE(free.empty());
    return free.empty() ? 0
                        : free[static_cast<size_t>(rng.Range(0, static_cast<int>(free.size())))];
}

BotTray BotBoards::RandomTray(Random& rng, bool allowUsed) {
    BotTray tray{};
    for (DataCellBot& slot : tray) {
        // One slot in four is left without runs, which stands for a used slot.
        if (allowUsed && rng.Range(0, 4) == 0) continue;
        slot.SetData(*ParseStackText(RandomStack(rng, rng.Range(1, 4), 4, kColours)));
    }
    return tray;
}

}  // namespace hexolo::testing
