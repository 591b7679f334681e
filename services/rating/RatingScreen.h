#pragma once

namespace hexolo {

class World;
class Object;
class AppRating;

namespace RatingScreen {

// The rating prompt on `canvas`, hidden: five stars, a line of text and the two buttons.
void Build(World& world, AppRating& rating, Object* canvas);

}  // namespace RatingScreen
}  // namespace hexolo
