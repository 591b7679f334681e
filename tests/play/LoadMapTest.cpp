/*
 * Checks how a level gets from its number, or from a save in the store, to a board, a tray and the
 * in-game screen. ShowLevel picks the save or a catalogue record, while Load hands over a record
 * of the test's own; what follows is read from the controller, the store and the log. Bad records,
 * lost saves and the booster notices that hold a level back are covered too. Notices and fades run
 * on stepped time, so tests that look past them must step far enough first.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/catalogue/LevelHexa.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "look/MessageBanner.h"
#include "meta/home/HomeController.h"
#include "meta/progress/ProgressMessages.h"
#include "play/notices/NotificationNewBooster.h"
#include "play/notices/NotificationTarget.h"
#include "tests/support/scene/GameFixture.h"

namespace hexolo::testing {
namespace {

// Fields are map, target score and colour count, then one entry per special cell. Cells are
// numbered row by row, five to a row: 22 is row 4, column 2, and its "34" is four tiles of colour
// 3.
constexpr const char* kRecord6 =
    "6;350;8;2,L,250;5,L,100;6,L,200;7,L,150;8,L,200;9,L,100;20,W;22,34;24,W";

using LoadMapTest = GameFixture;

TEST_F(LoadMapTest, CreationSetsTheLoopAndReadsTheStoredLevel) {
    EXPECT_EQ(world().TargetFrameRate(), 60);
    EXPECT_FALSE(world().GetInput().MultiTouchEnabled());
    EXPECT_EQ(game().CurrentLevel, 0);
    EXPECT_TRUE(game().BoardCells().empty()) << "nothing loads before ShowLevel";
    store.SetInt("CurrentLevel", 12);
    // The stored level is read when the scene is built, so a new value shows only after a restart
    // and a new build.
    Restart();
    scene = GameScene::Build(world());
    EXPECT_EQ(game().CurrentLevel, 12);
    EXPECT_EQ(GameController::Instance, &game());
}

TEST_F(LoadMapTest, FreshLevelBuildsBoardAndTrayFromTheCatalogue) {
    Step();  // the first frame finds the analytics services ready
    game().ShowLevel(6);
    EXPECT_EQ(game().CurrentRecord, kRecord6);
    EXPECT_EQ(game().MapId, 6);
    EXPECT_EQ(game().TargetScore, 350);
    EXPECT_EQ(game().MinCountColor, 8);
    EXPECT_EQ(game().SizeX, 5);
    EXPECT_EQ(game().SizeY, 5);
    EXPECT_TRUE(game().IsPlaying);
    EXPECT_EQ(game().BoardCells().size(), 21u);
    // The player sees levels counted from 1, so level 6 reads as 7.
    EXPECT_EQ(game().TextLevel->GetText(), "Level 7");

    // Layout: centred, odd columns half a row up; cell names are row_col.
    CellLane* corner = Cell(1, 0);
    EXPECT_EQ(corner->Owner().Name, "1_0");
    // Column 0 is two columns left of the centre, 2 x 0.675. Row 1 is one row of 0.8 above the
    // middle, and the odd column next to it adds half a row: 0.8 + 0.4 = 1.2.
    EXPECT_NEAR(corner->FirstPos.x, -1.35f, 1e-5f);
    EXPECT_NEAR(corner->FirstPos.y, 0.8f, 1e-5f);
    EXPECT_NEAR(Cell(1, 1)->FirstPos.y, 1.2f, 1e-5f);
    // An empty slot of the map stays in the grid as null, so row and column still index it
    // directly: 25 slots here, 21 cells.
    EXPECT_EQ(game().ListCellMap[0][0], nullptr);

    EXPECT_EQ(Cell(0, 2)->TypeLane, TypeLane::LOCK);
    EXPECT_EQ(Cell(0, 2)->CountLock, 250);
    EXPECT_EQ(Cell(4, 0)->TypeLane, TypeLane::WATCH);
    // DataCell holds one entry per run, ListHexaObject one object per tile: a single run of four
    // gives sizes 1 and 4.
    EXPECT_EQ(Cell(4, 2)->DataCell, (std::vector<DataHexa>{DataHexa(3, 4)}));
    EXPECT_EQ(Cell(4, 2)->ListHexaObject.size(), 4u);
    // The dealt stacks are not compared with fixed ones; each must only be filled and have as many
    // tile objects as its runs add up to.
    for (CellLane* slot : game().BottomCell) {
        EXPECT_FALSE(slot->DataCell.empty());
        EXPECT_EQ(slot->ListHexaObject.size(), static_cast<size_t>(slot->TileCount()));
    }

    EXPECT_EQ(store.GetInt("CacheGame"), 1);
    EXPECT_EQ(game().CountErrorLoadMap, 0);
    EXPECT_TRUE(Logged("xxxxxx Play_Level_6"));
}

TEST_F(LoadMapTest, ObstacleRecordsAreCounted) {
    Load(60, "14;375;8;0,L,75;12,ICE,2,6373;13,4474;9,ICE,1;14,WOOD,3;21,WOOD,1");
    // The controller counts cells, not layers: the ice on cells 12 and 9 has 2 + 1 layers but
    // counts as 2, and so do the two wood cells with 3 + 1.
    EXPECT_EQ(game().CountIce, 2);
    EXPECT_EQ(game().CountWood, 2);
    EXPECT_EQ(Cell(2, 2)->TypeLane, TypeLane::ICE);
    EXPECT_EQ(Cell(2, 2)->CountIce, 2);
    // The stack "6373" is two runs of three tiles, colours 6 and 7, so six in all.
    EXPECT_EQ(Cell(2, 2)->TileCount(), 6);
    EXPECT_EQ(Cell(2, 4)->CountWood, 3);
}

TEST_F(LoadMapTest, ANewLoadReplacesThePreviousBoard) {
    game().ShowLevel(6);
    CellLane* before = Cell(4, 2);
    // A weak handle can tell that the cell is gone; the plain pointer must not be followed after
    // the second load.
    const auto weak = before->Owner().Weak();
    game().ShowLevel(10);
    // The check comes after a frame, so a removal put off until then still counts.
    Step();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(game().ParentCell->Children().size(), game().BoardCells().size());
}

// Levels up to 502 use the record of their own number. Beyond that it is 303 + (level - 503) %
// 200, so 702 gives 502 and 703 starts again at 303.
TEST_F(LoadMapTest, SelectionRuleCyclesThroughTheLastTwoHundredRecords) {
    const auto& levels = LevelHexa::ListLevel();
    struct Case {
        int level, record;
    };
    for (const Case& c :
         {Case{0, 0}, Case{502, 502}, Case{503, 303}, Case{702, 502}, Case{703, 303}}) {
        game().ShowLevel(c.level);
        EXPECT_EQ(game().CurrentRecord, levels.at(static_cast<size_t>(c.record)))
            << "level " << c.level;
    }
}

TEST_F(LoadMapTest, FailingRecordIsTriedTenTimesThenGivenUp) {
    const char* failing[] = {
        "x;100;5",        // not a number
        "6;350;8;99,34",  // cell index outside the map
        "6;350;8;0,34",   // empty slot of map 6
        "99;100;5",       // no such map
        "6;350;8;22,3",   // odd stack text
    };
    for (const char* record : failing) {
        // Log and flag are cleared for each record, so the counts and the stored 1 below come from
        // this load alone.
        log.clear();
        store.SetInt("CacheGame", 0);
        Load(10, record);
        EXPECT_EQ(game().CountErrorLoadMap, GameController::MaxLoadAttempts) << record;
        EXPECT_EQ(CountLogged("EXCEPTION"), GameController::MaxLoadAttempts) << record;
        EXPECT_EQ(store.GetInt("CacheGame"), 1) << "a give-up still marks the level open";
        EXPECT_FALSE(Logged("Play_Level_")) << record;
        // The counter stays at the limit after a give-up; reset, it gives the next record its full
        // number of attempts.
        game().CountErrorLoadMap = 0;
    }
}

// Ten failures left a board of no cells, the last level's tray and a level "being played".
TEST_F(LoadMapTest, AGivenUpLevelLeavesForTheHomeScreenWithAMessage) {
    game().ShowLevel(6);  // a level on screen, with its tray
    StepSeconds(2.5f);
    // Makes sure the in-game screen was up, or finding it hidden below would prove nothing.
    ASSERT_TRUE(game().Group->Owner().ActiveSelf());
    Load(10, "6;350;8;0,34");  // names the empty slot of map 6
    EXPECT_FALSE(game().IsPlaying);
    EXPECT_FALSE(game().Group->Owner().ActiveSelf());
    EXPECT_FALSE(game().CanvasWorld->ActiveSelf());
    EXPECT_TRUE(scene.Home->Owner().ActiveSelf());
    EXPECT_EQ(scene.Banner->Current(), ProgressMessages::LevelNotLoaded);
    // Long enough for the goal notice of a level that loads to have run its course and opened the
    // in-game screen.
    StepSeconds(3.f);
    EXPECT_FALSE(game().Group->Owner().ActiveSelf()) << "the goal notice brings nothing back";
    EXPECT_TRUE(scene.Home->Owner().ActiveSelf());
}

TEST_F(LoadMapTest, AnUnreadableSaveRestartsTheLevelAndSaysSo) {
    // The ice entry gives no layer count, so the save fails to load; with CacheGame at 1 the save
    // is tried before the catalogue.
    store.SetString("DataLevelSave", "6;350;8;22,ICE");
    store.SetInt("CountMove", 3);
    store.SetInt("CacheGame", 1);
    game().ShowLevel(6);
    EXPECT_EQ(game().CurrentRecord, kRecord6);
    EXPECT_EQ(scene.Banner->Current(), ProgressMessages::LevelRestarted);
    // The first load has logged its message already, so the log is emptied to hear only the
    // second.
    log.clear();
    game().ShowLevel(6);  // a load with no save to lose says nothing
    EXPECT_FALSE(Logged("told the player"));
}

TEST_F(LoadMapTest, FailingSaveIsDiscardedAndTheCatalogueLoads) {
    store.SetString("DataLevelSave", "6;350;8;22,ICE");
    store.SetInt("CountMove", 3);
    store.SetInt("ScoreTarget", 40);
    store.SetInt("CacheGame", 1);
    game().ShowLevel(6);
    EXPECT_EQ(game().CurrentRecord, kRecord6);
    // The save fails once and is not tried again; the catalogue record then loads at its first
    // attempt, and the error count ends at 0.
    EXPECT_EQ(CountLogged("EXCEPTION"), 1);
    EXPECT_EQ(game().CountErrorLoadMap, 0);
    EXPECT_EQ(game().CountMove, 0);
    EXPECT_EQ(game().CurrentScore, 0);
    // The stored moves and score must go as well as those in memory, or they would outlive the
    // board they belonged to.
    EXPECT_EQ(store.GetInt("CountMove"), 0);
    EXPECT_EQ(store.GetInt("ScoreTarget"), 0);
    EXPECT_EQ(store.GetInt("CacheGame"), 1);
}

TEST_F(LoadMapTest, SavedGameResumesBoardTrayScoreAndMoves) {
    store.SetString("DataLevelSave", "6;350;8;12,55;22,34;2,L,250");
    // Each entry is a slot and its stack. Slot 1 is not named and so stays empty; slot 2 gets two
    // tiles of colour 0 under four of colour 3, six objects.
    store.SetString("DataBottomSave", "0,15;2,0234;");
    store.SetInt("CountMove", 2);
    store.SetInt("ScoreTarget", 40);
    store.SetInt("CountLoseStreak", 3);
    store.SetInt("CacheGame", 1);
    game().ShowLevel(0);  // a resumed level 0 gets the stored tray, not the lesson
    EXPECT_EQ(game().CountMove, 2);
    EXPECT_EQ(game().CurrentScore, 40);
    EXPECT_EQ(game().CountLoseStreak, 3);
    EXPECT_EQ(Cell(2, 2)->DataCell, (std::vector<DataHexa>{DataHexa(5, 5)}));
    EXPECT_EQ(game().BottomCell[0]->DataCell, (std::vector<DataHexa>{DataHexa(1, 5)}));
    EXPECT_TRUE(game().BottomCell[1]->DataCell.empty());
    EXPECT_EQ(game().BottomCell[2]->DataCell,
              (std::vector<DataHexa>{DataHexa(0, 2), DataHexa(3, 4)}));
    EXPECT_EQ(game().BottomCell[2]->ListHexaObject.size(), 6u);
    // No cell may wear the lesson's material, which a fresh level 0 puts on all cells but one.
    for (CellLane* cell : game().BoardCells())
        EXPECT_NE(cell->LaneObject->Materials[0], game().MaterialTutorial);
}

TEST_F(LoadMapTest, LevelZeroDealsTheLessonTray) {
    game().ShowLevel(0);
    EXPECT_EQ(game().BottomCell[0]->DataCell, (std::vector<DataHexa>{DataHexa(1, 5)}));
    EXPECT_EQ(game().BottomCell[1]->DataCell,
              (std::vector<DataHexa>{DataHexa(0, 3), DataHexa(1, 5)}));
    EXPECT_EQ(game().BottomCell[2]->DataCell, (std::vector<DataHexa>{DataHexa(1, 5)}));
    for (CellLane* cell : game().BoardCells()) {
        // Only the cell at (2,2) keeps the normal material; it is the one the lesson leaves open
        // to stand out.
        const bool target = cell->x == 2 && cell->y == 2;
        EXPECT_EQ(cell->LaneObject->Materials[0],
                  target ? game().MaterialDeactiveLane : game().MaterialTutorial)
            << cell->x << "," << cell->y;
    }
}

// One first visit to a level on an empty store, with what it should announce, store and unlock.
struct GateCase {
    int level;
    bool noticeShown;
    const char* storedFlag;  // the flag this visit stores, or null
    bool hammer, hand, spawn;
};

class BoosterGateTest : public GameFixture, public ::testing::WithParamInterface<GateCase> {};

TEST_P(BoosterGateTest, FirstVisitAnnouncesTheBoosterBeforeBuilding) {
    const GateCase& c = GetParam();
    game().ShowLevel(c.level);
    EXPECT_EQ(game().NotifyNewBooster->IsWaiting(), c.noticeShown);
    // While the notice waits no cell exists yet; without a notice the board is built within
    // ShowLevel itself.
    EXPECT_EQ(game().BoardCells().empty(), c.noticeShown);
    // Exactly the flag of this visit reads 1 and the others 0. The null test comes first because a
    // std::string cannot be made from a null pointer.
    for (const char* flag : {"UnlockBooster2", "UnlockBooster4", "UnlockBooster7"})
        EXPECT_EQ(store.GetInt(flag), c.storedFlag != nullptr && std::string(flag) == c.storedFlag)
            << flag;
    EXPECT_EQ(game().SkillHammer->ActiveSelf(), c.hammer);
    EXPECT_EQ(game().LockSkillHammer->ActiveSelf(), !c.hammer);
    // The hand button is not checked while level 2's notice waits, nor the spawn button below
    // during any notice.
    if (!c.noticeShown || c.level != 2) {
        EXPECT_EQ(game().SkillHand->ActiveSelf(), c.hand);
        EXPECT_EQ(game().LockSkillHand->ActiveSelf(), !c.hand);
    }
    if (!c.noticeShown) {
        EXPECT_EQ(game().SkillSpawn->ActiveSelf(), c.spawn);
        EXPECT_EQ(game().LockSkillSpawn->ActiveSelf(), !c.spawn);
        return;
    }
    // Continuing loads the level, now without a notice.
    game().NotifyNewBooster->OnButtonContinue();
    StepSeconds(0.5f);
    EXPECT_FALSE(game().NotifyNewBooster->Owner().ActiveSelf());
    EXPECT_FALSE(game().BoardCells().empty());
    EXPECT_TRUE(game().IsPlaying);
}

// Levels 3, 5 and 8 start with no flag stored and still have their boosters open, so the buttons
// follow the level number and not the flags.
INSTANTIATE_TEST_SUITE_P(Levels, BoosterGateTest,
                         ::testing::Values(GateCase{1, false, nullptr, false, false, false},
                                           GateCase{2, true, "UnlockBooster2", true, false, false},
                                           GateCase{3, false, nullptr, true, false, false},
                                           GateCase{4, true, "UnlockBooster4", true, true, false},
                                           GateCase{5, false, nullptr, true, true, false},
                                           GateCase{7, true, "UnlockBooster7", true, true, true},
                                           GateCase{8, false, nullptr, true, true, true}));

TEST_F(LoadMapTest, BoosterNoticeTextsNameTheLevel) {
    game().ShowLevel(4);
    // The same notice object serves each booster, so this reference also sees the texts written
    // for level 2 later on.
    const NotificationNewBooster& notice = *game().NotifyNewBooster;
    EXPECT_EQ(notice.TextLevel->GetText(), "LEVEL 5");
    EXPECT_EQ(notice.TextTitle->GetText(), "SWAP");
    game().NotifyNewBooster->OnButtonContinue();
    StepSeconds(0.5f);
    game().ShowLevel(2);
    EXPECT_EQ(notice.TextTitle->GetText(), "HAMMER");
    EXPECT_EQ(notice.TextDescription->GetText(), "Tap any stack to\nclear it");
}

TEST_F(LoadMapTest, BoosterNoticeShowsTheBoostersIcon) {
    const std::pair<int32_t, const char*> boosters[] = {
        {2, "icon_hammer"}, {4, "icon_swap"}, {7, "icon_refresh"}};
    for (const auto& [level, icon] : boosters) {
        SCOPED_TRACE(level);
        game().ShowLevel(level);
        const Image* image = game().NotifyNewBooster->ImageIcon;
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->Sprite, icon);
        // Active in the hierarchy means that its parents are active too, so the icon is not hidden
        // along with the notice.
        EXPECT_TRUE(image->Owner().ActiveInHierarchy());
        // Each notice is closed and given time to go before the next level asks for its own.
        game().NotifyNewBooster->OnButtonContinue();
        StepSeconds(0.5f);
    }
}

TEST_F(LoadMapTest, GoalNoticeLeadsToTheInGameScreen) {
    game().ShowLevel(6);
    StepSeconds(1.55f);  // fade in 0.3 s, hold 1 s, fade out 0.3 s, then one frame
    EXPECT_FALSE(game().Group->Owner().ActiveSelf());
    // At 1.65 s the 1.6 s of the notice and the frame after it are over, so the screens have
    // changed places.
    StepSeconds(0.1f);
    EXPECT_TRUE(game().Group->Owner().ActiveSelf());
    EXPECT_FALSE(game().NotifyTarget->Owner().ActiveSelf());
    // The in-game screen fades in as well; another 0.35 s brings it to full alpha.
    StepSeconds(0.35f);
    EXPECT_FLOAT_EQ(game().Group->Alpha, 1.f);
}

}  // namespace
}  // namespace hexolo::testing
