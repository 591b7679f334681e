/*
 * Plays presses, drags and releases on a running level and checks what they do: turn the board,
 * pick a tray stack, preview a drop, place the stack or send it home. SetUp loads one small record
 * and steps the clock until the screen is opaque, because the game refuses picks before that.
 * Gestures arrive as direct pointer calls or as SimDriver text commands, and a test may mix them
 * since both act on the same controller. Results are read from the controller, the cells, the
 * camera and the stored keys.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/CellHexa.h"
#include "engine/camera/Camera.h"
#include "engine/platform/WallClock.h"
#include "meta/wallet/CurrencyManager.h"
#include "play/EffectEat.h"
#include "services/ads/PluginController.h"
#include "sim/SimDriver.h"
#include "tests/support/scene/GameFixture.h"

namespace hexolo::testing {
namespace {

// Level 1's map (map 1: 19 cells) with stacks placed for the cases below.
constexpr const char* kRecord = "1;300;6;2,35;5,45;10,L,50;11,W";

// The record numbers a cell as row * 5 + column: 2 is (0, 2), the lock at 10 is (2, 0) and the
// watch cell at 11 is (2, 1). A stack text gives colour then count for each run, bottom run first,
// so 35 is five tiles of colour 3.
class TouchInputTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        Load(5, kRecord);
        StepSeconds(2.5f);  // the goal notice hands over to the in-game screen
        // A fade still running would refuse the picks below; a fatal failure here keeps the test
        // body from running.
        ASSERT_GE(game().Group->Alpha, 1.f);
        sim = std::make_unique<SimDriver>(world(), scene, &clock);
    }
    std::string Run(const std::string& line) { return *sim->Execute(line); }
    Vec3 ScreenOf(const Vec3& at) { return world().MainCamera()->WorldToScreenPoint(at); }
    Vec3 ScreenOfSlot(int i) { return ScreenOf(game().BottomCell[i]->Owner().Position()); }
    float Height() { return static_cast<float>(world().ScreenHeight()); }

    std::unique_ptr<SimDriver> sim;
};

TEST_F(TouchInputTest, BandsOfTheScreen) {
    const float x = ScreenOfSlot(1).x;
    game().PointerDown({x, 0.40f * Height(), 0});  // board band: a rotation, never a pick
    EXPECT_TRUE(game().IsDragMap);
    EXPECT_FALSE(game().IsDragLane);
    game().PointerUp({x, 0.40f * Height(), 0});
    game().PointerDown({x, 0.85f * Height(), 0});  // above the board: nothing
    EXPECT_FALSE(game().IsDragMap);
    EXPECT_FALSE(game().IsDragLane);
    game().PointerDown(ScreenOfSlot(1));  // tray band on a stack
    EXPECT_TRUE(game().IsDragLane);
    EXPECT_EQ(game().selectId, 1);
}

// The presses lie on either side of the limit, 3.6 and 3.4 units from the slot. No release is
// needed between them, as the first starts no drag and leaves selectId at -1.
TEST_F(TouchInputTest, PickReachIsThreeAndAHalfUnits) {
    const Vec3 slot = game().BottomCell[0]->Owner().Position();
    game().PointerDown(ScreenOf(slot - Vec3{3.6f, 0, 0}));
    EXPECT_FALSE(game().IsDragLane);
    EXPECT_EQ(game().selectId, -1);
    game().PointerDown(ScreenOf(slot - Vec3{3.4f, 0, 0}));
    EXPECT_TRUE(game().IsDragLane);
    EXPECT_EQ(game().selectId, 0);
}

TEST_F(TouchInputTest, NoPickWhileTheScreenFadesOrAfterTheLevel) {
    game().Group->Alpha = 0.5f;
    game().PointerDown(ScreenOfSlot(0));
    EXPECT_FALSE(game().IsDragLane);
    game().Group->Alpha = 1.f;
    game().IsPlaying = false;
    game().PointerDown(ScreenOfSlot(0));
    EXPECT_FALSE(game().IsDragLane);
}

TEST_F(TouchInputTest, RotationZoomsWhileDraggingAndSnapsOnRelease) {
    game().ParentCell->SetLocalEulerAngles({0, 0, 20});
    const float y = 0.5f * Height();
    game().PointerDown({500, y, 0});
    // The size follows 20 degrees here, not 20.2: 5.0333 against 5.0357, a gap that the tolerance
    // of 0.001 tells apart.
    game().PointerDrag({501, y, 0});  // 20.2 degrees
    EXPECT_NEAR(world().MainCamera()->OrthographicSize, 4.8f + 0.7f * 20.f / 60.f, 1e-3f);
    // The turn is 0.2 degrees per pixel from the press, so 150 pixels add 30 to the starting 20.
    // The size is then 4.8 + 0.7 * 50 / 60, about 5.383.
    game().PointerDrag({650, y, 0});  // 50 degrees
    EXPECT_NEAR(game().ParentCell->LocalEulerAngles().z, 50.f, 1e-2f);
    EXPECT_NEAR(world().MainCamera()->OrthographicSize, 4.8f + 0.7f * 50.f / 60.f, 1e-3f);
    game().PointerUp({650, y, 0});
    StepSeconds(0.3f);
    EXPECT_NEAR(game().ParentCell->LocalEulerAngles().z, 60.f, 1e-2f);
    EXPECT_NEAR(world().MainCamera()->OrthographicSize, 5.5f, 1e-3f);
}

// Angles are in degrees. The camera rests at 4.8 for 0 and 180 and at 5.5 for 60, 120 and 240, so
// a snap can change the zoom too.
struct SnapCase {
    float from;
    float expectedAngle;
    float expectedSize;
};
class SnapTest : public TouchInputTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(SnapTest, ReleaseSnapsToTheNearestSixtyDegrees) {
    game().ParentCell->SetLocalEulerAngles({0, 0, GetParam().from});
    const float y = 0.5f * Height();
    game().PointerDown({500, y, 0});
    game().PointerUp({500, y, 0});
    StepSeconds(0.3f);
    float z = game().ParentCell->LocalEulerAngles().z;
    // A board that snaps up to 360, as from 331, may read back just under 360; the shift makes
    // that comparable with 0.
    if (z > 359.9f) z -= 360.f;
    EXPECT_NEAR(z, GetParam().expectedAngle, 1e-2f);
    EXPECT_NEAR(world().MainCamera()->OrthographicSize, GetParam().expectedSize, 1e-3f);
}

// Several cases sit near the halfway marks: 29 falls to 0, 331 rises to 360, 150 lies exactly
// halfway and goes down to 120, and 151 goes up to 180.
INSTANTIATE_TEST_SUITE_P(Cases, SnapTest,
                         ::testing::Values(SnapCase{29, 0, 4.8f}, SnapCase{331, 0, 4.8f},
                                           SnapCase{50, 60, 5.5f}, SnapCase{150, 120, 5.5f},
                                           SnapCase{151, 180, 4.8f}, SnapCase{200, 180, 4.8f},
                                           SnapCase{245, 240, 5.5f}));

TEST_F(TouchInputTest, HoverTintsFreeCellsAndMarksWhatTheDropWouldClear) {
    // Slot 0 holds seven tiles of colour 3; the stack at (0,2) holds five of colour 3, so a
    // drop next to it merges twelve and clears.
    Run("tray 0 0337");
    std::string answer = Run("hover 0 1 2");
    EXPECT_NE(answer.find("\"active\":[1,2]"), std::string::npos) << answer;
    EXPECT_NE(answer.find("\"eat\":[["), std::string::npos) << answer;
    ASSERT_FALSE(game().Merge.LaneEat.empty());
    EXPECT_EQ(Cell(1, 2)->DataCell.size(), 0u);  // the preview left no trace
    EXPECT_EQ(Cell(0, 2)->DataCell.size(), 1u);
    int active = 0;
    for (const auto& e : game().PoolEffectEat)
        if (e.Get()->Owner().ActiveInHierarchy()) ++active;
    // One active effect stands for each entry of LaneEat, so a leftover from the pool would raise
    // the count.
    EXPECT_EQ(active, static_cast<int>(game().Merge.LaneEat.size()));
}

TEST_F(TouchInputTest, HoverOverBlockedOrOccupiedCellShowsNothing) {
    Run("tray 0 0337");
    for (const char* cell : {"0 2", "2 0", "2 1"}) {  // a stack, a lock, a watch cell
        std::string answer = Run(std::string("hover 0 ") + cell);
        EXPECT_NE(answer.find("\"active\":null"), std::string::npos) << cell << ": " << answer;
        for (const auto& e : game().PoolEffectEat)
            EXPECT_FALSE(e.Get()->Owner().ActiveInHierarchy());
        // The release ends this drag, so the next hover starts with a fresh pick.
        Run("pointer up 0 0");
    }
}

TEST_F(TouchInputTest, PreviewIsRecomputedOnlyWhenTheCellChanges) {
    Run("tray 0 0337");
    Run("hover 0 1 2");
    const int32_t id = game().cellId;
    ASSERT_GE(id, 0);
    game().Merge.LaneEat.push_back(nullptr);  // a marker a recompute would drop
    const Vec2 here = world().GetInput().PointerPosition();
    game().PointerDrag({here.x + 3, here.y + 2, 0});  // a few pixels within the same cell
    EXPECT_EQ(game().cellId, id);
    EXPECT_EQ(game().Merge.LaneEat.back(), nullptr);
    // The null marker comes out again so that nothing after the test meets it in the list.
    game().Merge.LaneEat.pop_back();
}

TEST_F(TouchInputTest, PlacementMovesDataAtOnceAndTilesAfter) {
    Run("tray 0 1214");
    // Copied before the placement: the board cell must end up with these same tile objects, handed
    // over and not created anew.
    std::vector<CellHexa*> tiles = game().BottomCell[0]->ListHexaObject;
    EXPECT_EQ(Run("place 0 3 2"), "{\"ok\":true,\"placed\":true}");
    EXPECT_EQ(Cell(3, 2)->DataCell.size(), 2u);
    EXPECT_EQ(Cell(3, 2)->ListHexaObject, tiles);
    EXPECT_TRUE(game().BottomCell[0]->DataCell.empty());
    EXPECT_EQ(game().CountMove, 1);
    EXPECT_EQ(store.GetInt("CountMove"), 1);  // saved
    EXPECT_EQ(store.GetInt("CacheGame"), 1);
    Run("wait-idle");
    for (size_t k = 0; k < tiles.size(); ++k)
        EXPECT_TRUE(NearlyEqual(tiles[k]->Owner().LocalPosition(),
                                CellLane::GetPositionInLane(static_cast<int32_t>(k)), 1e-4f));
}

TEST_F(TouchInputTest, ReleaseOffTheBoardSendsTheStackHomeAndStillCounts) {
    Run("tray 0 1214");
    // Only the step of one matters, so the earlier value is kept. A failed drop raises this
    // counter while CountMove stays at 0.
    const int before = PluginController::Instance->CountRequestBreakAdsInGame;
    Run("pointer down " + std::to_string(static_cast<int>(ScreenOfSlot(0).x)) + " " +
        std::to_string(static_cast<int>(ScreenOfSlot(0).y)));
    ASSERT_TRUE(game().IsDragLane);
    Run("pointer drag 60 700");
    Run("pointer up 60 700");
    EXPECT_EQ(game().BottomCell[0]->DataCell.size(), 2u);
    EXPECT_EQ(game().CountMove, 0);
    EXPECT_EQ(PluginController::Instance->CountRequestBreakAdsInGame, before + 1);
    StepSeconds(0.2f);
    EXPECT_TRUE(NearlyEqual(game().BottomCell[0]->MoveObject->LocalPosition(), {}, 1e-4f));
}

TEST_F(TouchInputTest, ReleaseOffTheBoardSavesAfterAnEarlierMove) {
    Run("tray 0 1214");
    Run("tray 1 24");
    // A counted move has to come first: with CountMove at 0 the release would save nothing.
    ASSERT_EQ(Run("place 1 3 2"), "{\"ok\":true,\"placed\":true}");
    store.SetString("DataBottomSave", "stale");
    const Vec3 slot = ScreenOfSlot(0);
    Run("pointer down " + std::to_string(static_cast<int>(slot.x)) + " " +
        std::to_string(static_cast<int>(slot.y)));
    Run("pointer drag 60 700");
    Run("pointer up 60 700");
    // Only the part for slot 0 is compared, exactly seven characters; slot 2 still holds whatever
    // was dealt.
    EXPECT_EQ(store.GetString("DataBottomSave").substr(0, 7), "0,1214;");
    EXPECT_EQ(store.GetInt("CountMove"), 1);
}

TEST_F(TouchInputTest, FillingTheLastFreeCellWithAClearGoesOn) {
    FillBoard({{3, 2}, {3, 1}});
    // These six tiles of colour 4 and the four from the tray make ten, which clear and score 10.
    // The loss must therefore be judged after the merge, not when the last cell fills.
    Cell(3, 1)->DataCell = {DataHexa(4, 6)};  // touches (3, 2)
    for (CellLane* c : game().BoardCells()) c->Show();
    Run("tray 0 44");
    EXPECT_EQ(Run("place 0 3 2"), "{\"ok\":true,\"placed\":true}");
    EXPECT_TRUE(game().IsPlaying);  // the clear freed a cell
    EXPECT_EQ(game().CurrentScore, 10);
    EXPECT_EQ(store.GetInt("CountMove"), 1);
}

TEST_F(TouchInputTest, FillingTheLastFreeCellLosesAfterThePlacement) {
    FillBoard({{3, 2}});
    for (CellLane* c : game().BoardCells()) c->Show();
    Run("tray 0 24");
    const int hearts = CurrencyManager::Instance->Heart;
    EXPECT_EQ(Run("place 0 3 2"), "{\"ok\":true,\"placed\":true}");
    // The placed run is still there, so no clear has freed a cell and the level is lost at the
    // cost of one heart.
    EXPECT_EQ(Cell(3, 2)->DataCell.size(), 1u);
    EXPECT_FALSE(game().IsPlaying);
    EXPECT_EQ(CurrencyManager::Instance->Heart, hearts - 1);
    EXPECT_EQ(store.GetInt("CountMove"), 0);  // the losing placement is not saved
}

}  // namespace
}  // namespace hexolo::testing
