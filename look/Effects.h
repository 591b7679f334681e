#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Color.h"

namespace hexolo {

class World;
class Object;

// World-space effects shared by the level's screens.
namespace Effects {

// A small flat hexagon (effects, tutorial dots).
Object* Marker(World& world, std::string name, Object* parent, float radius, Color color);
// A particle burst that plays each time it is switched on and then puts itself away; starts off.
Object* Burst(World& world, std::string name, Object* parent, float duration, Color color,
              int count, float lifetime, float speed);
// A celebration of `shells` bursts in turn of `colors` over `duration` seconds, at random
// places within `area` (half extents) around it; plays each time it is switched on; starts off.
Object* Fireworks(World& world, std::string name, Object* parent, std::vector<Color> colors,
                  int shells, float duration, Vec3 area);

}  // namespace Effects
}  // namespace hexolo
