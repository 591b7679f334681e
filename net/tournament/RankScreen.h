#pragma once

namespace hexolo {

class World;
class Object;
class RankController;

// The rank screen on `canvas` (above the home screen, clear of the tab bar below it), its info
// panel, and the season reward pop-up over it.
namespace RankScreen {

RankController* Build(World& world, Object* canvas);

}  // namespace RankScreen
}  // namespace hexolo
