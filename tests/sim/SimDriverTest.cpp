/*
 * Text commands go in and one-line JSON answers come out: a test feeds lines to the driver through
 * Run, then looks for pieces of the answer or checks the game, clock and store behind it. Commands
 * in a test build on each other, so order matters: a record has to come before the level that uses
 * it, and wait-idle has to run before anything that needs a settled board. ReadTray turns the tray
 * part of an answer back into numbers for comparison. The command parser and the JSON writer are
 * also tested alone, without a world.
 */
#include <gtest/gtest.h>

#include <regex>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "board/catalogue/LevelHexa.h"
#include "engine/platform/WallClock.h"
#include "play/notices/NotificationNewBooster.h"
#include "sim/JsonWriter.h"
#include "sim/SimCommand.h"
#include "sim/SimDriver.h"
#include "tests/support/scene/DriverFixture.h"

namespace hexolo::testing {
namespace {

// Reads the nested integer arrays that follow `key` in a JSON text ("tray":[[[1,2]],...]).
std::vector<std::vector<std::vector<int>>> ReadTray(const std::string& json) {
    std::vector<std::vector<std::vector<int>>> tray;
    size_t i = json.find("\"tray\":[");
    // ASSERT cannot be used in a function that returns a value, so the failure is recorded here
    // and the early return keeps the loop from starting at a bad position.
    EXPECT_NE(i, std::string::npos);
    if (i == std::string::npos) return tray;
    // Eight characters are the length of the searched text, so reading starts just inside the
    // outer bracket. That is why depth begins at 1: depth 2 opens a slot, depth 3 a run within it,
    // and depth 0 ends the tray.
    i += 8;
    int depth = 1;
    std::string number;
    while (i < json.size() && depth > 0) {
        const char c = json[i++];
        if (c == '[') {
            ++depth;
            if (depth == 2) tray.emplace_back();
            if (depth == 3) tray.back().emplace_back();
        } else if (c == ']' || c == ',') {
            // A number ends at a comma or a closing bracket. The empty check matters for the comma
            // after a bracket and for an empty slot, where no run exists to push into:
            // [[],[[0,3]]] gives one empty slot and one with the run {0,3}.
            if (!number.empty()) tray.back().back().push_back(std::stoi(number));
            number.clear();
            if (c == ']') --depth;
        } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-') {
            number += c;
        }
    }
    return tray;
}

class SimDriverTest : public DriverFixture {
  protected:
    // For lines that must produce an answer. A blank line or a comment gives none and would fail
    // here, so tests of those call Execute directly. After a failure the empty string lets the
    // test run on.
    std::string Run(const std::string& line) {
        const auto answer = driver->Execute(line);
        EXPECT_TRUE(answer.has_value()) << line;
        return answer.value_or("");
    }
};

TEST_F(SimDriverTest, LevelSixThenStateShowsLocksWatchCellsStackAndTray) {
    const std::string level = Run("level 6");
    // rfind with position 0 can match only at the start, so comparing with 0 means "begins with".
    EXPECT_EQ(level.rfind("{\"ok\":true,\"level\":6,", 0), 0u) << level;
    EXPECT_NE(level.find("\"shown\":true"), std::string::npos) << level;

    const std::string state = Run("state");
    EXPECT_EQ(state.rfind("{\"ok\":true,", 0), 0u);
    // The level number of the command indexes ListLevel directly, counting from 0.
    EXPECT_NE(state.find("\"record\":\"" + std::string(LevelHexa::ListLevel()[6]) + "\""),
              std::string::npos);
    EXPECT_NE(state.find("\"mapId\":6,\"target\":350,\"minCountColor\":8,\"score\":0,"
                         "\"countMove\":0,\"isPlaying\":true"),
              std::string::npos)
        << state;
    // Most entries stop at a comma, leaving the fields after it unchecked. The last is complete:
    // its single run [3,4] is four tiles of colour 3, hence "tiles":4.
    const char* cells[] = {
        "{\"row\":0,\"col\":2,\"type\":\"LOCK\",\"runs\":[],\"lock\":250,",
        "{\"row\":1,\"col\":0,\"type\":\"LOCK\",\"runs\":[],\"lock\":100,",
        "{\"row\":1,\"col\":1,\"type\":\"LOCK\",\"runs\":[],\"lock\":200,",
        "{\"row\":1,\"col\":2,\"type\":\"LOCK\",\"runs\":[],\"lock\":150,",
        "{\"row\":1,\"col\":3,\"type\":\"LOCK\",\"runs\":[],\"lock\":200,",
        "{\"row\":1,\"col\":4,\"type\":\"LOCK\",\"runs\":[],\"lock\":100,",
        "{\"row\":4,\"col\":0,\"type\":\"WATCH\",\"runs\":[],",
        "{\"row\":4,\"col\":4,\"type\":\"WATCH\",\"runs\":[],",
        "{\"row\":4,\"col\":2,\"type\":\"DEFAULT\",\"runs\":[[3,4]],\"lock\":0,\"ice\":0,"
        "\"wood\":0,\"tiles\":4}",
    };
    for (const char* cell : cells) EXPECT_NE(state.find(cell), std::string::npos) << cell;

    const auto tray = ReadTray(state);
    ASSERT_EQ(tray.size(), 3u) << state;
    // A run is {colour, count}. Colours stay below the level's 8, and neighbouring runs must
    // differ in colour, since two alike would be one longer run.
    for (const auto& stack : tray) {
        ASSERT_GE(stack.size(), 1u);
        ASSERT_LE(stack.size(), 3u);
        for (size_t k = 0; k < stack.size(); ++k) {
            ASSERT_EQ(stack[k].size(), 2u);
            EXPECT_GE(stack[k][0], 0);
            EXPECT_LT(stack[k][0], 8);
            EXPECT_GE(stack[k][1], 1);
            EXPECT_LE(stack[k][1], 4);
            if (k > 0) {
                EXPECT_NE(stack[k][0], stack[k - 1][0]);
            }
            // No placement yet: lower runs use the first four colours.
            if (k + 1 < stack.size()) {
                EXPECT_LT(stack[k][0], 4);
            }
        }
    }
}

TEST_F(SimDriverTest, RecordAppliesToTheNextLevelOnly) {
    Run("record \"6;120;5;22,34\"");
    Run("level 6");
    // 120 is the second field of the given record. The second load goes back to the listed record
    // with its 350, so the override was used up by the first.
    EXPECT_EQ(game().TargetScore, 120);
    Run("level 6");
    EXPECT_EQ(game().TargetScore, 350);
}

TEST_F(SimDriverTest, AFailingRecordIsAnErrorAndTheHomeScreenShows) {
    Run("record \"6;350;8;0,34\"");
    EXPECT_EQ(Run("level 6"),
              "{\"ok\":false,\"error\":\"level 6 could not be loaded (10 attempts); the home "
              "screen is shown\"}");
    const std::string state = Run("state");
    EXPECT_NE(state.find("\"name\":\"home\""), std::string::npos) << state;
    EXPECT_NE(state.find("\"message\":\"This level could not be loaded.\""), std::string::npos)
        << state;
}

// A malformed sequence costs one replacement mark per rejected byte, not one for the whole
// sequence: the three surrogate bytes give three marks. The mark comes back as a six-character
// ASCII escape, while valid non-ASCII text is echoed raw.
TEST_F(SimDriverTest, AnswersAreValidUtf8WhateverTheInput) {
    const struct {
        const char* Line;
        const char* Echo;  // how the bad command's name comes back
    } cases[] = {
        {"\xff\xfe", "\\ufffd\\ufffd"},
        {"\xc3\x28", "\\ufffd("},                              // a lead byte without its follower
        {"\xc0\xaf", "\\ufffd\\ufffd"},                        // overlong
        {"\xed\xa0\x80", "\\ufffd\\ufffd\\ufffd"},             // a surrogate
        {"\xf4\x90\x80\x80", "\\ufffd\\ufffd\\ufffd\\ufffd"},  // past U+10FFFF
        {"\xe2\x82", "\\ufffd\\ufffd"},                        // cut short
        {"caf\xc3\xa9", "caf\xc3\xa9"},                        // well-formed text passes through
    };
    for (const auto& c : cases)
        EXPECT_EQ(Run(c.Line),
                  std::string("{\"ok\":false,\"error\":\"unknown command: ") + c.Echo + "\"}")
            << c.Line;
}

TEST_F(SimDriverTest, TraySetsAndEmptiesSlots) {
    Run("level 6");
    const std::string answer = Run("tray 1 0315");
    EXPECT_EQ(answer.rfind("{\"ok\":true,\"tray\":[", 0), 0u) << answer;
    // The digits are read in pairs of colour and count: 0315 is three tiles of colour 0, then five
    // of colour 1, which makes the 8 tile objects checked next.
    EXPECT_EQ(ReadTray(answer).at(1), (std::vector<std::vector<int>>{{0, 3}, {1, 5}}));
    EXPECT_EQ(game().BottomCell[1]->ListHexaObject.size(), 8u);
    // The quoted empty word still counts as an argument, and it is what empties the slot. Both the
    // data and the tile objects have to go, or the two would disagree.
    Run("tray 1 \"\"");
    EXPECT_TRUE(game().BottomCell[1]->DataCell.empty());
    EXPECT_TRUE(game().BottomCell[1]->ListHexaObject.empty());
}

TEST_F(SimDriverTest, BadCommandsAnswerErrorsAndChangeNothing) {
    Run("level 6");
    // A copy, so that a later change to the slot shows up. Two of the bad lines aim at this very
    // slot: "1" is half a pair, and "95" asks for colour 9 in a level of 8 colours.
    const auto before = game().BottomCell[0]->DataCell;
    for (const char* line :
         {"jump", "level", "level -1", "level x", "tray 3 15", "tray 0 1", "tray 0 95", "frames",
          "frames -2", "clock tomorrow", "store", "state now", "\"unclosed"}) {
        const std::string answer = Run(line);
        EXPECT_EQ(answer.rfind("{\"ok\":false,\"error\":\"", 0), 0u) << line << " -> " << answer;
    }
    EXPECT_EQ(game().BottomCell[0]->DataCell, before);
}

TEST_F(SimDriverTest, BlankLinesAndCommentsAreSkipped) {
    EXPECT_FALSE(driver->Execute("").has_value());
    EXPECT_FALSE(driver->Execute("   ").has_value());
    EXPECT_FALSE(driver->Execute("# level 3").has_value());
}

TEST_F(SimDriverTest, ClockMovesByCommandAndByFrames) {
    EXPECT_EQ(Run("clock \"03/07/2025 14:05:09\""),
              "{\"ok\":true,\"now\":\"03/07/2025 14:05:09\"}");
    // 14:05:09 plus 61 seconds carries into the minute and gives 14:06:10. The 120 frames below
    // then add two seconds.
    EXPECT_EQ(Run("clock +61"), "{\"ok\":true,\"now\":\"03/07/2025 14:06:10\"}");
    Run("frames 120");
    EXPECT_EQ(FormatDateTime(clock.Now()), "03/07/2025 14:06:12");
}

TEST_F(SimDriverTest, ClockStopsAtTheLastTimeTheStoredTextHolds) {
    Run("clock \"12/31/9999 23:59:00\"");
    // One minute more would reach the year 10000, which no longer fits a four-digit year. The +59
    // below lands exactly on the last second allowed.
    EXPECT_EQ(Run("clock +60"),
              "{\"ok\":false,\"error\":\"the clock cannot pass 12/31/9999 23:59:59\"}");
    EXPECT_EQ(FormatDateTime(clock.Now()), "12/31/9999 23:59:00")
        << "a refused command changes nothing";
    EXPECT_EQ(Run("clock +59"), "{\"ok\":true,\"now\":\"12/31/9999 23:59:59\"}");
    Run("frames 120");
    EXPECT_EQ(FormatDateTime(clock.Now()), "12/31/9999 23:59:59") << "frames stop there too";
    // The text at the limit must still parse, since a stored time is read back from it.
    EXPECT_TRUE(ParseDateTime(FormatDateTime(clock.Now())));
}

TEST_F(SimDriverTest, StoreReportsTypedValuesAndNull) {
    store.SetString("Name", "a\"b");
    store.SetFloat("Ratio", 0.5f);
    store.SetIntArray("List", {1, 2});
    Run("level 6");
    EXPECT_EQ(Run("store CacheGame"), "{\"ok\":true,\"key\":\"CacheGame\",\"value\":1}");
    EXPECT_EQ(Run("store Name"), "{\"ok\":true,\"key\":\"Name\",\"value\":\"a\\\"b\"}");
    EXPECT_EQ(Run("store Ratio"), "{\"ok\":true,\"key\":\"Ratio\",\"value\":0.5}");
    EXPECT_EQ(Run("store List"), "{\"ok\":true,\"key\":\"List\",\"value\":[1,2]}");
    // A missing key is a successful answer with null, which keeps it apart from the error a bare
    // "store" gives.
    EXPECT_EQ(Run("store Missing"), "{\"ok\":true,\"key\":\"Missing\",\"value\":null}");
}

TEST_F(SimDriverTest, DealAndWaitIdle) {
    Run("level 6");
    const std::string dealt = Run("deal");
    EXPECT_EQ(ReadTray(dealt).size(), 3u);
    // The slots are checked only after the wait, because a fresh deal may still be moving; at rest
    // their x is 0.
    EXPECT_NE(Run("wait-idle").find("\"idle\":true"), std::string::npos);
    for (CellLane* slot : game().BottomCell)
        EXPECT_FLOAT_EQ(slot->MoveObject->LocalPosition().x, 0.f);
    // Quitting just raises a flag on the driver. The loop that feeds it commands has to look at
    // QuitRequested and stop.
    EXPECT_EQ(Run("quit"), "{\"ok\":true}");
    EXPECT_TRUE(driver->QuitRequested());
}

TEST_F(SimDriverTest, BoosterLevelStopsAtItsNotice) {
    const std::string answer = Run("level 2");
    EXPECT_NE(answer.find("\"shown\":false,\"notice\":true"), std::string::npos) << answer;
}

TEST(SimCommandTest, SplitsWordsAndQuotedArguments) {
    std::string error;
    // Extra spaces separate nothing new, spaces inside quotes are kept, and a quoted empty word
    // survives as an empty argument.
    const auto command = ParseSimCommand("  clock  \"03/07/2025 14:05:09\" x \"\"", &error);
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(command->Name, "clock");
    EXPECT_EQ(command->Args, (std::vector<std::string>{"03/07/2025 14:05:09", "x", ""}));
    EXPECT_FALSE(ParseSimCommand("tray 0 \"15", &error).has_value());
    EXPECT_EQ(error, "unclosed quote");
}

TEST(JsonWriterTest, EscapesAndSeparates) {
    JsonWriter w;
    w.BeginObject().Key("a").BeginArray().Int(1).Bool(false).Null().EndArray();
    w.Key("s").String("q\"\\\n\x01").EndObject();
    EXPECT_EQ(w.Text(), "{\"a\":[1,false,null],\"s\":\"q\\\"\\\\\\n\\u0001\"}");
}

// `where` tells a tool driving the window where to press: a drag from a tray slot to a cell's
// "drop" pixel, given as pointer events, lands the stack on that very cell.
TEST_F(SimDriverTest, WhereGivesPixelsThatDropATrayStackOnTheCell) {
    // Nothing follows the last semicolon, so the board starts without stacks and a filled target
    // cell can only come from the drop.
    Run("record \"6;300;8;\"");
    Run("level 6");
    Run("wait-idle");
    const std::string where = Run("where 1080 1920");  // window at the reference size
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        where, m,
        std::regex(R"(\{"row":2,"col":3,"at":\[-?\d+,-?\d+\],"drop":\[(-?\d+),(-?\d+)\]\})")))
        << where;
    // The answer and the pointer commands count y from opposite edges of the window, so 300
    // becomes 1620. The values are taken out now because the next search overwrites m.
    const int dropX = std::stoi(m[1]), dropY = 1920 - std::stoi(m[2]);
    ASSERT_TRUE(std::regex_search(where, m, std::regex(R"(\{"slot":1,"at":\[(-?\d+),(-?\d+)\]\})")))
        << where;
    const int slotX = std::stoi(m[1]), slotY = 1920 - std::stoi(m[2]);
    Run("pointer down " + std::to_string(slotX) + " " + std::to_string(slotY));
    for (int step = 1; step <= 8; ++step) {
        // Multiplying before dividing keeps integer rounding small and makes step 8 land exactly
        // on the drop pixel.
        int x = slotX + (dropX - slotX) * step / 8, y = slotY + (dropY - slotY) * step / 8;
        Run("pointer drag " + std::to_string(x) + " " + std::to_string(y));
    }
    Run("pointer up " + std::to_string(dropX) + " " + std::to_string(dropY));
    Run("wait-idle");
    EXPECT_FALSE(Cell(2, 3)->DataCell.empty()) << Run("state");
}

