/*
 * Follows a level's text from the tool to its output file and back. The tool shows a catalogue or
 * generated level, Record turns the board into text, and the N key appends that text as a quoted
 * line to the file and the log; the tests then read the lines, unquote them and run the game's own
 * parsers over them. The ways a write can fail are covered too, each with its message on screen.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "board/BoardHost.h"
#include "board/catalogue/LevelHexa.h"
#include "board/catalogue/LevelRecord.h"
#include "board/catalogue/MapHexa.h"
#include "board/catalogue/MapRecord.h"
#include "engine/ui/Text.h"
#include "tests/tools/ToolFixture.h"
#include "tools/levels/CreateLevel.h"

namespace hexolo::testing {
namespace {

// The leading fields are the map id, the target score and the number of colours; the cell entries
// follow in rising order of cell number.
constexpr const char* kRecord6 =
    "6;350;8;2,L,250;5,L,100;6,L,200;7,L,150;8,L,200;9,L,100;20,W;22,34;24,W";

class LevelOutputTest : public ToolFixture {
  protected:
    void SetUp() override {
        ToolFixture::SetUp();
        Open(ToolKind::Levels, 6);
    }
    std::vector<std::string> Written() const { return FileLines(CreateLevel::OutputFile); }
};

TEST_F(LevelOutputTest, ShowsTheCatalogueLevelAsItsRecordReads) {
    // The title counts from 1 and CurrentLevel from 0, so level 6 is shown as Level 7.
    EXPECT_EQ(levels().TextLevel->GetText(), "Level 7");
    EXPECT_EQ(levels().Record(), kRecord6);
    EXPECT_TRUE(BoardHost::Instance->HasLevelGenerator()) << "icons keep their turn";
    // Records written in board order read back unchanged: watch, lock, wood, ice over a stack.
    for (int32_t level : {3, 39, 49, 502}) {
        levels().CurrentLevel = level;
        levels().LoadMap();
        EXPECT_EQ(levels().Record(), LevelHexa::ListLevel()[static_cast<size_t>(level)]);
    }
    // Back to level 6, so that the key's single step forward is seen as 7.
    levels().CurrentLevel = 6;
    levels().LoadMap();
    Press(Key::LeftControl);
    EXPECT_EQ(levels().CurrentLevel, 7);
    EXPECT_EQ(levels().TextLevel->GetText(), "Level 8");
}

TEST_F(LevelOutputTest, TheLastCatalogueLevelIsNotPassed) {
    const auto last = static_cast<int32_t>(LevelHexa::ListLevel().size()) - 1;
    levels().CurrentLevel = last;
    levels().LoadMap();
    Press(Key::LeftControl);
    // The key must leave the index where it is, as one more would lie past the end of the list.
    EXPECT_EQ(levels().CurrentLevel, last);
    EXPECT_EQ(levels().Record(), LevelHexa::ListLevel().back());
}

TEST_F(LevelOutputTest, KeyNTwiceAppendsTwoLinesToTheFileAndTheLog) {
    Press(Key::N);
    Press(Key::N);
    // The quotes and the comma make the line an entry of a string list; Unquote takes them off
    // again.
    const std::string line = std::string("\"") + kRecord6 + "\",";
    EXPECT_EQ(Written(), (std::vector<std::string>{line, line}));
    EXPECT_EQ(CountLogged(line), 2);
    EXPECT_EQ(levels().TextMessage->GetText(), "Written to LevelCreate.txt");
    EXPECT_EQ(levels().TextWritten->GetText(), line);
    EXPECT_TRUE(levels().LastWriteOk);
}

TEST_F(LevelOutputTest, TheFileIsAppendedToNeverTruncated) {
    // The unnamed stream closes at the end of this statement, so the old line is on disk before
    // the key is pressed.
    std::ofstream(dataDir / CreateLevel::OutputFile) << "\"0;100;5;\",\n";
    Press(Key::N);
    ASSERT_EQ(Written().size(), 2u);
    EXPECT_EQ(Written()[0], "\"0;100;5;\",");
}

TEST_F(LevelOutputTest, AWriteThatFailsIsReportedOnScreen) {
    // A folder with the output file's name makes opening it for writing fail.
    std::filesystem::create_directories(dataDir / CreateLevel::OutputFile);  // not a file
    Press(Key::N);
    EXPECT_FALSE(levels().LastWriteOk);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the rest of the message, the reason, open.
    EXPECT_EQ(levels().TextMessage->GetText().rfind("Could not write LevelCreate.txt: ", 0), 0u)
        << levels().TextMessage->GetText();
    EXPECT_EQ(CountLogged("ERROR CreateLevel: Could not write LevelCreate.txt"), 1);
}

TEST_F(LevelOutputTest, WithoutADataFolderNothingIsWrittenAndTheScreenSaysSo) {
    // Only the tool's setting is emptied; the folder on disk is still there, so the message comes
    // from the missing setting and not from a failed open.
    levels().DataFolder.clear();
    Press(Key::N);
    EXPECT_FALSE(levels().LastWriteOk);
    EXPECT_EQ(levels().TextMessage->GetText(), "Could not write LevelCreate.txt: no data folder");
}

// Every record the generator writes reads back with the game's parsers and keeps to what the
// game can load: cells on the map, one record each, counts 1 to 3, colours with a tile look.
TEST_F(LevelOutputTest, EveryWrittenRecordParsesBack) {
    // Each round makes a new level with B and writes it with N, so 60 seeds must give exactly 60
    // lines.
    for (uint64_t seed = 0; seed < 60; ++seed) {
        rng.Seed(seed);
        Press(Key::B);
        Press(Key::N);
    }
    const auto lines = Written();
    ASSERT_EQ(lines.size(), 60u);
    std::set<int32_t> mapsSeen;
    for (const std::string& line : lines) {
        const std::string text = Unquote(line);
        std::string error;
        const auto level = ParseLevel(text, &error);
        ASSERT_TRUE(level.has_value()) << error << ": " << line;
        mapsSeen.insert(level->MapId);
        const auto map = ParseMap(MapHexa::ListMap().at(static_cast<size_t>(level->MapId)));
        ASSERT_TRUE(map.has_value());
        EXPECT_GT(level->TargetScore, 0);
        EXPECT_LE(level->MinCountColor, 9) << line;
        std::set<int32_t> named;
        for (const CellRecord& cell : level->Cells) {
            EXPECT_TRUE(map->HasCell(cell.H)) << line;
            // Inserting a number that is already in the set returns false, which exposes a second
            // record for the same cell.
            EXPECT_TRUE(named.insert(cell.H).second) << "two records for " << cell.H;
            if (cell.Kind == CellRecordKind::ICE || cell.Kind == CellRecordKind::WOOD) {
                EXPECT_GE(cell.Count, 1);
                EXPECT_LE(cell.Count, 3);
            }
            if (cell.Kind == CellRecordKind::LOCK) {
                EXPECT_GT(cell.Count, 0);
            }
            // Colour ids count from 0, so a level with 8 colours may use 0 to 7.
            for (const DataHexa& run : cell.Stack) EXPECT_LT(run.ColorId, level->MinCountColor);
        }
    }
    // Guards against a generator stuck on a few maps, which would make the checks above prove
    // little.
    EXPECT_GT(mapsSeen.size(), 20u) << "random maps";
}

TEST_F(LevelOutputTest, AFixedSeedGivesAFixedLevel) {
    rng.Seed(42);
    levels().CreateMap();
    const std::string first = levels().Record();
    // Seeding again restarts the sequence. The second level is built over the first, so equal
    // records also show that nothing of the old board leaks into the new one.
    rng.Seed(42);
    levels().CreateMap();
    EXPECT_EQ(levels().Record(), first);
    EXPECT_EQ(levels().TextLevel->GetText(), "New level");
}

}  // namespace
}  // namespace hexolo::testing
