#pragma once

#include <string>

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

}  // namespace Effects
}  // namespace hexolo
