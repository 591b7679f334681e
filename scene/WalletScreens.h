#pragma once

namespace hexolo {

class World;
struct GameScene;

// The wallet's and lives' widgets on the level screen: the coin and lives counters, the layer
// and template of flying reward items, the lives popup (opened from the lives counter), the
// settings panel with the name field and the overlay's second set of switches. The screens are
// kept inside the safe area. Runs once the rest of the scene is built.
namespace WalletScreens {
void Build(World& world, GameScene& scene);
}

}  // namespace hexolo