// A drop that clears leaves its preview's cells listed; loading another level destroys those
// cells, and nothing may point at them afterwards.
TEST_F(SimDriverTest, ANewLevelForgetsTheLastDropsPreview) {
    // Cell 22 is row 4, column 2 on a board five wide (4*5+2), with nine tiles of colour 3. The
    // tray's single tile of that colour goes next to it at row 4, column 1, making ten.
    Run("record \"6;300;8;22,39\"");
    Run("level 6");
    Run("tray 0 31");
    const std::string hover = Run("hover 0 4 1");
    // Without a filled preview here, the empty list expected at the end would prove nothing.
    ASSERT_NE(hover.find("\"eat\":[["), std::string::npos) << hover;
    Run("place 0 4 1");
    Run("wait-idle");
    Run("level 6");  // the board is built anew (from the save)
    EXPECT_NE(Run("state").find("\"eat\":[]"), std::string::npos);
}

// The hammer's notice holds level 3's load with level 2's board still behind it: after its
// Continue, waiting for the level waits for the new board.
TEST_F(SimDriverTest, WaitingForTheLevelAfterABoosterNoticeWaitsForTheNewBoard) {
    Run("level 1");
    const std::string level = Run("level 2");
    ASSERT_NE(level.find("\"notice\":true"), std::string::npos) << level;
    Run("button NotificationNewBooster.OnButtonContinue");
    const std::string waited = Run("wait-screen level");
    // Zero frames would mean the wait was satisfied at once by the old board.
    EXPECT_EQ(waited.find("\"frames\":0,"), std::string::npos) << waited;
    EXPECT_NE(Run("state").find("\"record\":\"" + std::string(LevelHexa::ListLevel()[2]) + "\""),
              std::string::npos);
    EXPECT_FALSE(scene.Game->NotifyNewBooster->Owner().ActiveInHierarchy());
}

}  // namespace
}  // namespace hexolo::testing
