#pragma once

namespace hexolo {

class World;
class Object;
class GameController;
class TutorialController;

// The tutorial's world objects: the dotted path's holder and template and the guiding hand.
namespace TutorialScene {
void Build(World& world, GameController& game, TutorialController& tutorial);
}

}  // namespace hexolo
