/*
 * Checks two helpers of the map editor's scene: the cell component that passes its removal on to
 * the map and shows a number, and the pointer that puts a hand where the mouse is. The tests set
 * fields or queue input, step the world, and then look at which objects are active.
 */
#include <gtest/gtest.h>

#include "board/CellLane.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/WorldLabel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/tools/ToolFixture.h"
#include "tools/maps/CellCreate.h"
#include "tools/maps/CreateMap.h"
#include "tools/maps/CreativeContrller.h"

namespace hexolo::testing {
namespace {

class MapAidsTest : public ToolFixture {
  protected:
    void SetUp() override {
        ToolFixture::SetUp();
        Open(ToolKind::Maps);
    }
};

TEST_F(MapAidsTest, CellCreateForwardsItsRemovalAndShowsItsNumberOnlyWhileAboveZero) {
    CellCreate* cell = maps().ListCell[6]->Owner().GetComponent<CellCreate>();
    ASSERT_NE(cell, nullptr);
    Object* label = world().CreateObject("Number", &cell->Owner());
    cell->TextNumberBomb = label->AddComponent<WorldLabel>();
    // The number shown is NearBomb - CountNearBomb, here 5 - 2 = 3.
    cell->NearBomb = 5;
    cell->CountNearBomb = 2;
    cell->IsNumber = true;
    Step();
    EXPECT_TRUE(label->ActiveSelf());
    EXPECT_EQ(cell->TextNumberBomb->Text, "3");

    cell->OnButtonMeInCreate();
    Step();
    // Slot 6 of the 5-wide grid is row 1, column 1, since 1 * 5 + 1 = 6.
    EXPECT_EQ(maps().Boards[1][1], -1);
    EXPECT_FALSE(cell->IsNumber);
    EXPECT_EQ(cell->NearBomb, 0);
    EXPECT_FALSE(label->ActiveSelf());
}

TEST_F(MapAidsTest, ThePointerFollowsTheMouseAndShowsAPressForATenthOfASecond) {
    CreativeContrller* pointer =
        world().Find("CreativeContrller")->GetComponent<CreativeContrller>();
    ASSERT_NE(pointer, nullptr);
    EXPECT_FALSE(pointer->Hand->Owner().ActiveSelf()) << "no position before the first press";
    world().GetInput().QueuePointer({PointerPhase::Down, {300, 500}});
    Step();
    Step();
    EXPECT_TRUE(pointer->Hand->Owner().ActiveSelf());
    EXPECT_TRUE(pointer->Click->ActiveSelf());
    EXPECT_FALSE(pointer->Normal->ActiveSelf());
    // The hand's position is in canvas units from the canvas centre: the pixel divided by the
    // scale factor, less half the canvas size.
    const Vec2 centre = pointer->Canvas->Size() * 0.5f;
    const Vec2 at = pointer->Hand->AnchoredPosition();
    EXPECT_NEAR(at.x, 300.f / pointer->Canvas->ScaleFactor() - centre.x, 0.01f);
    EXPECT_NEAR(at.y, 500.f / pointer->Canvas->ScaleFactor() - centre.y, 0.01f);
    // 0.12 s is just past the tenth of a second and the pointer is still down, so the press
    // picture ends by time and not by release.
    StepSeconds(0.12f);
    EXPECT_FALSE(pointer->Click->ActiveSelf());
    EXPECT_TRUE(pointer->Normal->ActiveSelf());
    world().GetInput().QueuePointer({PointerPhase::Up, {300, 500}});
    Step();
}

}  // namespace
}  // namespace hexolo::testing
