#pragma once

namespace hexolo {

class World;
class Object;
class GameController;

// The in-level notices on `canvas`: the goal, the new booster, the new tile, and the replay
// confirmation.
namespace NoticeScreens {
void Build(World& world, GameController& game, Object* canvas);
}

}  // namespace hexolo
