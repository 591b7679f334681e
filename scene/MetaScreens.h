#pragma once

namespace hexolo {

class World;
class Object;
class GameController;

// The screens around the level: home with its tab bar, the result screen, and the meta
// controllers the level calls (streak, wheel, lives).
void BuildMetaScreens(World& world, GameController& game, Object* canvas, Object* controllers);

}  // namespace hexolo
