#pragma once

#include <array>

namespace hexolo {

class World;
class Object;
class Camera;
class Canvas;
class GameController;
class CurrencyManager;
class PluginController;
class SoundController;
class SettingController;

// The level scene, built the same way by the windowed game and the headless driver: the
// camera, the tilted board holder (ParentCell), the tray slots (BottomCell), the parking
// holder, the level controller with the controllers around it, and the in-game screens.
struct GameScene {
    // Turn of the board's holder about x, so that stack heights show to the camera.
    static constexpr float BoardTilt = 35.f;
    static constexpr float CameraDistance = 10.f;
    static constexpr float BoardCentreY = 0.6f;
    static constexpr float TrayY = -2.95f;
    static constexpr float TraySpacing = 1.8f;

    Camera* MainCamera = nullptr;
    Canvas* UiCanvas = nullptr;
    Object* Controllers = nullptr;
    GameController* Game = nullptr;
    CurrencyManager* Wallet = nullptr;
    PluginController* Plugin = nullptr;
    SoundController* Sound = nullptr;
    SettingController* Settings = nullptr;

    // Builds the scene into `world` (which must have a store, a clock and a random source).
    static GameScene Build(World& world);
};

}  // namespace hexolo
