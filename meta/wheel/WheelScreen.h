#pragma once

namespace hexolo {

class World;
class Object;
class WheelSpinController;

// The lucky wheel popup on `canvas`: the wheel of eight segments under its pointer, the spin
// button with its glint, and the wins gathered towards the next spin.
namespace WheelScreen {
void Build(World& world, WheelSpinController& wheel, Object* canvas);
}

}  // namespace hexolo
