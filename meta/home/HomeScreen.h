#pragma once

namespace hexolo {

class World;
class Object;
class HomeController;

// The home screen on `canvas`: the top bar with coins, pencils, lives and settings; the feature
// buttons with their rings and badges; the picture carousel; the level caption and Play; and the
// tab bar below it.
namespace HomeScreen {
HomeController* Build(World& world, Object* canvas);
}

}  // namespace hexolo
