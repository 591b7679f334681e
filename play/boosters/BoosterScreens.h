#pragma once

namespace hexolo {

class World;
class Object;
class GameController;

// The boosters' scene: the hammer model with its impact flash, the hint banner of the hammer
// and swap modes, and the purchase popup.
namespace BoosterScreens {
void Build(World& world, GameController& game, Object* canvas);
}

}  // namespace hexolo
