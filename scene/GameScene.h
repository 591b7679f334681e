#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "net/account/UserSettings.h"
#include "services/ads/DesktopAdProvider.h"
#include "tools/ToolScene.h"

namespace hexolo {

class World;
class Object;
class Camera;
class Canvas;
class Component;
class GameController;
class CurrencyManager;
class BuyHeart;
class PluginController;
class SoundController;
class SettingController;
class HomeController;
class ResultController;
class UserController;
class RankController;
class ProgressMessages;
class MessageBanner;
class StreakController;
class WheelSpinController;
class DailyRewardController;
class NotificationScheduler;
class DrawController;
class CollectionController;
class BotController;

// What the program running the scene chooses about the platform services.
struct SceneOptions {
    // How the desktop ad network answers; None: there is no ad network.
    AdFill Ads = AdFill::None;
    // The remote configuration document; empty: there is none to fetch (as offline).
    std::filesystem::path RemoteConfigFile;
    // The data folder: the events file and the pages' cache folder (cache/) go there; empty:
    // events are only logged and the game's own pages cannot be shown.
    std::filesystem::path DataDir;
    // The pages shipped with the game; empty: the build's (LocalPages::DefaultPagesDir).
    std::filesystem::path PagesDir;
    // Makes the notification scheduler; empty: the desktop's, writing to the log only.
    std::function<std::unique_ptr<NotificationScheduler>()> Notifications;
    // The ranking server and the login pace; without a server the game stays offline.
    UserSettings Net;
};

// The whole app scene, built the same way by the windowed game, the headless driver and the
// tests: the camera, the controllers in their start order, the level's world objects and every
// screen, with the features connected to one another. The one place that knows all features.
struct GameScene {
    static constexpr float CameraDistance = 10.f;

    Camera* MainCamera = nullptr;
    Canvas* UiCanvas = nullptr;
    // Holds one child object per controller, in creation order.
    Object* Controllers = nullptr;
    GameController* Game = nullptr;
    CurrencyManager* Wallet = nullptr;
    BuyHeart* Lives = nullptr;
    PluginController* Plugin = nullptr;
    SoundController* Sound = nullptr;
    SettingController* Settings = nullptr;
    UserController* User = nullptr;
    HomeController* Home = nullptr;
    ResultController* Result = nullptr;
    SceneOptions Options;
    ProgressMessages* Messages = nullptr;
    MessageBanner* Banner = nullptr;  // over every screen
    StreakController* Streak = nullptr;
    WheelSpinController* Wheel = nullptr;
    DailyRewardController* Daily = nullptr;
    DrawController* Draw = nullptr;
    CollectionController* Collection = nullptr;
    RankController* Rank = nullptr;
    BotController* Bot = nullptr;  // the developer's automatic player

    // Builds the scene into `world` (which must have a store, a clock and a random source).
    static GameScene Build(World& world, const SceneOptions& options = {});
    // A developer tool's scene instead (tools/): the camera, the canvas, the controllers with the
    // level controller the tool borrows from, and the tool; none of the game's features.
    static GameScene BuildTool(World& world, ToolKind kind, const ToolSettings& settings);
    // Ends the scene as a closed app would: the screens first, then the controllers in the
    // reverse of their creation order, then the rest. The world stays usable.
    void TearDown(World& world);
};

}  // namespace hexolo
