#include "scene/GameScene.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bot/BotController.h"
#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiEventSystem.h"
#include "look/MessageBanner.h"
#include "meta/collection/CollectionController.h"
#include "meta/collection/CollectionScreen.h"
#include "meta/daily/DailyRewardController.h"
#include "meta/daily/DailyScreen.h"
#include "meta/drawing/CarouselCards.h"
#include "meta/drawing/DrawController.h"
#include "meta/drawing/DrawScreen.h"
#include "meta/drawing/PictureCatalogue.h"
#include "meta/drawing/PictureSprites.h"
#include "meta/home/HomeController.h"
#include "meta/home/HomeScreen.h"
#include "meta/lives/BuyHeart.h"
#include "meta/lives/LivesScreen.h"
#include "meta/progress/ProgressMessages.h"
#include "meta/result/ResultScreen.h"
#include "meta/settings/SettingController.h"
#include "meta/settings/SettingsScreen.h"
#include "meta/settings/SoundController.h"
#include "meta/streak/StreakController.h"
#include "meta/streak/StreakScreen.h"
#include "meta/wallet/CurrencyManager.h"
#include "meta/wallet/WalletScreen.h"
#include "meta/wheel/WheelScreen.h"
#include "meta/wheel/WheelSpinController.h"
#include "net/account/AccountScreens.h"
#include "net/account/PopupNotification.h"
#include "net/account/UserController.h"
#include "net/messages/CPacketHandler.h"
#include "net/tournament/RankController.h"
#include "net/tournament/RankScreen.h"
#include "play/GameController.h"
#include "play/LevelScene.h"
#include "play/TouchController.h"
#include "play/boosters/BoosterScreens.h"
#include "play/notices/NoticeScreens.h"
#include "play/tutorial/TutorialController.h"
#include "play/tutorial/TutorialScene.h"
#include "scene/SceneBridge.h"
#include "services/ads/BreakScreen.h"
#include "services/ads/DesktopAdScreen.h"
#include "services/ads/PluginController.h"
#include "services/analytics/AnalyticsController.h"
#include "services/analytics/AttributionTracking.h"
#include "services/analytics/DesktopAnalyticsSink.h"
#include "services/analytics/DesktopAttribution.h"
#include "services/analytics/EventsFile.h"
#include "services/notifications/NotificationController.h"
#include "services/notifications/NotificationScheduler.h"
#include "services/rating/AppRating.h"
#include "services/rating/BrowserReviewService.h"
#include "services/rating/RatingScreen.h"
#include "services/remote/JsonRemoteConfigSource.h"
#include "services/remote/RemoteConfigController.h"
#include "services/web/BrowserWebView.h"
#include "services/web/PageAddress.h"
#include "services/web/WebScreen.h"
#include "services/web/WebviewCreate.h"

