#pragma once

#include <cstddef>

#include "engine/math/Vector.h"
#include "sim/SimCommand.h"

namespace hexolo {

class CellLane;
class SimDriver;
struct GameScene;

// What the level's commands ask of the running level.
namespace LevelProbe {

// The in-game screen is on and fully faded in.
bool LevelShown(const GameScene& scene);
// A booster notice holds the level's load until its button is pressed.
bool NoticeWaits(const GameScene& scene);
// The level can be played: the goal notice has gone, and the board shown is the new one.
bool LevelSettled(const GameScene& scene);
// Tiles, pencils, the board's turn, the hammer or the tray slide are still moving.
bool Busy(const SimDriver& driver);
// The board cell named by the arguments `first` (row) and `first` + 1 (column).
CellLane* CellArg(const GameScene& scene, const SimCommand& command, size_t first);
// Drags tray slot `slot` until the stack hangs over `cell`; false when it could not be picked.
// `screen` is where the finger ended.
bool DragOver(SimDriver& driver, int slot, CellLane* cell, Vec2& screen);

}  // namespace LevelProbe
}  // namespace hexolo
