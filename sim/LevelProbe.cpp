/*
 * Answers questions about the running level from its live objects, and plays one drag of a tray
 * stack through pointer events. The questions change nothing, so they can be asked again between
 * frames, while the drag sends events and runs frames and so moves the level on. A drag that
 * succeeds leaves the finger down, and the caller decides whether to release it. The game must
 * already be present in the scene when these functions are called.
 */
#include "sim/LevelProbe.h"

#include <string>

#include "board/CellHexa.h"
#include "board/CellLane.h"
#include "board/Pencil.h"
#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "play/GameController.h"
#include "play/notices/NotificationNewBooster.h"
#include "play/notices/NotificationTarget.h"
#include "scene/GameScene.h"
#include "sim/SimArgs.h"
#include "sim/SimDriver.h"

namespace hexolo::LevelProbe {

namespace {
constexpr int kSettleFrames = 10;  // the lifted tiles glide under the finger in 0.1 s
}

bool LevelShown(const GameScene& scene) {
    const CanvasGroup* group = scene.Game->Group;
    return group != nullptr && group->Owner().ActiveInHierarchy() && group->Alpha >= 1.f;
}

bool NoticeWaits(const GameScene& scene) {
    const NotificationNewBooster* notice = scene.Game->NotifyNewBooster;
    return notice != nullptr && notice->IsWaiting();
}

// A missing notice object counts as one that has gone, for the goal and for the booster alike. A
// showing goal notice makes the result false whatever else is true.
bool LevelSettled(const GameScene& scene) {
    const NotificationTarget* goal = scene.Game->NotifyTarget;
    const bool goalShowing = goal != nullptr && goal->Owner().ActiveSelf();
    // While a booster notice holds the load, the finished board stays shown behind it: the level
    // has settled only once the notice waits for its button, or has gone and the board is new.
    const NotificationNewBooster* notice = scene.Game->NotifyNewBooster;
    const bool noticeUp = notice != nullptr && notice->Owner().ActiveInHierarchy();
    return !goalShowing && (NoticeWaits(scene) || (LevelShown(scene) && !noticeUp));
}

// The pools hold weak references, so a tile or pencil may have expired or been destroyed, and such
// entries are skipped. A tile counts by its own idle state, a pencil by being active at all, and
// the board, hammer and tray slots by a running tween.
bool Busy(const SimDriver& driver) {
    World& world = driver.GetWorld();
    const GameController& game = *driver.Scene().Game;
    for (const auto& weak : game.Pools.ListCellHexa) {
        const auto tile = weak.lock();
        if (tile == nullptr || tile->IsDestroyed()) continue;
        const CellHexa* cell = tile->GetComponent<CellHexa>();
        if (cell != nullptr && !cell->IsIdle()) return true;
    }
    for (const auto& weak : game.Pools.ListPencil) {
        const auto pencil = weak.lock();
        if (pencil != nullptr && !pencil->IsDestroyed() && pencil->ActiveSelf()) return true;
    }
    if (world.Tweens().IsTweening(game.ParentCell)) return true;
    if (const Object* hammer = game.HammerObject.Get(); hammer && world.Tweens().IsTweening(hammer))
        return true;
    for (const CellLane* slot : game.BottomCell)
        if (slot != nullptr && world.Tweens().IsTweening(slot->MoveObject)) return true;
    return false;
}

CellLane* CellArg(const GameScene& scene, const SimCommand& command, size_t first) {
    const GameController& game = *scene.Game;
    const auto row = ParseSimInteger(command.Args[first]);
    const auto col = ParseSimInteger(command.Args[first + 1]);
    // The order of these tests matters. Negative numbers are refused before the cast to size_t,
    // where -1 would become a huge index, and the row is checked before it is used to read that
    // row's own length. Past this test the cell is not null.
    if (!row || !col || *row < 0 || *col < 0 ||
        *row >= static_cast<long long>(game.ListCellMap.size()) ||
        *col >= static_cast<long long>(game.ListCellMap[static_cast<size_t>(*row)].size()) ||
        game.ListCellMap[static_cast<size_t>(*row)][static_cast<size_t>(*col)] == nullptr)
        throw SimError{"no cell at " + command.Args[first] + " " + command.Args[first + 1]};
    return game.ListCellMap[static_cast<size_t>(*row)][static_cast<size_t>(*col)];
}

bool DragOver(SimDriver& driver, int slot, CellLane* cell, Vec2& screen) {
    GameController& game = *driver.Scene().Game;
    Camera* cam = driver.GetWorld().MainCamera();
    if (cam == nullptr) throw SimError{"no camera"};
    CellLane* tray = game.BottomCell[static_cast<size_t>(slot)];
    const Vec3 slotScreen = cam->WorldToScreenPoint(tray->Owner().Position());
    screen = {slotScreen.x, slotScreen.y};
    driver.SendPointer(PointerPhase::Down, screen);
    // The press counts as a pick only if the game has started a drag of this very slot.
    if (!game.IsDragLane || game.selectId != slot) {
        driver.SendPointer(PointerPhase::Up, screen);  // lift the finger again
        return false;
    }
    // Aim the carrier, let the tiles settle under it, then correct by where the probe (the
    // bottom tile, raised 0.3) actually hangs.
    const Vec3 target = cell->Owner().Position();
    Vec3 aim = target;
    // Each pass adds the remaining error to the aim. With the target at x 2.0 and the probe
    // hanging at 1.8, the aim moves from 2.0 to 2.2 for the next pass.
    for (int pass = 0; pass < 3; ++pass) {
        // Converts the aim to the finger's point: with aim.y 2, spaceTouchY 1 and the camera at y
        // 0.5, the finger goes to world y 1.5.
        const Vec3 w{aim.x, aim.y - game.spaceTouchY + cam->Owner().Position().y, 0};
        const Vec3 s = cam->WorldToScreenPoint(w);
        screen = {s.x, s.y};
        driver.SendPointer(PointerPhase::Drag, screen);
        for (int i = 0; i < kSettleFrames; ++i) driver.Frame();
        if (tray->ListHexaObject.empty()) break;
        const Vec3 probe = tray->ListHexaObject[0]->Owner().Position() + Vec3{0, 0.3f, 0};
        aim = aim + Vec3{target.x - probe.x, target.y - probe.y, 0};
    }
    driver.SendPointer(PointerPhase::Drag, screen);
    return true;
}

}  // namespace hexolo::LevelProbe
