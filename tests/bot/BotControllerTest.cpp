/*
 * Drives the bot inside a running game through Z presses and checks the plan it keeps between
 * them. A press either makes a plan for the tray and plays its first placement, or plays the next
 * placement of the plan it has; a changed board, tray or level makes it plan anew. Placements are
 * carried out on later frames, so the tests step the scene before they read the game's counters.
 * The rest covers MoveBot called directly, the copy of the live board, the batch run and the key
 * binding.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bot/BotController.h"
#include "bot/LiveCopy.h"
#include "engine/core/Object.h"
#include "engine/store/KeyValueStore.h"
#include "meta/wallet/CurrencyManager.h"
#include "tests/bot/BotBoards.h"
#include "tests/support/scene/GameFixture.h"

namespace hexolo::testing {
namespace {

using Press = BotController::Press;
using Move = GameController::BotMove;

class BotControllerTest : public GameFixture {
  protected:
    BotController& bot() { return *scene.Bot; }

    // A Z press and the frame its placement is played on.
    Press Z() {
        const Press press = bot().PressZ();
        // Without these frames the next press would return Waiting, as the placement would still
        // be pending.
        Step(2);
        return press;
    }
    int Occupied() {
        int n = 0;
        for (const CellLane* c : game().BoardCells()) n += !c->DataCell.empty();
        return n;
    }
};

TEST_F(BotControllerTest, ThreePressesPlayThePlanAndTheFourthPlansAgain) {
    Load(10, "10;5000;5");
    EXPECT_EQ(Z(), Press::Planned);
    EXPECT_EQ(bot().LastMove(), Move::Placed);
    EXPECT_EQ(bot().countId, 1);
    EXPECT_TRUE(Logged("count: "));
    EXPECT_TRUE(Logged("select: "));
    EXPECT_EQ(Z(), Press::Stepped);
    EXPECT_EQ(Z(), Press::Stepped);
    // The counter goes 1, 2 and back to 0 once the third stack is down, which is why the fourth
    // press plans again.
    EXPECT_EQ(bot().countId, 0);
    EXPECT_EQ(game().CountMove, 3);
    EXPECT_EQ(Z(), Press::Planned);
    EXPECT_EQ(bot().LastMove(), Move::Placed);
    EXPECT_EQ(game().CountMove, 4);
}

TEST_F(BotControllerTest, APressWaitsForTheLastPlacementToBePlayed) {
    Load(10, "10;5000;5");
    EXPECT_EQ(bot().PressZ(), Press::Planned);
    // The second press is dropped, not queued: after the frames one move has been counted, not
    // two.
    EXPECT_EQ(bot().PressZ(), Press::Waiting);
    Step(2);
    EXPECT_EQ(game().CountMove, 1);
}

TEST_F(BotControllerTest, ABoardThatChangedIsPlannedAgain) {
    Load(10, "10;5000;5");
    ASSERT_EQ(Z(), Press::Planned);
    // The next placement's cell is taken behind the bot's back.
    const auto [row, column] = bot().PlanCell(1);
    // Fills the cell in the data and then shows its tiles, so that the board agrees with itself
    // when the bot compares it with its plan.
    Cell(row, column)->DataCell = {DataHexa(4, 1)};
    Cell(row, column)->ShowSpawn();
    EXPECT_EQ(Z(), Press::Planned);
    EXPECT_EQ(bot().LastMove(), Move::Placed);
    EXPECT_EQ(bot().CurrentPlan()->Steps, 2);  // the tray has two stacks left
}

TEST_F(BotControllerTest, ATrayThatChangedIsPlannedAgain) {
    Load(10, "10;5000;5");
    ASSERT_EQ(Z(), Press::Planned);
    // The stack the next placement plays is swapped for another one behind the bot's back.
    const uint8_t slot = bot().CurrentPlan()->Slots[1];
    // Two of colour 4 with one of colour 3 on top. Slots[1] is the tray slot of the plan's second
    // placement, as the plan's steps count from 0.
    game().BottomCell[slot]->DataCell = {DataHexa(4, 2), DataHexa(3, 1)};
    EXPECT_EQ(Z(), Press::Planned);
    EXPECT_EQ(bot().LastMove(), Move::Placed);
    // The new plan starts over and has played its first placement, while CountMove goes on from
    // the old plan's one move to 2.
    EXPECT_EQ(bot().countId, 1);
    EXPECT_EQ(game().CountMove, 2);
}

TEST_F(BotControllerTest, AnotherLevelIsPlannedAgain) {
    Load(10, "10;5000;5");
    ASSERT_EQ(Z(), Press::Planned);
    Load(11, "10;5000;5");
    EXPECT_EQ(Z(), Press::Planned);
    EXPECT_EQ(bot().CurrentLevel, 11);
}

TEST_F(BotControllerTest, NothingIsPlannedWhileNoLevelIsPlayed) {
    Load(10, "10;5000;5");
    // The level is loaded but no longer played, so the press must end before any plan is made.
    game().IsPlaying = false;
    EXPECT_EQ(Z(), Press::NoLevel);
    EXPECT_FALSE(bot().CurrentPlan().has_value());
}

TEST_F(BotControllerTest, NoPlanMeansNoMove) {
    // Only (0,3) and (4,1) are open, two cells far apart for the three stacks of the tray.
    Load(10, BotBoards::FullBoard({3, 21}));
    EXPECT_EQ(Z(), Press::NoPlan);
    EXPECT_FALSE(bot().LastMove().has_value());
    EXPECT_EQ(game().CountMove, 0);
    EXPECT_FALSE(bot().CurrentPlan().has_value());
}

TEST_F(BotControllerTest, MoveBotRefusesWhenTheLevelCannotTakeAMove) {
    const std::vector<std::function<void(GameController&)>> blocks = {
        [](GameController& g) { g.IsPlaying = false; },
        [](GameController& g) { g.UseHammer = true; },
        [](GameController& g) { g.UseHand = true; },
        [](GameController& g) { g.IsDragLane = true; },
        [](GameController& g) { g.BottomCell[1]->DataCell.clear(); },
    };
    for (size_t i = 0; i < blocks.size(); ++i) {
        // A fresh level for each case; the index printed on failure tells which condition was let
        // through.
        Load(10, "10;5000;5");
        blocks[i](game());
        EXPECT_EQ(game().MoveBot(1, 2, 2), Move::Refused) << i;
        EXPECT_EQ(game().CountMove, 0) << i;
        EXPECT_TRUE(Cell(2, 2)->DataCell.empty()) << i;
    }
}

TEST_F(BotControllerTest, AStepOntoATakenCellPlacesNothingButTestsTheLossAndSaves) {
    Load(10, "10;5000;5");
    ASSERT_EQ(game().MoveBot(0, 0, 0), Move::Placed);
    // A marker the game would not write itself: if the step did not save, the comparison below
    // would still find it.
    store.SetString("DataLevelSave", "stale");
    // NotFree differs from Refused: the stack stays in the tray and no move is counted, but the
    // loss test and the save still run.
    EXPECT_EQ(game().MoveBot(1, 0, 0), Move::NotFree);
    EXPECT_EQ(game().CountMove, 1);
    EXPECT_FALSE(game().BottomCell[1]->DataCell.empty());
    EXPECT_EQ(store.GetString("DataLevelSave"), game().BoardSaveString());
    // With no free cell left the same step loses, without spending a life or sending an event.
    FillBoard();
    // Read just before the losing step, so the comparison covers that step alone.
    const int32_t hearts = CurrencyManager::Instance->Heart;
    EXPECT_EQ(game().MoveBot(1, 0, 0), Move::NotFree);
    EXPECT_FALSE(game().IsPlaying);
    EXPECT_EQ(CurrencyManager::Instance->Heart, hearts);
    EXPECT_FALSE(Logged("Lose_Level_"));
}

TEST_F(BotControllerTest, TheLiveCopyTakesLocksAndTotalsFromTheLiveBoard) {
    Load(10, "10;5000;5;3,L,120;7,ICE,2,3344;9,WOOD,1;11,W;12,2213");
    std::string error;
    const std::optional<BotLevel> copy = LoadMapFromGame(game(), &error);
    ASSERT_TRUE(copy.has_value()) << error;
    const BotBoard& board = copy->Board;
    // ListCellLock holds cell indices, not cells, so the lock is reached through At.
    ASSERT_EQ(board.ListCellLock.size(), 1u);
    EXPECT_EQ(board.At(board.ListCellLock[0]).CountLock, 120);
    EXPECT_EQ(board.CountIce, game().CountIce);
    EXPECT_EQ(board.CountWood, game().CountWood);
    // Counts ice cells, not the hits they need: the one ice cell with count 2 gives 1.
    EXPECT_EQ(board.CountIce, 1);
    EXPECT_EQ(board.At(7).RunCount, 2);
    // The last pair of "2213" is the top run: colour 1, three tiles.
    EXPECT_EQ(board.At(12).GetDataHexaTop(), DataHexa(1, 3));
    EXPECT_EQ(board.TargetScore, 5000);
    for (size_t s = 0; s < 3; ++s)
        EXPECT_EQ(copy->BottomCell[s].RunCount, game().BottomCell[s]->DataCell.size());
}

TEST_F(BotControllerTest, ABatchRunWritesALinePerLevelAndNeverRunsTwice) {
    const char* tmp = std::getenv("HEXOLO_TEST_TMP");
    const std::filesystem::path dir =
        std::filesystem::path(tmp != nullptr ? tmp : "/tmp") / "bot-batch";
    // Clears what an earlier run left, so the lines read below can only come from this one.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // A second controller with its own directory, apart from the scene's bot.
    auto* batch = world().CreateObject("Batch")->AddComponent<BotController>(dir);
    batch->BatchFirst = 300;
    batch->BatchLast = 301;
    batch->CountLoopPlay = 2;
    EXPECT_TRUE(batch->StartLoopBot());
    // Refused while the first run is still under way.
    EXPECT_FALSE(batch->StartLoopBot());
    // At most 1200 steps, so a run that never ends fails the test instead of hanging it.
    for (int i = 0; i < 60 * 20 && batch->BatchRunning(); ++i) Step();
    EXPECT_FALSE(batch->BatchRunning());
    ASSERT_EQ(batch->BatchLines().size(), 2u);
    std::ifstream in(dir / BotController::StatsFileName);
    std::string first;
    std::string second;
    ASSERT_TRUE(std::getline(in, first));
    ASSERT_TRUE(std::getline(in, second));
    EXPECT_EQ(first, batch->BatchLines()[0]);
    // Searching backwards from position 0 can only match at the start, so this tests the prefix:
    // level number, then a tab.
    EXPECT_EQ(first.rfind("300\t", 0), 0u);
    EXPECT_EQ(second.rfind("301\t", 0), 0u);
    EXPECT_TRUE(batch->StartLoopBot());  // once finished, a new run may start
}

TEST_F(BotControllerTest, KeysWorkOnlyInDeveloperMode) {
    Load(10, "10;5000;5");
    world().GetInput().PressKey(Key::Z);
    Step(3);
    // The key goes up before developer mode is switched on, so the move counted below comes from
    // the second press and not from a key still held.
    world().GetInput().ReleaseKey(Key::Z);
    EXPECT_EQ(game().CountMove, 0);
    world().GetInput().SetDeveloperMode(true);
    world().GetInput().PressKey(Key::Z);
    Step(3);
    EXPECT_EQ(game().CountMove, 1);
}

}  // namespace
}  // namespace hexolo::testing