namespace hexolo {

namespace {

// Each controller sits on an object of its own under `Controllers`, named after its class, so
// that the scene can end them in the reverse of their creation order.
template <class T, class... Args>
T* AddController(World& world, Object* controllers, const char* name, Args&&... args) {
    return world.CreateObject(name, controllers)->AddComponent<T>(std::forward<Args>(args)...);
}

// The privacy policy is one of the game's own pages.
constexpr const char* kPrivacyPage = "/Hexolo/privacy.html";
// What the desktop's review flow opens: the project's page.
constexpr const char* kProjectPage = "Hexolo/about.html";

// The settings panels call back into the level; the home screen's gear opens the panel. Their
// links open in the web page view. The name field is the account's: it shows the stored name
// and sends renames.
void ConnectSettings(GameScene& scene) {
    GameController* game = scene.Game;
    UserController* user = scene.User;
    scene.Settings->GoHome = [game] { game->OnButtonHome(); };
    scene.Settings->UserName = [user] { return user->UserName(); };
    scene.Settings->RequestRename = [user](const std::string& name) {
        user->Handler().RequestRename(name);
    };
    scene.Settings->ShowMessage = [](const std::string& message) {
        if (PopupNotification::Instance != nullptr) PopupNotification::Instance->Show(message);
    };
    if (scene.Settings->PrivacyPolicyUrl.empty()) scene.Settings->PrivacyPolicyUrl = kPrivacyPage;
    scene.Settings->OpenUrl = [](const std::string& url) {
        if (WebviewCreate::Instance != nullptr) WebviewCreate::Instance->Open(url);
    };
}

std::filesystem::path PagesDir(const SceneOptions& options) {
    return options.PagesDir.empty() ? LocalPages::DefaultPagesDir() : options.PagesDir;
}

std::filesystem::path CacheDir(const SceneOptions& options) {
    return options.DataDir.empty() ? std::filesystem::path() : options.DataDir / "cache";
}

// Analytics and attribution write to the events file of the data folder, when there is one.
void AddAnalytics(World& world, Object* controllers, const SceneOptions& options) {
    std::unique_ptr<AnalyticsSink> sink;
    std::unique_ptr<AttributionSdk> attribution;
    if (!options.DataDir.empty()) {
        auto events = std::make_shared<EventsFile>(options.DataDir / EventsFile::FileName);
        sink = std::make_unique<DesktopAnalyticsSink>(events, world.Clock());
        attribution = std::make_unique<DesktopAttribution>(events, world.Clock());
    }
    AddController<AnalyticsController>(world, controllers, "AnalyticsController", std::move(sink));
    AddController<AttributionTracking>(world, controllers, "AttributionTracking",
                                       std::move(attribution));
}

// The screens that show the player's avatar read it from the account.
void ConnectAccount(GameScene& scene) {
    UserController* user = scene.User;
    scene.Streak->AvatarId = [user] { return user->AvatarId(); };
}

// The wallet's fly-in effects land on the booster buttons of the level screen, and coins on the
// counter of the streak tower or the home screen while one of them shows.
void ConnectWallet(GameScene& scene) {
    scene.Wallet->CoinReceiveScreens = {scene.Streak->CoinIcon, scene.Rank->CoinIcon,
                                        scene.Home->CoinIcon};
    scene.Wallet->HammerReceive = scene.Game->SkillHammer;
    scene.Wallet->SpawnReceive = scene.Game->SkillSpawn;
    scene.Wallet->HandReceive = scene.Game->SkillHand;
}

// The colouring pictures, compiled in; none (and the reason in the log) if they do not read.
std::vector<PictureData> Pictures() {
    std::string error;
    std::optional<std::vector<PictureData>> pictures =
        ParsePictureCatalogue(kPictureCatalogueText, &error);
    if (!pictures) {
        Log::Error("picture catalogue: " + error);
        return {};
    }
    return std::move(*pictures);
}

// The home carousel's cards, the drawing screen and the gallery. The gallery sits under the tab
// bar, which stays on it when it is opened from its tab. A finished picture's info button opens
// its page in the web page view.
void BuildPictureScreens(World& world, GameScene& scene, Object* canvas) {
    const std::vector<PictureData> pictures = Pictures();
    PictureSprites::Register(world.VectorSprites(), pictures);
    CarouselCards::Build(world, *scene.Home, pictures);
    scene.Draw = DrawScreen::Build(world, canvas, pictures);
    scene.Collection = CollectionScreen::Build(world, canvas, pictures);
    // The tab bar's safe-area holder is the canvas's child.
    if (scene.Home->BottomPanel != nullptr && scene.Home->BottomPanel->Parent() != nullptr)
        scene.Collection->Owner().SetSiblingIndex(
            scene.Home->BottomPanel->Parent()->SiblingIndex());
    const auto openPage = [](int32_t idPicture) {
        if (WebviewCreate::Instance != nullptr) WebviewCreate::Instance->ShowPicturePage(idPicture);
    };
    scene.Draw->OpenInfoPage = openPage;
    scene.Collection->OpenInfoPage = openPage;
}

}  // namespace

GameScene GameScene::Build(World& world, const SceneOptions& options) {
    GameScene scene;
    scene.Options = options;
    Object* cameraObject = world.CreateObject("Main Camera");
    cameraObject->SetPosition({0, 0, -CameraDistance});
    scene.MainCamera = cameraObject->AddComponent<Camera>();
    scene.MainCamera->OrthographicSize = GameController::LevelCameraSize;
    scene.MainCamera->MinAspect = LevelScene::ViewAspect;

    // Controllers in start order: level, wallet, ads, remote settings, account, services,
    // settings and sound.
    Object* controllers = world.CreateObject("Controllers");
    scene.Controllers = controllers;
    // First, so that the services and the account find the features above them from their start.
    AddController<SceneBridge>(world, controllers, "SceneBridge");
    scene.Game = AddController<GameController>(world, controllers, "GameController", world);
    scene.Wallet = AddController<CurrencyManager>(world, controllers, "CurrencyManager",
                                                  world.Store(), world.Clock());
    scene.Plugin = AddController<PluginController>(world, controllers, "PluginController");
    DesktopAdSettings ads;
    ads.Fill = options.Ads;
    scene.Plugin->SetProvider(std::make_unique<DesktopAdProvider>(ads));
    AddController<RemoteConfigController>(
        world, controllers, "RemoteConfigController",
        std::make_unique<JsonRemoteConfigSource>(options.RemoteConfigFile));
    scene.User = AddController<UserController>(world, controllers, "UserController", options.Net);
    AddAnalytics(world, controllers, options);
    const std::filesystem::path pages = PagesDir(options);
    auto* rating =
        AddController<AppRating>(world, controllers, "AppRating",
                                 std::make_unique<BrowserReviewService>(
                                     world.Browser(), PageAddress::FileUrl(pages / kProjectPage)));
    AddController<NotificationController>(
        world, controllers, "NotificationController",
        options.Notifications ? options.Notifications() : std::unique_ptr<NotificationScheduler>());
    scene.Settings =
        AddController<SettingController>(world, controllers, "SettingController", world.Store());
    scene.Sound = AddController<SoundController>(world, controllers, "SoundController");
    auto* tutorial = AddController<TutorialController>(world, controllers, "TutorialController");
    scene.Messages = AddController<ProgressMessages>(world, controllers, "ProgressMessages");
    scene.Bot = AddController<BotController>(world, controllers, "BotController", options.DataDir);

    GameController& game = *scene.Game;
    LevelScene::BuildBoard(world, game);
    TutorialScene::Build(world, game, *tutorial);
    world.CreateObject("TouchController")->AddComponent<TouchController>();

    // Widgets get the first say on every press; the rest reaches the touch surface. The screens
    // are stacked in this order, the last on top.
    world.CreateObject("EventSystem")->AddComponent<UiEventSystem>();
    scene.UiCanvas = Canvas::Create(world, "CanvasGame");
    // Every screen shape shows the whole 1080 x 1920 design; the spare length goes to the
    // anchored margins.
    scene.UiCanvas->Expand = true;
    Object* canvas = &scene.UiCanvas->Owner();
    LevelScene::BuildScreen(world, game, canvas);
    NoticeScreens::Build(world, game, canvas);
    BoosterScreens::Build(world, game, canvas);
    scene.Home = HomeScreen::Build(world, canvas);
    BuildPictureScreens(world, scene, canvas);
    // The ranking tab's screen covers the home screen above its tab bar.
    scene.Rank = RankScreen::Build(world, canvas);
    scene.Result = ResultScreen::Build(world, canvas);
    game.Result = scene.Result;
    scene.Streak = AddController<StreakController>(world, controllers, "StreakController");
    scene.Wheel = AddController<WheelSpinController>(world, controllers, "WheelSpinController");
    scene.Daily = AddController<DailyRewardController>(world, controllers, "DailyRewardController");
    scene.Lives = AddController<BuyHeart>(world, controllers, "BuyHeart");

    BuyHeart* lives = scene.Lives;
    WalletScreen::BuildCounters(world, *scene.Wallet, &game.Group->Owner(),
                                [lives] { lives->Show(); });
    // The reward screens open over the home screen, under the lives and settings popups.
    StreakScreen::Build(world, *scene.Streak, canvas);
    WheelScreen::Build(world, *scene.Wheel, canvas);
    DailyScreen::Build(world, *scene.Daily, canvas);
    ConnectWallet(scene);
    ConnectAccount(scene);
    LivesScreen::Build(world, *lives, canvas);
    SettingsScreen::Build(world, *scene.Settings, canvas);
    Object* overlaySafe = game.CanvasSetting->Owner().FindChild("Safe");
    if (Object* overlay = overlaySafe != nullptr ? overlaySafe->FindChild("Panel") : nullptr)
        SettingsScreen::BuildOverlaySwitches(world, *scene.Settings, overlay,
                                             LevelScene::SettingPanelWidth,
                                             LevelScene::SettingSwitchesTop);
    RatingScreen::Build(world, *rating, canvas);
    WebScreen::Build(world, canvas, std::make_unique<BrowserWebViewFactory>(world.Browser()),
                     LocalPages(pages, CacheDir(options)));
    ConnectSettings(scene);
    BreakScreen::Build(world, canvas);
    AccountScreens::Build(world, canvas);
    WalletScreen::BuildFlyLayer(world, *scene.Wallet, canvas);
    // The ad network's own panels cover everything.
    DesktopAdScreen::Build(world, canvas);
    scene.Banner = MessageBanner::Build(world, canvas);
    scene.Messages->Banner = scene.Banner;
    return scene;
}

void GameScene::TearDown(World& world) {
    if (UiCanvas != nullptr) world.Destroy(&UiCanvas->Owner());
    if (Game != nullptr && Game->CanvasWorld != nullptr) world.Destroy(Game->CanvasWorld);
    if (Controllers != nullptr) {
        const std::vector<Object*> made = Controllers->Children();
        for (auto it = made.rbegin(); it != made.rend(); ++it) world.Destroy(*it);
        world.Destroy(Controllers);
    }
    const std::vector<Object*> rest = world.Roots();  // camera, touch surface, event system
    for (Object* root : rest) world.Destroy(root);
    *this = GameScene{};
}

}  // namespace hexolo
