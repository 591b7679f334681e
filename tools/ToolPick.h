#pragma once

#include "engine/math/Vector.h"

namespace hexolo {

class World;
class Object;
class CellLane;

// Finding a tool's board cells on the screen, with the main camera.
namespace ToolPick {

// The cell of `board` (one of its children) whose collider the camera's ray through screen
// pixel `screen` (y up) meets first; null when it meets none of that board's cells.
CellLane* CellAt(World& world, const Object* board, Vec2 screen);

// The screen pixel (y up) of a cell's centre.
Vec2 ScreenOf(World& world, const CellLane& cell);

}  // namespace ToolPick
}  // namespace hexolo
