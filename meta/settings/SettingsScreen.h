#pragma once

namespace hexolo {

class World;
class Object;
class SettingController;

// The settings panel on `canvas` (name field, the sound, music, vibration, colour symbols and
// reduced motion switches, privacy policy, back), and the second set of switches on the level's
// own settings overlay.
namespace SettingsScreen {
void Build(World& world, SettingController& settings, Object* canvas);
// The sound and vibration rows on `overlayPanel`, the level's settings panel `width` wide, the
// first row's centre `top` above the panel's.
void BuildOverlaySwitches(World& world, SettingController& settings, Object* overlayPanel,
                          float width, float top);
}  // namespace SettingsScreen

}  // namespace hexolo
