/*
 * Checks the built-in map and level lists, the parsers that read them, and the rule that turns a
 * level number into a list record. The catalogue tests share one parsed copy of both lists,
 * reached through Data(), in which a level's MapId is an index into the maps. They compare that
 * copy with fixed counts, ranges and averages, so a change to one list row can fail several tests
 * at once. The parser tests mostly use short texts of their own and also pin what must be refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "board/catalogue/LevelHexa.h"
#include "board/catalogue/LevelRecord.h"
#include "board/catalogue/MapHexa.h"
#include "board/catalogue/MapRecord.h"
#include "board/catalogue/RecordLimits.h"
#include "board/catalogue/StackText.h"

namespace hexolo {
namespace {

// Several tests index the parsed levels up to this number without a bounds check, so it must not
// exceed the length of the list.
constexpr int kLevels = 503;
constexpr int kMaps = 74;

// The compiled catalogues, parsed once for every test.
struct Catalogue {
    std::vector<MapRecord> Maps;
    std::vector<LevelRecord> Levels;
    // Holds one line for each row that did not parse, with its text and the reason; empty when
    // both lists parsed.
    std::vector<std::string> Errors;

    Catalogue() {
        for (const auto& text : MapHexa::ListMap()) {
            std::string error;
            auto map = ParseMap(text, &error);
            if (!map) Errors.push_back("map \"" + text + "\": " + error);
            // A row that fails still takes its place as an empty record. Dropping it would shift
            // the later maps and make each MapId after it point at the wrong one.
            Maps.push_back(map.value_or(MapRecord{}));
        }
        for (const auto& text : LevelHexa::ListLevel()) {
            std::string error;
            auto level = ParseLevel(text, &error);
            if (!level) Errors.push_back("level \"" + text + "\": " + error);
            Levels.push_back(level.value_or(LevelRecord{}));
        }
    }
};

const Catalogue& Data() {
    // Built on the first call and shared from then on; the const reference keeps one test from
    // changing what the next one reads.
    static const Catalogue catalogue;
    return catalogue;
}

int CountKind(const LevelRecord& level, CellRecordKind kind) {
    return static_cast<int>(std::count_if(level.Cells.begin(), level.Cells.end(),
                                          [kind](const CellRecord& c) { return c.Kind == kind; }));
}

// Counts tiles, not runs: "2404" is two runs of four tiles, so its height is 8 while the vector's
// size is 2.
int Height(const std::vector<DataHexa>& stack) {
    int height = 0;
    for (const auto& run : stack) height += run.CountColor;
    return height;
}

TEST(Catalogue, ListsHaveTheirSizesAndEveryRecordParses) {
    EXPECT_EQ(LevelHexa::ListLevel().size(), static_cast<size_t>(kLevels));
    EXPECT_EQ(MapHexa::ListMap().size(), static_cast<size_t>(kMaps));
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Data().Errors.empty()) << Data().Errors.front();
}

// ------------------------------------------------------------------ maps

TEST(MapCatalogue, SpotRowsAreVerbatim) {
    // Keys are positions in the list, which are also the ids that levels use, so moving a row
    // breaks this test even if its text is unchanged.
    const std::map<int, std::string> rows = {
        {0, "5,5;-1,-1,1,-1,-1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,-1,1,1,1,-1"},
        {15, "5,6;1,-1,-1,-1,-1,1,1,1,-1,-1,1,1,1,1,1,1,1,1,1,1,-1,1,1,1,1,-1,-1,-1,1,1"},
        {49, "6,5;1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1"},
        {57, "6,5;-1,1,1,-1,1,-1,1,1,1,1,1,-1,1,1,1,1,1,1,-1,1,1,1,1,1,-1,1,-1,1,1,-1"},
        {73,
         "6,6;1,1,1,1,1,-1,1,1,1,1,1,1,1,1,-1,-1,1,1,1,1,-1,-1,1,1,1,1,1,1,1,1,-1,1,1,1,1,"
         "1"},
    };
    for (const auto& [id, text] : rows) EXPECT_EQ(MapHexa::ListMap().at(id), text) << id;
}

TEST(MapCatalogue, SizesCellsAndDistinctTexts) {
    std::map<std::pair<int, int>, int> sizes;
    for (const auto& map : Data().Maps) {
        ++sizes[{map.SizeX, map.SizeY}];
        EXPECT_GE(map.CellCount(), 17);
        EXPECT_LE(map.CellCount(), 32);
        // A rule of the list, not of the parser: ParseMap also accepts values such as 0 and 5.
        for (int32_t v : map.Values) EXPECT_TRUE(v == 1 || v == -1) << v;
    }
    // The four counts add up to the 74 maps, so no other size can occur.
    const std::map<std::pair<int, int>, int> expected = {
        {{5, 5}, 33}, {{5, 6}, 16}, {{6, 5}, 9}, {{6, 6}, 16}};
    EXPECT_EQ(sizes, expected);
    EXPECT_EQ(Data().Maps[0].CellCount(), 19);
    const std::set<std::string> distinct(MapHexa::ListMap().begin(), MapHexa::ListMap().end());
    // 67 different texts among 74 rows: seven rows repeat the text of another row under an id of
    // their own.
    EXPECT_EQ(distinct.size(), 67u);
}

// ------------------------------------------------------------------ level rows and headers

TEST(LevelCatalogue, TellingRowsAreVerbatim) {
    // Stack texts must keep their leading zeros: "05" in row 3 is one run of colour 0, five tiles
    // high.
    const std::map<int, std::string> rows = {
        {0, "0;100;5;"},
        {1, "1;200;6;2,35;5,45;10,55"},
        {3, "3;250;7;2,0414;5,05;9,05;15,15;19,15;20,W;22,1404;24,W"},
        {6, "6;350;8;2,L,250;5,L,100;6,L,200;7,L,150;8,L,200;9,L,100;20,W;22,34;24,W"},
        {39,
         "71;500;9;4,3272;5,W;8,7404;12,4404;14,WOOD,1;16,W;19,W;21,WOOD,1;23,0414;27,5414;30,W;"
         "31,2252"},
        {49,
         "14;375;8;0,L,75;5,L,125;10,L,175;11,6474;12,ICE,2,6373;13,4474;15,W;17,55;19,W;20,L,"
         "225;21,5363;23,5343"},
        {502,
         "0;325;8;2,L,50;5,W;7,L,100;9,W;10,220222;12,L,150;14,423212;17,L,200;21,227222;22,L,"
         "250;23,422262"},
    };
    for (const auto& [index, text] : rows) EXPECT_EQ(LevelHexa::ListLevel().at(index), text);
}

TEST(LevelCatalogue, EveryMapIsUsedByOneToFourteenLevels) {
    std::map<int, int> use;
    for (const auto& level : Data().Levels) ++use[level.MapId];
    // use[id] adds a zero entry for a map no level uses, so the lower bound reports it. After the
    // loop all 74 ids are keys, and a larger size can only come from an id outside the list.
    for (int id = 0; id < kMaps; ++id) {
        EXPECT_GE(use[id], 1) << id;
        EXPECT_LE(use[id], 14) << id;
    }
    EXPECT_EQ(use.size(), static_cast<size_t>(kMaps));  // no id outside the map list
}

TEST(LevelCatalogue, TargetScores) {
    std::map<int, int> use;
    for (const auto& level : Data().Levels) ++use[level.TargetScore];
    EXPECT_EQ(Data().Levels[0].TargetScore, 100);
    EXPECT_EQ(use[100], 1);
    // std::map keeps its keys sorted, so the first and last entries are the lowest and highest
    // target.
    EXPECT_EQ(use.begin()->first, 100);
    EXPECT_EQ(use.rbegin()->first, 525);
    EXPECT_EQ(use[320], 1);
    EXPECT_EQ(use[380], 1);
    // 320 and 380 are the only targets off the grid of 25, and each is used once.
    for (const auto& [value, count] : use) {
        if (value != 320 && value != 380) {
            EXPECT_EQ(value % 25, 0) << value;
        }
    }
    EXPECT_EQ(use[400], 72);
    EXPECT_EQ(use[300], 71);
    EXPECT_EQ(use[325], 64);
    EXPECT_EQ(use[350], 61);
    // 61 is the smallest count among the four targets above, so staying below it proves that those
    // four are the most used.
    for (const auto& [value, count] : use) {
        if (value != 400 && value != 300 && value != 325 && value != 350) {
            EXPECT_LT(count, 61);
        }
    }
}

TEST(LevelCatalogue, ColourCounts) {
    std::map<int, int> use;
    for (const auto& level : Data().Levels) ++use[level.MinCountColor];
    const std::map<int, int> expected = {{5, 1}, {6, 1}, {7, 3}, {8, 324}, {9, 173}, {10, 1}};
    EXPECT_EQ(use, expected);
    // The five levels with fewer than 8 colours (1 + 1 + 3 in the table above) therefore all lie
    // among the first ten.
    for (int i = 10; i < kLevels; ++i) EXPECT_GE(Data().Levels[i].MinCountColor, 8) << i;
}

// ------------------------------------------------------------------ cell records

TEST(LevelCatalogue, EveryCellRecordNamesADistinctExistingCellAndLeavesRoomToPlay) {
    // HasCell rejects an index that is outside the map or on a hole, and the failed insert shows a
    // cell named twice.
    for (int i = 0; i < kLevels; ++i) {
        const auto& level = Data().Levels[i];
        const auto& map = Data().Maps.at(level.MapId);
        std::set<int32_t> named;
        for (const auto& cell : level.Cells) {
            EXPECT_TRUE(map.HasCell(cell.H)) << "level " << i << " cell " << cell.H;
            EXPECT_TRUE(named.insert(cell.H).second) << "level " << i << " cell " << cell.H;
        }
        // Cells without a record start free. A map of 19 cells can carry at most 13 records under
        // this rule.
        EXPECT_GE(map.CellCount() - static_cast<int>(named.size()), 6) << "level " << i;
    }
}

TEST(LevelCatalogue, StacksStayWithinTheirLimits) {
    std::map<int, int> heights;
    for (int i = 0; i < kLevels; ++i) {
        const auto& level = Data().Levels[i];
        for (const auto& cell : level.Cells) {
            // Watch, lock, wood and bare ice records have no stack, and counting them would put a
            // height of 0 into the map.
            if (cell.Stack.empty()) continue;
            const int height = Height(cell.Stack);
            ++heights[height];
            EXPECT_GE(height, 2) << i << " " << cell.StackText;
            EXPECT_LE(height, 18) << i << " " << cell.StackText;
            EXPECT_LE(cell.Stack.size(), 6u) << i << " " << cell.StackText;
            for (size_t r = 0; r < cell.Stack.size(); ++r) {
                const auto& run = cell.Stack[r];
                EXPECT_LE(run.CountColor, 5) << i << " " << cell.StackText;
                EXPECT_LE(run.ColorId, 8) << i << " " << cell.StackText;
                // Colour ids start at 0, so a level with 8 colours may use 0 to 7. The fixed limit
                // of 8 above would let colour 8 through in such a level.
                EXPECT_LT(run.ColorId, level.MinCountColor) << i << " " << cell.StackText;
                // Two touching runs of one colour are really a single run. The parser accepts
                // them, as "9191" shows, so the list itself has to keep this rule.
                if (r > 0) {
                    EXPECT_NE(run.ColorId, cell.Stack[r - 1].ColorId) << cell.StackText;
                }
            }
        }
    }
    EXPECT_EQ(heights.begin()->first, 2);
    EXPECT_EQ(heights.rbegin()->first, 18);
    // Putting the count first lets the reverse sort order the pairs by use, with the larger height
    // first on a tie. The five leading heights then go into a set, so their order among themselves
    // does not matter.
    std::vector<std::pair<int, int>> byUse;
    for (const auto& [height, count] : heights) byUse.emplace_back(count, height);
    std::sort(byUse.rbegin(), byUse.rend());
    std::set<int> common;
    for (int k = 0; k < 5; ++k) common.insert(byUse[k].second);
    EXPECT_EQ(common, (std::set<int>{4, 6, 8, 9, 12}));
}

TEST(LevelCatalogue, LockScores) {
    std::map<int, int> use;
    int atOrAboveTarget = 0;
    int multiples = 0;
    int total = 0;
    for (const auto& level : Data().Levels) {
        for (const auto& cell : level.Cells) {
            if (cell.Kind != CellRecordKind::LOCK) continue;
            ++use[cell.Count];
            ++total;
            // The comparison adds 1 or 0 to the counter; the next line works the same way.
            multiples += cell.Count % 25 == 0;
            // Counts locks that ask for at least the level's own target. Row 6 adds none: its
            // target is 350 and its highest lock asks for 250.
            atOrAboveTarget += cell.Count >= level.TargetScore;
        }
    }
    EXPECT_EQ(use.begin()->first, 20);
    EXPECT_EQ(use.rbegin()->first, 400);
    // More than three quarters are multiples of 25, written with whole numbers to avoid a
    // division.
    EXPECT_GT(multiples * 4, total * 3);
    EXPECT_EQ(atOrAboveTarget, 39);
    std::vector<std::pair<int, int>> byUse;
    for (const auto& [score, count] : use) byUse.emplace_back(count, score);
    std::sort(byUse.rbegin(), byUse.rend());
    EXPECT_EQ((std::set<int>{byUse[0].second, byUse[1].second, byUse[2].second}),
              (std::set<int>{50, 100, 150}));
}

TEST(LevelCatalogue, IceAndWoodCounts) {
    int ice = 0;
    int bareIce = 0;
    int wood = 0;
    for (const auto& level : Data().Levels) {
        for (const auto& cell : level.Cells) {
            if (cell.Kind == CellRecordKind::ICE) {
                ++ice;
                // Bare ice is an ICE record without a stack text, such as "9,ICE,1".
                bareIce += cell.Stack.empty();
            }
            wood += cell.Kind == CellRecordKind::WOOD;
            if (cell.Kind == CellRecordKind::ICE || cell.Kind == CellRecordKind::WOOD) {
                EXPECT_GE(cell.Count, 1);
                EXPECT_LE(cell.Count, 3);
            }
        }
    }
    EXPECT_EQ(ice, 300);
    EXPECT_EQ(bareIce, 3);
    EXPECT_EQ(wood, 262);
}

TEST(LevelCatalogue, PerLevelMaximaAndFirstAppearances) {
    std::map<CellRecordKind, int> first;
    for (int i = 0; i < kLevels; ++i) {
        const auto& level = Data().Levels[i];
        EXPECT_LE(CountKind(level, CellRecordKind::STACK), 14) << i;
        EXPECT_LE(CountKind(level, CellRecordKind::WATCH), 6) << i;
        EXPECT_LE(CountKind(level, CellRecordKind::LOCK), 12) << i;
        // try_emplace leaves an existing entry alone, and the levels are walked upwards, so the
        // first level that shows a kind is the one kept.
        for (const auto& cell : level.Cells) first.try_emplace(cell.Kind, i);
    }
    // A kind that never appears would read as 0 here, which matches none of the four expected
    // levels.
    EXPECT_EQ(first[CellRecordKind::WATCH], 3);
    EXPECT_EQ(first[CellRecordKind::LOCK], 6);
    EXPECT_EQ(first[CellRecordKind::WOOD], 39);
    EXPECT_EQ(first[CellRecordKind::ICE], 49);
}

// Expected figures for one block of levels, with First and Last both included. The last five
// numbers are records of that kind per level, on average.
struct RangeRow {
    int First, Last, TargetMin, TargetMax, TargetMean;
    std::map<int, int> Colours;  // empty: not given exactly
    double Stacks, Watch, Lock, Ice, Wood;
};

TEST(LevelCatalogue, PerRangeAveragesFollowTheTable) {
    // The rows join without a gap from level 0 to 502. Where colours are given, their counts add
    // up to the size of the block, for example 69 + 34 = 103 in the last row.
    const std::vector<RangeRow> table = {
        {0, 49, 100, 500, 352, {}, 4.5, 2.0, 3.5, 0.02, 0.2},
        {50, 99, 250, 500, 386, {{8, 45}, {9, 5}}, 6.8, 2.3, 3.4, 0.46, 0.52},
        {100, 199, 200, 500, 338, {{8, 56}, {9, 44}}, 5.9, 2.5, 3.2, 0.70, 0.47},
        {200, 299, 200, 500, 327, {{8, 59}, {9, 41}}, 5.8, 2.4, 3.2, 0.57, 0.58},
        {300, 399, 200, 525, 343, {{8, 57}, {9, 42}, {10, 1}}, 6.2, 2.5, 3.6, 0.52, 0.78},
        {400, 502, 200, 525, 339, {{8, 69}, {9, 34}}, 5.8, 2.2, 3.3, 0.94, 0.42},
    };
    // The tolerance is 15 percent of the expected value, so small averages are in effect exact:
    // 0.02 over 50 levels means one ice record, because two would give 0.04.
    const auto near = [](double actual, double expected) {
        return std::abs(actual - expected) <= 0.15 * expected;
    };
    for (const auto& row : table) {
        // Both ends belong to the range, hence the + 1: levels 400 to 502 are 103 levels.
        const double size = row.Last - row.First + 1;
        // The minimum starts far above the largest target a level may have, so the first level
        // replaces it.
        int targetMin = 1 << 30, targetMax = 0;
        double target = 0;
        std::map<int, int> colours;
        std::map<CellRecordKind, double> kinds;
        for (int i = row.First; i <= row.Last; ++i) {
            const auto& level = Data().Levels[i];
            targetMin = std::min(targetMin, level.TargetScore);
            targetMax = std::max(targetMax, level.TargetScore);
            target += level.TargetScore;
            ++colours[level.MinCountColor];
            for (const auto& cell : level.Cells) kinds[cell.Kind] += 1;
        }
        SCOPED_TRACE("levels " + std::to_string(row.First) + "-" + std::to_string(row.Last));
        EXPECT_EQ(targetMin, row.TargetMin);
        EXPECT_EQ(targetMax, row.TargetMax);
        EXPECT_TRUE(near(target / size, row.TargetMean)) << target / size;
        if (!row.Colours.empty()) {
            EXPECT_EQ(colours, row.Colours);
        }
        EXPECT_TRUE(near(kinds[CellRecordKind::STACK] / size, row.Stacks));
        EXPECT_TRUE(near(kinds[CellRecordKind::WATCH] / size, row.Watch));
        EXPECT_TRUE(near(kinds[CellRecordKind::LOCK] / size, row.Lock));
        EXPECT_TRUE(near(kinds[CellRecordKind::ICE] / size, row.Ice));
        EXPECT_TRUE(near(kinds[CellRecordKind::WOOD] / size, row.Wood));
    }
    // The first range: mostly 8 colours, fewer only in the first levels.
    int eights = 0;
    for (int i = 0; i < 50; ++i) {
        const int colours = Data().Levels[i].MinCountColor;
        eights += colours == 8;
        if (colours < 8) {
            EXPECT_LT(i, 10) << i;
        }
    }
    // More than half of the first 50 levels.
    EXPECT_GT(eights, 25);
}

TEST(LevelCatalogue, NoStackStartsNextToTheSameTopColour) {
    // The hand-made row 49 freezes a stack with top colour 7 between two stacks with top 7; the
    // ice keeps it out of merges until it breaks. Every other level keeps the rule.
    const std::set<std::tuple<int, int32_t, int32_t>> known = {{49, 11, 12}, {49, 12, 13}};
    // Each entry is a level, the lower cell index and the higher one.
    std::set<std::tuple<int, int32_t, int32_t>> found;
    for (int i = 0; i < kLevels; ++i) {
        const auto& level = Data().Levels[i];
        const auto& map = Data().Maps.at(level.MapId);
        std::map<int32_t, int32_t> tops;
        for (const auto& cell : level.Cells) {
            // Stacks are stored bottom first, so back() is the top run. Stacks under ice are
            // included, which is why row 49 shows up: cells 11, 12 and 13 all end in "74" or "73",
            // colour 7.
            if (!cell.Stack.empty()) tops[cell.H] = cell.Stack.back().ColorId;
        }
        for (const auto& [h, top] : tops) {
            for (int32_t n : map.NeighbourIndexes(h)) {
                const auto other = tops.find(n);
                // Neighbours see each other, so n > h keeps one report for each pair.
                if (n > h && other != tops.end() && other->second == top) found.insert({i, h, n});
            }
        }
    }
    EXPECT_EQ(found, known);
}

// ------------------------------------------------------------------ selection rule

TEST(LevelSelection, LevelsPastTheListCycleThroughItsLast200Records) {
    // Past the end, records 303 to 502 repeat. Level 1000000 gives (1000000 - 303) % 200 = 97, and
    // 303 + 97 is record 400.
    const std::vector<std::pair<int32_t, int32_t>> cases = {
        {0, 0},     {302, 302}, {502, 502},  {503, 303},    {702, 502},
        {703, 303}, {903, 303}, {1003, 403}, {1000000, 400}};
    for (const auto& [level, record] : cases) {
        EXPECT_EQ(LevelHexa::RecordIndexForLevel(level), record) << level;
        EXPECT_EQ(LevelHexa::RecordForLevel(level), LevelHexa::ListLevel()[record]) << level;
    }
    // Same as subtracting 200 while past the end of the list.
    for (int32_t level = 0; level < 3000; ++level) {
        int32_t index = level;
        while (index >= kLevels) index -= 200;
        ASSERT_EQ(LevelHexa::RecordIndexForLevel(level), index) << level;
    }
    // A negative level gives an empty text instead of some record of the list.
    EXPECT_TRUE(LevelHexa::RecordForLevel(-1).empty());
}

// ------------------------------------------------------------------ parsers

TEST(ParseStackText, ReadsDigitPairsBottomFirst) {
    // In each pair the first digit is the colour and the second the number of tiles: "2404" is
    // four tiles of colour 2 with four of colour 0 on top.
    EXPECT_EQ(ParseStackText("2404"), (std::vector<DataHexa>{{2, 4}, {0, 4}}));
    EXPECT_EQ(ParseStackText("34"), (std::vector<DataHexa>{{3, 4}}));
    EXPECT_EQ(ParseStackText("9191"), (std::vector<DataHexa>{{9, 1}, {9, 1}}));  // one run a pair
    EXPECT_EQ(ParseStackText(""), std::vector<DataHexa>{});
}

TEST(ParseStackText, RejectsMalformedTexts) {
    // An odd number of characters, a character that is no digit, or a run of zero tiles spoils the
    // whole text; spaces are not trimmed.
    for (const char* text : {"2", "240", "2a", "a2", "20", "2400", "-1", " 24", "2 ", "24;"}) {
        EXPECT_EQ(ParseStackText(text), std::nullopt) << '"' << text << '"';
    }
}

TEST(ParseStackText, HoldsAtMostSixteenRuns) {
    std::string text;
    // Alternating colours with nine tiles each gives exactly the allowed number of runs, so the
    // "11" added below is one run too many.
    for (size_t i = 0; i < RecordLimits::MaxStackRuns; ++i) text += i % 2 == 0 ? "19" : "29";
    ASSERT_TRUE(ParseStackText(text));
    EXPECT_EQ(ParseStackText(text)->size(), RecordLimits::MaxStackRuns);
    EXPECT_EQ(ParseStackText(text + "11"), std::nullopt);
    // These are 50,000 well-formed pairs, so only their number can be the ground for refusal.
    EXPECT_EQ(ParseStackText(std::string(100'000, '1')), std::nullopt);
}

TEST(ParseMap, ReadsSizeAndValues) {
    const auto map = ParseMap(MapHexa::ListMap()[0]);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->SizeX, 5);
    EXPECT_EQ(map->SizeY, 5);
    EXPECT_FALSE(map->HasCell(0, 0));
    EXPECT_TRUE(map->HasCell(0, 2));
    EXPECT_FALSE(map->HasCell(4, 0));
    // Indexes outside the map are answered with false: -1 lies before the first cell and 25 just
    // past the last of a 5 x 5 map.
    EXPECT_FALSE(map->HasCell(-1));
    EXPECT_FALSE(map->HasCell(25));
    EXPECT_EQ(map->RowOf(12), 2);  // on a 5-column map cell 12 is row 2, column 2
    EXPECT_EQ(map->ColOf(12), 2);

    const auto wide = ParseMap("3,2;1,-1,0,5,1,1");
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->Values, (std::vector<int32_t>{1, -1, 0, 5, 1, 1}));
    EXPECT_EQ(wide->CellCount(), 5);  // any value of 0 or more is a cell
}

TEST(ParseMap, NeighboursKeepTheSearchOrder) {
    const auto map = ParseMap(MapHexa::ListMap()[10]);  // 5 x 5, every slot a cell
    ASSERT_TRUE(map);
    const auto at = [](int r, int c) { return r * 5 + c; };
    // The columns are staggered. A cell in an odd column touches three cells in the row above and
    // one below; in an even column it is one above and three below. The vectors are compared in
    // order, so the neighbours must come by rising index.
    EXPECT_EQ(map->NeighbourIndexes(at(2, 3)),
              (std::vector<int32_t>{at(1, 2), at(1, 3), at(1, 4), at(2, 2), at(2, 4), at(3, 3)}));
    EXPECT_EQ(map->NeighbourIndexes(at(2, 2)),
              (std::vector<int32_t>{at(1, 2), at(2, 1), at(2, 3), at(3, 1), at(3, 2), at(3, 3)}));
    // Neighbours beyond the edge are left out, which leaves the corner three of its six.
    EXPECT_EQ(map->NeighbourIndexes(at(0, 0)),
              (std::vector<int32_t>{at(0, 1), at(1, 0), at(1, 1)}));
    // Map 0 has no cell at (0, 1) or (0, 3): the top cell (0, 2) has only lower neighbours.
    const auto holed = ParseMap(MapHexa::ListMap()[0]);
    ASSERT_TRUE(holed);
    EXPECT_EQ(holed->NeighbourIndexes(at(0, 2)),
              (std::vector<int32_t>{at(1, 1), at(1, 2), at(1, 3)}));
    // Map 0 has cells at (1, 0) and (1, 1), but (0, 0) is itself a hole, and a hole has no
    // neighbours.
    EXPECT_TRUE(holed->NeighbourIndexes(at(0, 0)).empty());
}

TEST(ParseMap, RejectsMalformedRecords) {
    // The number of values must be exactly width times height: "2,1" takes neither one value nor
    // three. A trailing comma, a space or a number too large for 32 bits also spoils the record.
    for (const char* text :
         {"", "5,5", "5,5;", "5;1", "x,1;1", "1,1,1;1", "0,0;", "-1,2;1,1", "2,1;1", "2,1;1,1,1",
          "2,1;1,", "2,1;1,x", "2,1;1, 1", "2,1;1;1", "2,1;1,99999999999",
          "17,1;1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1",  // wider than any board can be
          "1,2147483647;1"}) {
        // A fresh string for each text, so a message left by the one before cannot satisfy the
        // check below.
        std::string error;
        EXPECT_EQ(ParseMap(text, &error).has_value(), false) << '"' << text << '"';
        EXPECT_FALSE(error.empty()) << '"' << text << '"';
    }
}

TEST(ParseLevel, ReadsHeaderAndEveryKindOfCellRecord) {
    // The cell indexes are out of order on purpose of the check: the parsed records keep the order
    // of the text and are not sorted by cell.
    const auto level = ParseLevel("14;375;8;12,ICE,2,6373;9,ICE,1;14,WOOD,1;2,L,250;22,34;5,W");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->MapId, 14);
    EXPECT_EQ(level->TargetScore, 375);
    EXPECT_EQ(level->MinCountColor, 8);
    // ASSERT, because the lines below index six records and must not run on a shorter list.
    ASSERT_EQ(level->Cells.size(), 6u);
    const auto& c = level->Cells;
    EXPECT_EQ(c[0].H, 12);
    EXPECT_EQ(c[0].Kind, CellRecordKind::ICE);
    EXPECT_EQ(c[0].Count, 2);
    EXPECT_EQ(c[0].StackText, "6373");
    EXPECT_EQ(c[0].Stack, (std::vector<DataHexa>{{6, 3}, {7, 3}}));
    EXPECT_EQ(c[1].Kind, CellRecordKind::ICE);
    EXPECT_EQ(c[1].Count, 1);
    EXPECT_TRUE(c[1].Stack.empty());
    EXPECT_EQ(c[2].Kind, CellRecordKind::WOOD);
    EXPECT_EQ(c[2].Count, 1);
    EXPECT_EQ(c[3].Kind, CellRecordKind::LOCK);
    EXPECT_EQ(c[3].Count, 250);
    EXPECT_TRUE(c[3].Stack.empty());
    EXPECT_EQ(c[4].Kind, CellRecordKind::STACK);
    EXPECT_EQ(c[4].StackText, "34");
    EXPECT_EQ(c[4].Stack, (std::vector<DataHexa>{{3, 4}}));
    EXPECT_EQ(c[5].Kind, CellRecordKind::WATCH);
    EXPECT_EQ(c[5].H, 5);
}

TEST(ParseLevel, AcceptsTheEdgesOfEveryRange) {
    // Cells 3 and 4 are holes in map 0, yet the text parses: ParseLevel does not look at the map.
    // The catalogue test on cell records makes that comparison for the built-in levels.
    const auto level =
        ParseLevel("0;1000000;10;2,L,0;3,L,214748;4,L,400;5,ICE,3,24;6,WOOD,1;7,ICE,1");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->TargetScore, RecordLimits::MaxTargetScore);
    EXPECT_EQ(level->Cells[0].Count, 0);
    EXPECT_EQ(level->Cells[1].Count, RecordLimits::MaxLockScore);
    // A lock above the target stays valid: it never opens before the win.
    EXPECT_TRUE(ParseLevel("0;100;1;2,L,400"));
}

TEST(ParseLevel, RefusesTextsLongerThanAnyBoardNeeds) {
    // The padding consists of empty records, which are skipped in a shorter text, so length alone
    // can cause the refusal.
    std::string record = "0;100;5";
    while (record.size() <= RecordLimits::MaxLevelText) record += ";";
    std::string error;
    EXPECT_FALSE(ParseLevel(record, &error));
    EXPECT_NE(error.find("too long"), std::string::npos) << error;
}

TEST(ParseLevel, SkipsEmptyRecords) {
    for (const char* text : {"0;100;5;", "0;100;5", "0;100;5;;", "0;100;5;;;"}) {
        const auto level = ParseLevel(text);
        ASSERT_TRUE(level) << text;
        EXPECT_EQ(level->TargetScore, 100);
        EXPECT_TRUE(level->Cells.empty()) << text;
    }
    // The closing semicolon adds no fourth record.
    const auto saved = ParseLevel("5;300;8;3,ICE,1,03;7,2452;20,W;");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Cells.size(), 3u);
}

TEST(ParseLevel, RejectsMalformedRecords) {
    for (const char* text : {
             "",                   // no header
             "0;100",              // colours missing
             "a;100;5",            // header not decimal
             "0;1e2;5",            //
             "0;100;5;3",          // record without a kind
             "0;100;5;x,W",        // cell index not decimal
             "0;100;5;3,W,1",      // watch takes no count
             "0;100;5;3,L",        // lock without a score
             "0;100;5;3,L,x",      //
             "0;100;5;3,L,50,24",  //
             "0;100;5;3,ICE",      // ice without a count
             "0;100;5;3,ICE,1,2",  // odd stack text
             "0;100;5;3,ICE,1,24,1",
             "0;100;5;3,WOOD",      //
             "0;100;5;3,WOOD,1,1",  //
             "0;100;5;3,245",       // odd stack text
             "0;100;5;3,20",        // a run of no tiles
             "0;100;5;3,24,5",      //
             "0;100;5;3,w",         // kinds are case-sensitive: "w" is a (bad) stack text
             "0;100;5;3,ice,1",     //
             // Values that parse but that the game cannot mean.
             "0;0;5",                      // a target of 0 would win during the load
             "0;-25;5",                    //
             "0;1000001;5",                //
             "0;100;0",                    // no colour in play
             "0;100;11",                   //
             "-1;100;5",                   // no such map
             "0;100;5;-3,24",              // no such cell
             "0;100;5;256,24",             //
             "0;100;5;3,WOOD,0",           // wood and ice counts are 1 to 3
             "0;100;5;3,WOOD,4",           //
             "0;100;5;3,WOOD,5",           //
             "0;100;5;3,WOOD,10",          //
             "0;100;5;3,WOOD,2147483647",  //
             "0;100;5;3,ICE,0,24",         //
             "0;100;5;3,ICE,-1",           //
             "0;100;5;3,ICE,4,24",         //
             "0;100;5;3,ICE,2000000,24",   //
             "0;100;5;3,L,-1",             //
             "0;100;5;3,L,214749",         // past what a lock's undo record can hold
             "0;100;5;3,24;3,W",           // two records for one cell
             "0;100;5;3,W;3,WOOD,1",       //
         }) {
        std::string error;
        // A refusal has to show in both ways, as an empty optional and as a message with the
        // reason.
        EXPECT_FALSE(ParseLevel(text, &error).has_value()) << '"' << text << '"';
        EXPECT_FALSE(error.empty()) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace hexolo
