#pragma once

namespace hexolo {

class World;
class Object;
class ResultController;

// The result screen on `canvas`: the win panel, the revive offer and the loss panel.
namespace ResultScreen {
ResultController* Build(World& world, Object* canvas);
}

}  // namespace hexolo
