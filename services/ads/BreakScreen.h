#pragma once

namespace hexolo {

class World;
class Object;
class WaitShowAds;

// The break overlay on `canvas`, hidden until a break: the announcement, its countdown and the
// coins it pays.
namespace BreakScreen {

WaitShowAds* Build(World& world, Object* canvas);

}  // namespace BreakScreen
}  // namespace hexolo
