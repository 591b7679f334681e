/*
 * Follows cells under ice, wood, a score lock or a watch-to-open cover from set-up until they
 * open, along with the debris and drifting water. Each unlock call lowers the cell's count at
 * once, while the looks, bursts and sounds wait for the given delay, so the tests read the state
 * right after the call and the visuals after some stepping. The fixture's host collects what cells
 * report: sounds, pending rewards and the number of cells still covered.
 */
#include <gtest/gtest.h>

#include "board/CellHexa.h"
#include "board/CellIce.h"
#include "board/CellLabel.h"
#include "board/CellWood.h"
#include "board/DebrisBody.h"
#include "board/ItemCrack.h"
#include "board/Water.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/board/BoardFixture.h"

namespace hexolo::testing {
namespace {

constexpr float kFrame = 1.f / 60.f;

// Collects each object's own active flag in list order, so a whole set of looks or layers can be
// compared in one line.
std::vector<bool> Visible(const std::vector<Object*>& objects) {
    std::vector<bool> out;
    for (const Object* o : objects) out.push_back(o->ActiveSelf());
    return out;
}

std::vector<bool> Shown(const std::vector<ItemCrack*>& bursts) {
    std::vector<bool> out;
    for (const ItemCrack* b : bursts) out.push_back(b->Owner().ActiveSelf());
    return out;
}

class ObstacleTest : public BoardFixture {};

TEST_F(ObstacleTest, IceThawsInTwoStepsAndFreesTheFrozenStack) {
    CellLane* cell = MakeCell();
    cell->SetIce(2, "6373");
    // The host's count of iced cells is set by hand here. UnlockIce lowers it when a cell opens,
    // not on every thaw: it is still 1 after the first step and 0 after the second.
    host->CountIce = 1;
    ASSERT_EQ(cell->ListHexaObject.size(), 6u);
    EXPECT_EQ(cell->TypeLane, TypeLane::ICE);
    EXPECT_EQ(cell->LaneObject->Materials.at(0), host->DeactiveLane);
    for (size_t k = 0; k < 6; ++k) {
        const CellIce* ice = cell->ListHexaObject[k]->Ice.Get();
        ASSERT_NE(ice, nullptr);
        // The look shown is the one at index count - 1, so count 2 switches on the middle entry.
        EXPECT_EQ(Visible(ice->IceObject), (std::vector<bool>{false, true, false}));
        // Each cover lies 0.0005 in front of its own tile, well inside the 0.0025 step to the next
        // tile.
        EXPECT_TRUE(NearlyEqual(ice->Owner().LocalPosition(),
                                CellLane::GetPositionInLane(k) + Vec3(0, 0, -0.0005f), 1e-6f));
    }
    const CellIce* ice = cell->ListHexaObject[0]->Ice.Get();

    cell->UnlockIce(0.2f);
    EXPECT_EQ(cell->CountIce, 1);
    EXPECT_EQ(cell->TypeLane, TypeLane::ICE);
    // The count has already dropped, but at 0.15 s of the 0.2 s delay the covers must still show
    // the old look. The next 0.1 s takes the time past the delay.
    StepSeconds(0.15f);
    EXPECT_EQ(Visible(ice->IceObject), (std::vector<bool>{false, true, false}));  // still waiting
    StepSeconds(0.1f);
    EXPECT_EQ(Visible(ice->IceObject), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Shown(ice->CrackObject), (std::vector<bool>{false, true, false}));
    // One sound for each of the six covers, so the second thaw brings the total to 12.
    EXPECT_EQ(host->IceBreakSounds, 6);
    EXPECT_EQ(host->CountIce, 1);

    cell->UnlockIce(0);
    // The cell is open for play as soon as the last unlock is called, before any cover has visibly
    // gone.
    EXPECT_EQ(cell->TypeLane, TypeLane::DEFAULT);
    EXPECT_EQ(cell->CountIce, 0);
    EXPECT_EQ(host->CountIce, 0);
    StepSeconds(2 * kFrame);
    EXPECT_EQ(Visible(ice->IceObject), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(ice->CrackObject[0]->Owner().ActiveSelf());
    EXPECT_EQ(cell->DataCell, (std::vector<DataHexa>{{6, 3}, {7, 3}}));
    ASSERT_EQ(cell->ListHexaObject.size(), 6u);  // the frozen tiles stay and are playable

    cell->UnlockIce(0);  // already open: nothing happens
    StepSeconds(2 * kFrame);
    EXPECT_EQ(host->IceBreakSounds, 12);
    EXPECT_EQ(host->CountIce, 0);
}

TEST_F(ObstacleTest, EmptyIceCellOpensAfterOneClear) {
    CellLane* cell = MakeCell();
    // Without tiles there are no covers, so the count has to live in the cell itself for an empty
    // cell to thaw at all.
    cell->SetIce(1, "");
    host->CountIce = 1;
    EXPECT_TRUE(cell->ListHexaObject.empty());
    cell->UnlockIce(0);
    StepSeconds(2 * kFrame);
    EXPECT_EQ(cell->TypeLane, TypeLane::DEFAULT);
    EXPECT_TRUE(cell->DataCell.empty());
    EXPECT_EQ(host->CountIce, 0);
    EXPECT_EQ(host->IceBreakSounds, 0);  // no covers, nothing seen or heard
}

TEST_F(ObstacleTest, RebuildingIceForTheGeneratorReplacesCovers) {
    CellLane* cell = MakeCell();
    cell->SetIce(2, "14");
    cell->SetIceFromCreateLevel(3);
    Step();
    // Covers are counted among the holder's children, not through the tiles. Four tiles need four
    // covers; eight would mean that the first set was still there.
    size_t covers = 0;
    for (const Object* child : cell->HexaObject->Children())
        if (child->GetComponent<CellIce>() != nullptr) ++covers;
    EXPECT_EQ(covers, 4u);
    EXPECT_EQ(cell->CountIce, 3);
    EXPECT_EQ(Visible(cell->ListHexaObject[3]->Ice.Get()->IceObject),
              (std::vector<bool>{false, false, true}));
}

TEST_F(ObstacleTest, WoodLosesALayerPerClearAndOpensAtZero) {
    CellLane* cell = MakeCell();
    cell->SetWood(3);
    host->CountWood = 1;
    ASSERT_NE(cell->Wood, nullptr);
    const CellWood* wood = cell->Wood;
    EXPECT_EQ(wood->Owner().Parent(), &cell->Owner());
    EXPECT_TRUE(NearlyEqual(wood->Owner().LocalPosition(), {0, 0, 0.015f}));
    EXPECT_EQ(Visible(wood->WoodObject), (std::vector<bool>{true, true, true}));

    const std::vector<std::vector<bool>> layers = {
        {true, true, false}, {true, false, false}, {false, false, false}};
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        cell->UnlockWood(0.1f);
        // The type changes with the call itself, ahead of the 0.1 s delay, and only the third call
        // opens the cell.
        EXPECT_EQ(cell->TypeLane, step < 2 ? TypeLane::WOOD : TypeLane::DEFAULT);
        StepSeconds(0.1f + 2 * kFrame);
        EXPECT_EQ(Visible(wood->WoodObject), layers[step]);
        // The burst belongs to the layer just lost, counted from the top: index 2, then 1, then 0.
        EXPECT_TRUE(wood->CrackObject[2 - step]->Owner().ActiveSelf());
        EXPECT_EQ(host->WoodBreakSounds, step + 1);
    }
    EXPECT_EQ(host->CountWood, 0);
    EXPECT_EQ(cell->Wood, wood);  // the emptied cover stays

    // A further unlock on an open cell must not play a sound or push the host's count below zero.
    cell->UnlockWood(0);
    StepSeconds(2 * kFrame);
    EXPECT_EQ(host->WoodBreakSounds, 3);
    EXPECT_EQ(host->CountWood, 0);
}

TEST_F(ObstacleTest, DebrisFliesApartAndTheBurstEnds) {
    CellLane* cell = MakeCell();
    cell->SetWood(1);
    // A single layer of wood breaks with the burst at index 0.
    ItemCrack* crack = cell->Wood->CrackObject[0];
    ASSERT_FALSE(crack->RigidbodyList.empty());
    const Vec3 start = crack->RigidbodyList[0]->Owner().Position();
    cell->UnlockWood(0);
    StepSeconds(3 * kFrame);
    for (const DebrisBody* body : crack->RigidbodyList) {
        // The sideways speed is drawn from the RandomX range, so only its bounds can be checked,
        // with a little room for rounding. The z speed is fixed.
        EXPECT_GE(body->Velocity.x, crack->RandomX.first - 1e-4f);
        EXPECT_LE(body->Velocity.x, crack->RandomX.second + 1e-4f);
        EXPECT_FLOAT_EQ(body->Velocity.z, crack->Z);
    }
    EXPECT_GT(Distance(crack->RigidbodyList[0]->Owner().Position(), start), 0.f);
    // Brings the time since the unlock to 1.95 s, when the burst must still be on. Another 0.15 s
    // makes 2.1 s, by which time it has switched itself off.
    StepSeconds(1.9f);
    EXPECT_TRUE(crack->Owner().ActiveSelf());
    StepSeconds(0.15f);
    EXPECT_FALSE(crack->Owner().ActiveSelf());
}

TEST_F(ObstacleTest, LockShowsItsScoreAndOpensToAnOrdinaryCell) {
    CellLane* cell = MakeCell();
    cell->SetLock(250, "");
    EXPECT_EQ(cell->TypeLane, TypeLane::LOCK);
    EXPECT_EQ(cell->CountLock, 250);
    EXPECT_EQ(cell->TextCountLock->Text, "250");
    EXPECT_TRUE(cell->ObjectLock->ActiveSelf());
    EXPECT_FALSE(cell->ObjectWatch->ActiveSelf());
    EXPECT_EQ(cell->LaneObject->Materials.at(0), host->Lock);

    // SetDefaultLane does more than add runs: it also resets the type, the lock count, the icon
    // and the plate. That makes it the call that opens a lock.
    cell->SetDefaultLane(cell->DefaultData);
    EXPECT_EQ(cell->TypeLane, TypeLane::DEFAULT);
    EXPECT_EQ(cell->CountLock, 0);
    EXPECT_FALSE(cell->ObjectLock->ActiveSelf());
    EXPECT_EQ(cell->LaneObject->Materials.at(0), host->DeactiveLane);
    EXPECT_TRUE(cell->DataCell.empty());
}

TEST_F(ObstacleTest, WatchOpensOnlyWhenTheRewardIsGranted) {
    CellLane* cell = MakeCell();
    cell->SetWatch();
    EXPECT_EQ(cell->TypeLane, TypeLane::WATCH);
    EXPECT_TRUE(cell->ObjectWatch->ActiveSelf());
    EXPECT_FALSE(cell->ObjectLock->ActiveSelf());
    EXPECT_EQ(cell->LaneObject->Materials.at(0), host->Lock);

    // The call only leaves a request with the host. Dropping the request must leave the cell shut
    // and still able to ask again.
    cell->WatchToUnlock();
    host->PendingRewards.clear();  // refused or cancelled
    EXPECT_EQ(cell->TypeLane, TypeLane::WATCH);

    cell->WatchToUnlock();
    host->GrantRewards();
    EXPECT_EQ(cell->TypeLane, TypeLane::DEFAULT);
    EXPECT_FALSE(cell->ObjectWatch->ActiveSelf());
    EXPECT_EQ(cell->LaneObject->Materials.at(0), host->DeactiveLane);
}

TEST_F(ObstacleTest, RewardArrivingAfterTheBoardIsGoneChangesNothing) {
    CellLane* cell = MakeCell();
    cell->SetWatch();
    cell->WatchToUnlock();
    // The cell is destroyed while its reward is still pending, so the reward arrives with nothing
    // left to open. The pointer must not be read from here on.
    world().Destroy(&cell->Owner());
    Step();
    host->GrantRewards();
    EXPECT_TRUE(host->PendingRewards.empty());
}

TEST_F(ObstacleTest, IconsStayUprightWhileTheBoardTurns) {
    CellLane* lock = MakeCell({0, 0, 0});
    CellLane* watch = MakeCell({0.675f, 0.4f, 0});
    CellLane* plain = MakeCell({0, 0.8f, 0});
    lock->SetLock(100, "");
    watch->SetWatch();
    host->Board->SetLocalEulerAngles({0, 0, 30});
    Step();
    // The icon turns against the board: 30 degrees one way is undone by -30, read as 330, which
    // leaves its world rotation at none. The plain cell's icon is not turned.
    EXPECT_NEAR(lock->ObjectLock->LocalEulerAngles().z, 330.f, 1e-3f);
    EXPECT_LT(Angle(lock->ObjectLock->Rotation(), Quat::Identity()), 0.01f);
    EXPECT_LT(Angle(watch->ObjectWatch->Rotation(), Quat::Identity()), 0.01f);
    EXPECT_NEAR(plain->ObjectLock->LocalEulerAngles().z, 0.f, 1e-3f);

    // With LevelGenerator set the icons are left alone. The angle stays at 330, where following
    // the board to 60 degrees would have given 300.
    host->LevelGenerator = true;
    host->Board->SetLocalEulerAngles({0, 0, 60});
    Step();
    EXPECT_NEAR(lock->ObjectLock->LocalEulerAngles().z, 330.f, 1e-3f);
}

TEST_F(ObstacleTest, WaterDriftsAndSwitchesOffPastTheEdge) {
    Object* obj = world().CreateObject("Water");
    auto* water = obj->AddComponent<Water>();
    water->direction = {1, 0, 0};
    obj->SetLocalPosition({600, 0, 0});
    water->ShowWater();
    EXPECT_FLOAT_EQ(water->GetAlpha(), 0.f);
    // The fade-in takes half a second while the water moves 50 units a second, from 600 to about
    // 625. The tolerance of 2 covers the two extra frames.
    StepSeconds(0.5f + 2 * kFrame);
    EXPECT_FLOAT_EQ(water->GetAlpha(), 1.f);
    EXPECT_NEAR(obj->LocalPosition().x, 600 + 50 * 0.5f, 2.f);
    // About 1.13 s in all puts x near 657, beyond the limit of 640.
    StepSeconds(0.6f);  // past 540 + 100
    EXPECT_FALSE(obj->ActiveSelf());
}

}  // namespace
}  // namespace hexolo::testing
