#pragma once

namespace hexolo {

class World;
class Object;
class SettingController;

// The settings panel on `canvas` (name field, sound, music and vibration switches, privacy
// policy, back), and the second set of switches on the level's own settings overlay.
namespace SettingsScreen {
void Build(World& world, SettingController& settings, Object* canvas);
// The sound and vibration switches on `overlayPanel`, the level's settings panel.
void BuildOverlaySwitches(World& world, SettingController& settings, Object* overlayPanel);
}  // namespace SettingsScreen

}  // namespace hexolo
