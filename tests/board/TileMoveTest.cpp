/*
 * Checks how tiles travel between stacks, from the tray, and off the board when a run is cleared.
 * A move changes the cells' tile lists at once and queues an action on each tile; the tile then
 * waits out its delay, animates and goes idle. Data runs are changed by separate calls. Delays
 * given to a tile count from the moment of the call, so one that is still busy has its remaining
 * time taken off. Stepping the world frame by frame gives the timings that are compared.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <map>

#include "board/CellHexa.h"
#include "board/Materials.h"
#include "board/Pencil.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/board/BoardFixture.h"

namespace hexolo::testing {
namespace {

constexpr float kFrame = 1.f / 60.f;
// Times are seen only at whole frames, so start and end may each be a little late.
constexpr float kTolerance = 2 * kFrame;

class TileMoveTest : public BoardFixture {
  protected:
    // When each watched tile first leaves its world position, and when it is idle again.
    struct Timing {
        // Negative means that the event has not been seen yet.
        float start = -1;
        float end = -1;
    };
    // Steps the world for the given time and looks at every tile after each frame. Times count
    // from this call, not from when the moves were queued.
    std::map<CellHexa*, Timing> Watch(const std::vector<CellHexa*>& tiles, float seconds,
                                      const std::function<void(float)>& eachFrame = {}) {
        std::map<CellHexa*, Vec3> from;
        std::map<CellHexa*, Timing> timing;
        for (CellHexa* t : tiles) from[t] = t->Owner().Position();
        float now = 0;
        while (now < seconds) {
            Step();
            now += kFrame;
            for (CellHexa* t : tiles) {
                Timing& tm = timing[t];
                // Compared in world space, so being handed to a new parent without moving does not
                // count as a start.
                if (tm.start < 0 && Distance(t->Owner().Position(), from[t]) > 1e-5f)
                    tm.start = now;
                // An end counts only after a start: a tile that never moves keeps -1 even though
                // it may be idle throughout.
                if (tm.start >= 0 && tm.end < 0 && t->IsIdle()) tm.end = now;
            }
            if (eachFrame) eachFrame(now);
        }
        return timing;
    }
};

TEST_F(TileMoveTest, TopRunLeavesOneTileAfterAnotherAndFlipsOnto) {
    CellLane* to = MakeCell({0, 0, 0});
    CellLane* from = MakeCell({0.675f, 0.4f, 0});
    to->SetDefaultLane("12");
    from->SetDefaultLane("0213");
    // Taken before the move empties them out of the source list. The run lands upside down: the
    // topmost tile, index 4 here, becomes index 2 on the target, just above its two tiles.
    const std::vector<CellHexa*> run = {from->ListHexaObject[4], from->ListHexaObject[3],
                                        from->ListHexaObject[2]};  // topmost first
    to->AddHexaTop(from);
    from->RemoveDataHexaTop();
    // The source's data run is already gone at this point, so the tiles to move are found from the
    // tile list and not from DataCell.
    to->MoveHexaTop(from, 0.2f);

    // Both lists are already final although no tile has moved yet. Later calls can therefore build
    // on them without waiting for the animation.
    ASSERT_EQ(from->ListHexaObject.size(), 2u);
    ASSERT_EQ(to->ListHexaObject.size(), 5u);
    for (size_t a = 0; a < run.size(); ++a) {
        EXPECT_EQ(to->ListHexaObject[2 + a], run[a]);
        EXPECT_EQ(run[a]->IndexInLane, 0);
        EXPECT_EQ(run[a]->ColorId, 1);
    }

    float maxTurn = 0;
    // The resting pose on the target in world space, so the angle can be compared whichever parent
    // the tile has at that moment.
    const Quat rest = to->HexaObject->Rotation() * Quat::Euler(CellHexa::RestRotation);
    auto timing = Watch(run, 1.2f, [&](float) {
        maxTurn = std::max(maxTurn, Angle(run[0]->Owner().Rotation(), rest));
    });
    for (size_t a = 0; a < run.size(); ++a) {
        SCOPED_TRACE(a);
        // Tiles leave 0.1 s apart, at 0.2, 0.3 and 0.4 s, and each flight takes 0.5 s.
        EXPECT_NEAR(timing[run[a]].start, 0.2f + 0.1f * a, kTolerance);
        EXPECT_NEAR(timing[run[a]].end - timing[run[a]].start, 0.5f, kTolerance);
        Object& obj = run[a]->Owner();
        EXPECT_EQ(obj.Parent(), to->HexaObject);
        EXPECT_TRUE(NearlyEqual(obj.LocalPosition(), CellLane::GetPositionInLane(2 + a), 1e-6f));
        EXPECT_LT(Angle(obj.LocalRotation(), Quat::Euler(CellHexa::RestRotation)), 0.01f);
    }
    EXPECT_GT(maxTurn, 170.f);  // turned over on the way
    EXPECT_EQ(host->KetHopSounds, 3);
}

TEST_F(TileMoveTest, FlipArcRisesTowardTheViewer) {
    CellLane* to = MakeCell({0, 0, 0});
    CellLane* from = MakeCell({0, 0.8f, 0});
    to->SetDefaultLane("11");
    from->SetDefaultLane("11");
    CellHexa* tile = from->ListHexaObject[0];
    to->MoveHexaTop(from, 0);
    float nearest = 0;
    // Minus z points to the viewer, so the smallest z on the way is the nearest point of the arc.
    Watch({tile}, 0.6f, [&](float) { nearest = std::min(nearest, tile->Owner().Position().z); });
    // Start and end are one or two tiles deep (0.1, 0.2 world); the arc's control point lies
    // 0.05 local (2 world) nearer, so the path goes well in front of both.
    EXPECT_LT(nearest, -0.6f);
    EXPECT_EQ(host->KetHopSounds, 0);  // no delay, no sound
}

TEST_F(TileMoveTest, BusyTileWaitsForItsRunningFlip) {
    CellLane* a = MakeCell({0, 0, 0});
    CellLane* b = MakeCell({0.675f, 0.4f, 0});
    CellLane* c = MakeCell({1.35f, 0, 0});
    for (CellLane* cell : {a, b, c}) cell->SetDefaultLane("11");
    CellHexa* busy = a->ListHexaObject[0];
    CellHexa* idle = b->ListHexaObject[0];

    b->MoveHexaTop(a, 0.05f);
    while (!(busy->CurrentAction && busy->CurrentAction->TimeDelay <= 0)) Step();
    // The new move arrives while the busy tile is still flipping from the first one. Being on top
    // it gets the plain delay of 1.0 s, and the tile below it 1.1 s.
    c->MoveHexaTop(b, 1.0f);  // b's top run is now both tiles, the busy one on top

    ASSERT_EQ(busy->ListAction.size(), 1u);
    // The running flip has about 0.5 s left and is taken off the delay: 1.0 - 0.5 = 0.5. The
    // second flip then starts 1.0 s after the call, as it would for an idle tile.
    EXPECT_NEAR(busy->ListAction.front().TimeDelay, 0.5f, kTolerance);
    EXPECT_NEAR(idle->ListAction.front().TimeDelay, 1.1f, 1e-5f);

    float secondFlipStart = -1;
    Watch({busy}, 1.8f, [&](float now) {
        // The new parent tells the second flip from the first, and a delay used up tells a running
        // action from a waiting one.
        if (secondFlipStart < 0 && busy->CurrentAction &&
            busy->CurrentAction->NewParent == c->HexaObject && busy->CurrentAction->TimeDelay <= 0)
            secondFlipStart = now;
    });
    EXPECT_NEAR(secondFlipStart, 1.0f, 3 * kFrame);
    EXPECT_EQ(busy->Owner().Parent(), c->HexaObject);
    EXPECT_TRUE(NearlyEqual(busy->Owner().LocalPosition(), CellLane::GetPositionInLane(1), 1e-6f));
    EXPECT_TRUE(NearlyEqual(idle->Owner().LocalPosition(), CellLane::GetPositionInLane(2), 1e-6f));
}

TEST_F(TileMoveTest, TotalTimeOfEachKind) {
    struct Case {
        ActionType kind;
        float total;
    };
    // Each total includes the delay of 0.2 s, which leaves 0 for the spawn, 0.15 for the tray move
    // and for retiring, and 0.5 for the flip.
    for (const Case& c :
         {Case{ActionType::SpawnFromBottom, 0.2f}, Case{ActionType::MoveFromBottomToLane, 0.35f},
          Case{ActionType::MoveLaneToLane, 0.7f}, Case{ActionType::MoveToFree, 0.35f}}) {
        const ActionCellHexa action(c.kind, nullptr, nullptr, {}, {}, 0.2f);
        EXPECT_FLOAT_EQ(action.GetTotalTime(), c.total) << static_cast<int>(c.kind);
    }
}

TEST_F(TileMoveTest, TrayToBoardGoesStraightFromItsWorldPosition) {
    CellLane* tray = MakeCell({0, -3, 0});
    CellLane* board = MakeCell({0.675f, 0.4f, 0});
    tray->SetDefaultLane("11");
    CellHexa* tile = tray->ListHexaObject[0];
    const Vec3 startWorld = tile->Owner().Position();
    tile->AddAction(ActionCellHexa(ActionType::MoveFromBottomToLane, tray->HexaObject,
                                   board->HexaObject, startWorld, CellLane::GetPositionInLane(0),
                                   0));
    Step();
    EXPECT_EQ(tile->Owner().Parent(), board->HexaObject);
    // The tile already belongs to the target's holder after one frame, so its starting point is
    // converted to that holder's space before distances are compared.
    const Vec3 startLocal = board->HexaObject->InverseTransformPoint(startWorld);
    // Half of the 0.15 s move, less the frame already stepped above.
    StepSeconds(0.075f - kFrame);
    const Vec3 end = CellLane::GetPositionInLane(0);
    const float along =
        Distance(tile->Owner().LocalPosition(), startLocal) / Distance(end, startLocal);
    EXPECT_GT(along, 0.6f);  // eased out: well past half way at half time
    EXPECT_LT(along, 1.f);
    // The parts behind and ahead of the tile add up to the whole distance only if it is on the
    // straight line between the two ends.
    EXPECT_NEAR(Distance(tile->Owner().LocalPosition(), end) / Distance(end, startLocal), 1 - along,
                1e-4f);
    StepSeconds(0.1f);
    EXPECT_TRUE(tile->IsIdle());
    EXPECT_TRUE(NearlyEqual(tile->Owner().LocalPosition(), CellLane::GetPositionInLane(0), 1e-6f));
}

TEST_F(TileMoveTest, ClearedRunRetiresTogetherAndSendsAPencil) {
    CellLane* cell = MakeCell({0.675f, 0.4f, 0});
    cell->SetDefaultLane("2404");
    // The run has to be fetched while the cell still lists it; afterwards only these pointers lead
    // to the parked tiles.
    const std::vector<CellHexa*> run = cell->GetHexaTop();
    cell->RemoveDataHexaTop();
    // The arguments are the run's index in the cell, its colour and the delay: run 1 of "2404" has
    // colour 0 and waits 0.3 s.
    cell->MoveObjectHexaToFree(1, 0, 0.3f);

    ASSERT_EQ(cell->ListHexaObject.size(), 4u);
    ASSERT_EQ(host->Pools.ListPencil.size(), 1u);
    Object* pencilObj = host->Pools.ListPencil[0].lock().get();
    Pencil* pencil = pencilObj->GetComponent<Pencil>();
    EXPECT_TRUE(pencilObj->ActiveSelf());
    EXPECT_EQ(pencilObj->Parent(), cell->HexaObject);
    EXPECT_TRUE(NearlyEqual(pencilObj->LocalPosition(), {0, 0, 0.04f}));
    const MaterialRef& penColour = host->ListCellMaterial[0].list[Materials::kPencilSlot];
    EXPECT_EQ(pencil->AllPen->Materials[0], penColour);
    EXPECT_EQ(pencil->AllPen->Materials[2], penColour);

    StepSeconds(0.3f);
    for (CellHexa* t : run) EXPECT_TRUE(t->Owner().ActiveSelf());
    EXPECT_EQ(pencilObj->Parent(), cell->HexaObject);
    // All four tiles share one delay and retire within 0.15 s of it, with no stagger from tile to
    // tile as in a merge.
    StepSeconds(0.15f + kTolerance);
    for (CellHexa* t : run) {
        EXPECT_FALSE(t->Owner().ActiveSelf());
        EXPECT_EQ(t->Owner().Parent(), host->FreeCellParent());
        EXPECT_TRUE(t->IsIdle());
    }
    // The pencil rises for 0.285 s after the delay, so it leaves the cell at 0.585 s. About 0.62 s
    // have been stepped by now.
    StepSeconds(0.285f - 0.15f);
    EXPECT_EQ(pencilObj->Parent(), host->FreeCellParent());  // risen, now flying
    EXPECT_EQ(host->TextScoreCalls, 0);
    // The flight to the score bar ends within this time. The score text, the effect and the sound
    // come on arrival, not when the run is cleared.
    StepSeconds(0.7f + kTolerance);
    EXPECT_FALSE(pencilObj->ActiveSelf());
    EXPECT_TRUE(NearlyEqual(pencilObj->Position(), host->ScoreBar));
    EXPECT_TRUE(NearlyEqual(pencilObj->LocalScale(), Vec3::One() * 16.8f));
    EXPECT_EQ(host->TextScoreCalls, 1);
    EXPECT_EQ(host->EffectPencilCalls, 1);
    EXPECT_EQ(host->FinishSounds, 1);

    // The next clear reuses the parked pencil and the parked tiles.
    cell->DataCell = {DataHexa(2, 4), DataHexa(3, 2)};
    // The cell still lists four tiles and now needs six, so two of the four parked ones come back
    // and the pool stays at eight.
    cell->Show();
    EXPECT_EQ(host->Pools.ListCellHexa.size(), 8u);
    // Every tile of the new run is one of the parked ones (the latest parked goes first).
    for (size_t k = 4; k < cell->ListHexaObject.size(); ++k)
        EXPECT_NE(std::find(run.begin(), run.end(), cell->ListHexaObject[k]), run.end()) << k;
    cell->RemoveDataHexaTop();
    cell->MoveObjectHexaToFree(1, 3, 0);
    EXPECT_EQ(host->Pools.ListPencil.size(), 1u);
    // The reused pencil ended its last flight at scale 16.8, so the size has to be reset before it
    // is shown again.
    EXPECT_TRUE(NearlyEqual(pencilObj->LocalScale(), Vec3::One()));
}

TEST_F(TileMoveTest, RetiringABusyTileWaitsForItsMoves) {
    CellLane* to = MakeCell({0, 0, 0});
    CellLane* from = MakeCell({0, 0.8f, 0});
    to->SetDefaultLane("11");
    from->SetDefaultLane("11");
    CellHexa* tile = from->ListHexaObject[0];
    to->AddHexaTop(from);
    from->RemoveDataHexaTop();
    to->MoveHexaTop(from, 0.2f);
    to->RemoveDataHexaTop();
    // The tile is not free until 0.2 + 0.5 = 0.7 s because of the merge, so a delay of 0.2 s is
    // stored as 0.2 - 0.7 = -0.5. A negative delay means that the action starts as soon as its
    // turn comes.
    to->MoveObjectHexaToFree(0, 1, 0.2f);  // the clear shown at the same delay as the merge
    // The cell gives up its tiles at once, though one of them has yet to fly in.
    EXPECT_TRUE(to->ListHexaObject.empty());
    EXPECT_NEAR(tile->ListAction.back().TimeDelay, -0.5f, 1e-5f);  // no wait after the flip
    StepSeconds(0.7f + kTolerance);
    EXPECT_TRUE(tile->Owner().ActiveSelf());  // flip done, retiring now
    StepSeconds(0.15f + kTolerance);
    EXPECT_FALSE(tile->Owner().ActiveSelf());
}

}  // namespace
}  // namespace hexolo::testing
