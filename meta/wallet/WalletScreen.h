#pragma once

#include <functional>

namespace hexolo {

class World;
class Object;
class CurrencyManager;

// The wallet's widgets: the coin and lives counters on the level screen, and the layer and
// template of flying reward items.
namespace WalletScreen {

// The counters on `levelScreen`; a press on the lives counter runs `openLives`.
void BuildCounters(World& world, CurrencyManager& wallet, Object* levelScreen,
                   std::function<void()> openLives);
// The fly-in layer; built last, so that flying items pass over every screen.
void BuildFlyLayer(World& world, CurrencyManager& wallet, Object* canvas);

}  // namespace WalletScreen
}  // namespace hexolo
