/*
 * Converts between screen pixels and board cells through the main camera, one way by a ray against
 * colliders and the other by projecting a cell's position.
 */
#include "tools/ToolPick.h"

#include "board/CellLane.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Collider2D.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace hexolo::ToolPick {

CellLane* CellAt(World& world, const Object* board, Vec2 screen) {
    Camera* camera = world.MainCamera();
    if (camera == nullptr || board == nullptr) return nullptr;
    const RaycastHit2D hit = Physics2D::GetRayIntersection(world, camera->ScreenPointToRay(screen));
    if (!hit) return nullptr;
    // The collider may sit on a child of the cell, so the search climbs. The parent test then
    // turns away a cell of another board.
    CellLane* cell = hit.Collider->Owner().GetComponentInParent<CellLane>();
    return cell != nullptr && cell->Owner().Parent() == board ? cell : nullptr;
}

Vec2 ScreenOf(World& world, const CellLane& cell) {
    Camera* camera = world.MainCamera();
    if (camera == nullptr) return {};
    const Vec3 screen = camera->WorldToScreenPoint(cell.Owner().Position());
    return {screen.x, screen.y};
}

}  // namespace hexolo::ToolPick
