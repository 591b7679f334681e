/*
 * These tests open the level generator and the map editor through the driver and work them as a
 * user would, with keys, clicks and named buttons. Clicks need pixels, so a test first asks for
 * the state, takes a cell's position from it with PixelOf, and clicks there; results are read from
 * a later state. Developer mode has to be on before a tool is opened. The last test runs the real
 * program on a script and reads the file it leaves behind.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <regex>
#include <string>

#include "engine/core/World.h"
#include "sim/SimDriver.h"
#include "tests/engine/StoreTestSupport.h"
#include "tests/support/scene/DriverFixture.h"
#include "tools/levels/CreateLevel.h"
#include "tools/maps/CreateMap.h"

namespace hexolo::testing {
namespace {

// The driver on the game scene, able to open a tool as hexolo-sim does.
class ToolCommandsTest : public DriverFixture {
  protected:
    void SetUp() override {
        // The base set-up comes first because it provides the driver the callback is attached to.
        // The callback runs on a later "tool" command and takes the running scene down before
        // building the tool in the same world.
        DriverFixture::SetUp();
        dataDir = MakeTestDir();
        driver->OpenTool = [this](ToolKind kind) {
            scene.TearDown(world());
            scene = GameScene::BuildTool(world(), kind, {dataDir, std::nullopt});
        };
    }
    // The screen pixel ("at") the state gives for a cell, as "X Y".
    std::string PixelOf(const std::string& state, const std::string& cellKey) {
        // The pattern cannot cross a closing brace, so the position found belongs to the same
        // entry as the key and not to a later cell.
        const std::regex at(cellKey + "[^}]*\"at\":\\[(-?\\d+),(-?\\d+)\\]");
        std::smatch m;
        EXPECT_TRUE(std::regex_search(state, m, at)) << cellKey;
        // A match holds three parts, the whole and the two numbers. After a failed search there
        // are none, and the empty result avoids reading them.
        return m.size() == 3 ? m[1].str() + " " + m[2].str() : "";
    }

    std::filesystem::path dataDir;
};

TEST_F(ToolCommandsTest, ToolsNeedDeveloperModeAndAKnownName) {
    EXPECT_EQ(Run("tool levels"),
              "{\"ok\":false,\"error\":\"the tools are developer tools: start with --dev\"}");
    world().GetInput().SetDeveloperMode(true);
    EXPECT_EQ(Run("tool cards"),
              "{\"ok\":false,\"error\":\"unknown tool: cards (levels or maps)\"}");
    // Neither refusal may have built the generator: not the one for the mode, nor the one for the
    // name.
    EXPECT_EQ(CreateLevel::Instance, nullptr);
}

TEST_F(ToolCommandsTest, TheLevelGeneratorIsDrivenWithKeysAndClicks) {
    world().GetInput().SetDeveloperMode(true);
    ASSERT_EQ(Run("tool levels"), "{\"ok\":true,\"tool\":\"levels\"}");
    std::string state = Run("state");
    EXPECT_NE(state.find("\"tool\":{\"name\":\"levels\",\"level\":0,\"caption\":\"Level 1\""),
              std::string::npos)
        << state;
    EXPECT_NE(state.find("\"record\":\"0;100;5\""), std::string::npos);

    Run("key Z");
    // The pixel comes from the state read before the key press, which works because choosing ice
    // does not move the cells.
    const std::string click = Run("click " + PixelOf(state, "\"row\":2,\"col\":2"));
    EXPECT_EQ(click, "{\"ok\":true,\"cell\":[2,2]}");
    Run("key N");
    state = Run("state");
    // Row 2, column 2 is cell 12 on a board five wide (2*5+2). The written text is a quoted line
    // ending in a comma, and its quotes are escaped once more inside the JSON.
    EXPECT_NE(state.find("\"written\":\"\\\"0;100;5;12,ICE,1\\\",\",\"fileOk\":true"),
              std::string::npos)
        << state;
    EXPECT_NE(state.find("\"status\":\"Add Ice: 1\""), std::string::npos);
    // A click that hits no cell is not an error; it answers with null.
    EXPECT_EQ(Run("click 5 5"), "{\"ok\":true,\"cell\":null}");
}

TEST_F(ToolCommandsTest, KeyTRatesTheLevelAndWaitRatingWaitsForIt) {
    world().GetInput().SetDeveloperMode(true);
    ASSERT_EQ(Run("tool levels"), "{\"ok\":true,\"tool\":\"levels\"}");
    // Waiting without a started rating is refused at once rather than running frames for a result
    // that cannot come.
    EXPECT_EQ(Run("wait-rating"), "{\"ok\":false,\"error\":\"no rating is under way (key T)\"}");
    EXPECT_NE(Run("state").find("\"rating\":null"), std::string::npos);
    Run("key T");
    const std::string rating = Run("wait-rating");
    // Level 1 on an empty board is never lost.
    EXPECT_EQ(rating,
              "{\"ok\":true,\"rating\":{\"games\":20,\"done\":20,\"finished\":true,"
              "\"label\":\"Win 100%\",\"failed\":false,\"won\":20,\"lost\":0,\"winRate\":1,"
              "\"line\":\"0\\t20\\t 0\\t0\\t0\\t100\"}}");
    // The finished rating stays in the state after the wait and is dropped by key B below.
    EXPECT_NE(Run("state").find("\"rating\":{\"games\":20,\"done\":20"), std::string::npos);
    Run("key B");
    EXPECT_NE(Run("state").find("\"rating\":null"), std::string::npos);
}

TEST_F(ToolCommandsTest, TheMapEditorIsDrivenWithClicksAndButtons) {
    world().GetInput().SetDeveloperMode(true);
    ASSERT_EQ(Run("tool maps"), "{\"ok\":true,\"tool\":\"maps\"}");
    const std::string state = Run("state");
    EXPECT_EQ(Run("click " + PixelOf(state, "\"slot\":0,")), "{\"ok\":true,\"slot\":0}");
    EXPECT_NE(Run("button CreateMap.OnButtonClick").find("\"ok\":true"), std::string::npos);
    EXPECT_NE(Run("button CreateMap.Create").find("\"ok\":true"), std::string::npos);
    const std::string after = Run("state");
    // Slot 0 is the first value of the map, so the clicked slot is the -1 and the untouched ones
    // stay 1.
    const std::string map = "-1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1";
    EXPECT_NE(after.find("\"map\":\"5,5;" + map + "\""), std::string::npos) << after;
    EXPECT_NE(after.find("\"grid\":\"5,5;" + map + "\""), std::string::npos) << after;
    EXPECT_NE(after.find("\"fileOk\":true"), std::string::npos);
    EXPECT_NE(Run("button CreateMap.RowsMore").find("\"ok\":true"), std::string::npos);
    // One more row changes the second number, so size is columns, then rows.
    EXPECT_NE(Run("state").find("\"size\":[5,6]"), std::string::npos);
}

TEST_F(ToolCommandsTest, TheGameHasNoToolPartInItsState) {
    EXPECT_EQ(Run("state").find("\"tool\":"), std::string::npos);
}

// The driver program opens the tool, writes into the data folder it makes, and reopens the tool
// on a restart.
TEST(ToolProcess, HexoloSimWritesTheGeneratedLevelIntoItsDataFolder) {
    const std::filesystem::path dir = MakeTestDir();
    const std::filesystem::path data = dir / "data";
    {
        // The inner block closes the stream, so the whole script is on disk before the program
        // reads it.
        std::ofstream script(dir / "tool.sim");
        script << "tool levels\nkey B\nkey N\nrestart\nkey N\nstate\nquit\n";
    }
    const std::string command = std::string(HEXOLO_SIM_BINARY) + " --dev --seed 4 --data-dir " +
                                data.string() + " < " + (dir / "tool.sim").string() + " > " +
                                (dir / "answers.txt").string() + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string answers = ReadBytes(dir / "answers.txt");
    EXPECT_NE(answers.find("{\"ok\":true,\"tool\":\"levels\"}"), std::string::npos) << answers;
    const std::string lines = ReadBytes(data / "LevelCreate.txt");
    // The first line comes from the N before the restart. What follows it must be exactly one
    // level 1 line, which shows that the restarted tool began again and added to the file instead
    // of replacing it.
    const size_t first = lines.find('\n');
    ASSERT_NE(first, std::string::npos) << lines;
    EXPECT_EQ(lines.substr(first + 1), "\"0;100;5\",\n") << "after the restart: level 1 again";
    EXPECT_NE(answers.find("\"caption\":\"Level 1\""), std::string::npos);
}

}  // namespace
}  // namespace hexolo::testing
