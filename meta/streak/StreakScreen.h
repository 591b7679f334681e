#pragma once

namespace hexolo {

class World;
class Object;
class StreakController;

// The win streak screen on `canvas`: the tower of floors 0 to 100 with its milestone chests and
// the player's avatar, the streak and the time before it falls back; above it, the chest popup
// of a claimed milestone. Gives the controller the default milestones unless it has some.
namespace StreakScreen {
void Build(World& world, StreakController& streak, Object* canvas);
}

}  // namespace hexolo
