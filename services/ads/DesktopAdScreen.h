#pragma once

namespace hexolo {

class World;
class Object;
class DesktopAdPanels;

// The desktop network's panels on `canvas`, hidden until an ad shows: the full-screen
// interstitial (closable after its wait), the rewarded ad with its countdown, the banner strip.
namespace DesktopAdScreen {

DesktopAdPanels* Build(World& world, Object* canvas);

}  // namespace DesktopAdScreen
}  // namespace hexolo
