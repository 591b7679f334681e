/*
 * Carries levels from the generator to the game: the tool's scene makes a record, is torn down,
 * and gives way to the game's scene on the same world, which loads the record through the driver.
 * Comparing the text at both ends shows whether a cell was lost or changed on the way.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/CellLane.h"
#include "play/GameController.h"
#include "sim/SimDriver.h"
#include "tests/tools/ToolFixture.h"
#include "tools/levels/CreateLevel.h"

namespace hexolo::testing {
namespace {

using GeneratedLevelPlayTest = ToolFixture;

// A generated record, loaded by the game as a catalogue level, builds the same board and takes a
// placement.
TEST_F(GeneratedLevelPlayTest, AGeneratedLevelLoadsAndPlays) {
    for (uint64_t seed : {1u, 5u, 9u, 23u}) {
        Open(ToolKind::Levels);
        // Seeding after Open keeps draws made while the tool starts from shifting the generated
        // level.
        rng.Seed(seed);
        levels().CreateMap();
        const std::string record = levels().Record();
        scene.TearDown(world());

        scene = GameScene::Build(world());
        GameController& game = *scene.Game;
        game.SetCache(false);  // the last round's placement was saved
        SimDriver driver(world(), scene, &clock);
        // The record goes in before the level command, which then loads it as level 10.
        ASSERT_NE(driver.Execute("record " + record)->find("\"ok\":true"), std::string::npos);
        ASSERT_NE(driver.Execute("level 10")->find("\"ok\":true"), std::string::npos);
        ASSERT_EQ(game.CountErrorLoadMap, 0) << record;
        EXPECT_EQ(game.CurrentRecord, record);
        EXPECT_EQ(game.BoardSaveString(), record);
        EXPECT_EQ(CountLogged("LoadMap"), 0) << record;

        // The loop has no early exit, so the last free cell in board order is taken.
        const CellLane* free = nullptr;
        for (const CellLane* cell : game.BoardCells())
            if (cell->TypeLane == TypeLane::DEFAULT && cell->DataCell.empty()) free = cell;
        ASSERT_NE(free, nullptr) << record;
        const std::string place =
            "place 0 " + std::to_string(free->x) + " " + std::to_string(free->y);
        EXPECT_EQ(driver.Execute(place), "{\"ok\":true,\"placed\":true}") << record;
        EXPECT_EQ(game.CountMove, 1);
        scene.TearDown(world());
    }
}

}  // namespace
}  // namespace hexolo::testing
