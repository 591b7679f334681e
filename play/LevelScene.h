#pragma once

namespace hexolo {

class World;
class Object;
class GameController;

// The level's world objects and its in-game screen, filled into the level controller.
namespace LevelScene {

// Turn of the board's holder about x, so that stack heights show to the camera.
inline constexpr float BoardTilt = 35.f;
inline constexpr float BoardCentreY = 0.6f;
inline constexpr float TrayY = -2.9f;
inline constexpr float TraySpacing = 1.8f;
// The board and tray are laid out for a 9:16 view; a narrower screen shows more height instead
// of cutting off the sides (the camera's MinAspect).
inline constexpr float ViewAspect = 9.f / 16.f;

// The level's settings panel; its sound and vibration rows (the settings' second set) go from
// SettingSwitchesTop down.
inline constexpr float SettingPanelWidth = 760;
inline constexpr float SettingSwitchesTop = 170;

// Tile looks, the tilted board holder (ParentCell), the tray slots (BottomCell), the parking
// holder, the win and revive bursts and the eat marks.
void BuildBoard(World& world, GameController& game);
// The in-game screen on `canvas`: top bar with level caption and score bar, the settings
// button, the three booster buttons, and the level's settings overlay.
void BuildScreen(World& world, GameController& game, Object* canvas);

}  // namespace LevelScene
}  // namespace hexolo
