#pragma once

namespace hexolo {

class World;
class Object;
class BuyHeart;

// The lives popup on `canvas`: the five hearts, the refill countdown, and the coin and
// advertisement refills.
namespace LivesScreen {
void Build(World& world, BuyHeart& lives, Object* canvas);
}

}  // namespace hexolo
