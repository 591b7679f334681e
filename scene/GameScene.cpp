#include "scene/GameScene.h"

#include <string>
#include <vector>

#include "board/CellLane.h"
#include "board/templates/BoardTemplates.h"
#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "look/OneShotEffect.h"
#include "look/SceneWidgets.h"
#include "look/TilePalette.h"
#include "meta/settings/SettingController.h"
#include "meta/settings/SoundController.h"
#include "meta/wallet/CurrencyManager.h"
#include "net/account/UserController.h"
#include "play/EffectEat.h"
#include "play/GameController.h"
#include "play/TouchController.h"
#include "play/boosters/BuySkill.h"
#include "play/boosters/NotificationSkill.h"
#include "play/notices/NotificationNewBooster.h"
#include "play/notices/NotificationNewTile.h"
#include "play/notices/NotificationTarget.h"
#include "play/notices/PopupReplay.h"
#include "play/tutorial/TutorialController.h"
#include "scene/MetaScreens.h"
#include "scene/WalletScreens.h"
#include "services/ads/PluginController.h"
#include "services/analytics/AnalyticsController.h"
#include "services/analytics/AttributionTracking.h"
#include "services/notifications/NotificationController.h"
#include "services/rating/AppRating.h"

namespace hexolo {

namespace W = SceneWidgets;
using namespace SceneWidgets::Look;

namespace {

void BuildLooks(GameController& game) {
    game.ListCellMaterial = TilePalette::TileMaterials();
    game.ListColor = TilePalette::HighlightColors();
    game.MaterialActiveLane = MakeMaterial("ActiveLane", Color::White());
    // The plain look matches the plate the cell template starts with; the tutorial dims it.
    game.MaterialDeactiveLane = MakeMaterial("DeactiveLane", Color::FromHex(0x3b4a6b));
    game.MaterialTutorial = MakeMaterial("TutorialLane", Color::FromHex(0x1f2638));
    game.MaterialLock = MakeMaterial("LockLane", Color::FromHex(0x7A6A58));
}

// A world-space marker (effects, tutorial dots): a small flat hexagon.
Object* Marker(World& world, std::string name, Object* parent, float radius, Color color) {
    Object* marker = world.CreateObject(std::move(name), parent);
    auto* renderer = marker->AddComponent<MeshRenderer>();
    renderer->MeshData = Shapes::HexPlate(radius, 0.01f);
    renderer->Materials = {MakeMaterial(marker->Name, color, 1.f)};
    return marker;
}

// A particle burst that plays each time it is switched on and then puts itself away.
Object* Burst(World& world, std::string name, Object* parent, float duration, Color color,
              int count, float lifetime, float speed) {
    Object* effect = world.CreateObject(std::move(name), parent);
    auto* particles = effect->AddComponent<ParticleEmitter>();
    particles->BurstCount = count;
    particles->Lifetime = lifetime;
    particles->StartSpeedMin = speed * 0.4f;
    particles->StartSpeedMax = speed;
    particles->Gravity = {0, -2.f, 0};
    particles->StartSize = 0.14f;
    particles->StartColor = color;
    particles->EndColor = color.WithAlpha(0);
    effect->AddComponent<OneShotEffect>()->Duration = duration;
    effect->SetActive(false);
    return effect;
}

void BuildBoard(World& world, GameController& game) {
    game.CanvasWorld = world.CreateObject("CanvasWorld");
    Object* tilt = world.CreateObject("BoardTilt", game.CanvasWorld);
    tilt->SetLocalPosition({0, GameScene::BoardCentreY, 0});
    tilt->SetLocalEulerAngles({GameScene::BoardTilt, 0, 0});
    game.ParentCell = world.CreateObject("ParentCell", tilt);
    game.CellMap = [](World& w, Object* parent, std::string name) {
        return BoardTemplates::CreateCell(w, parent, std::move(name));
    };

    Object* tray = world.CreateObject("BottomCell", game.CanvasWorld);
    tray->SetLocalPosition({0, GameScene::TrayY, 0});
    tray->SetLocalEulerAngles({GameScene::BoardTilt, 0, 0});
    for (size_t i = 0; i < game.BottomCell.size(); ++i) {
        CellLane* slot = BoardTemplates::CreateCell(world, tray, "Bottom" + std::to_string(i));
        slot->Owner().SetLocalPosition(
            {GameScene::TraySpacing * (static_cast<float>(i) - 1.f), 0, 0});
        // A tray slot shows its stack only, no plate.
        if (slot->LaneObject != nullptr) slot->LaneObject->Visible = false;
        game.BottomCell[i] = slot;
    }

    game.FreeCellParent = world.CreateObject("FreeCellParent", game.CanvasWorld);
    game.Pools.FreeCellParent = game.FreeCellParent;

    // The win: a gold burst over the board while the result waits to show.
    game.EffectEnd = Burst(world, "EffectEnd", game.CanvasWorld, 1.5f, kGold, 80, 1.2f, 3.f);
    for (size_t i = 0; i < game.ListEffectRevival.size(); ++i)
        game.ListEffectRevival[i] = Burst(world, "EffectRevival" + std::to_string(i),
                                          game.CanvasWorld, 0.8f, Color::White(), 24, 0.6f, 1.2f);
}

// The eat marks: a glowing hexagon a little wider than a tile, drawn round the top tile of a
// stack that the dragged stack would clear.
void BuildEatEffects(World& world, GameController& game) {
    game.ListColorEat = TilePalette::HighlightColors();
    game.EffectEatParent = world.CreateObject("EffectEatParent", game.CanvasWorld);
    game.EffectEatParent->SetActive(false);
    game.EffectEatTemplate = [](World& w, Object* parent) {
        // Its own thin plate: the holder it sits in is scaled up to tile size.
        Object* mark = w.CreateObject("EffectEat", parent);
        mark->SetActive(false);
        auto* renderer = mark->AddComponent<MeshRenderer>();
        renderer->MeshData = Shapes::HexPlate(0.0125f, 0.0002f);
        renderer->Materials = {MakeMaterial("EffectEat", Color::White(), 1.f)};
        auto* effect = mark->AddComponent<EffectEat>();
        effect->Sprite = mark->GetComponent<MeshRenderer>();
        return effect;
    };
}

void BuildTutorial(World& world, GameController& game, Object* controllers) {
    auto* tutorial = controllers->AddComponent<TutorialController>();
    tutorial->ParentPoint = world.CreateObject("ParentPoint", game.CanvasWorld);
    tutorial->ImagePoint = [](World& w, Object* parent) {
        return Marker(w, "Point", parent, 0.06f, Color::White());
    };
    tutorial->HandTut = Marker(world, "HandTut", game.CanvasWorld, 0.2f, kGold);
    tutorial->HandTut->SetActive(false);
}

Text* BoosterButton(World& world, Object* parent, float x, std::string name, std::string icon,
                    std::function<void()> onClick, Object** button, Object** lock) {
    Button* skill = W::AddButton(world, name, parent, kBottom, {180, 180}, {x, 150}, "", kButton,
                                 std::move(onClick));
    *button = &skill->Owner();
    W::AddIcon(world, *button, std::move(icon), 110);
    RectTransform* count = W::Rect(world, "Count", *button, {1, 1}, {70, 70}, {-10, -10});
    W::AddImage(count, kGold, "circle");
    Text* label = W::AddText(count, "1", 40);
    RectTransform* locked = W::Rect(world, "Lock" + name, parent, kBottom, {180, 180}, {x, 150});
    W::AddImage(locked, kLocked, "icon_lock");
    *lock = &locked->Owner();
    return label;
}

void BuildInGameScreen(World& world, GameController& game, Object* canvas) {
    CanvasGroup* group = W::Layer(world, "Group", canvas);
    game.Group = group;
    Object* root = &group->Owner();

    RectTransform* top = W::Rect(world, "TopBar", root, kTop, {1000, 220}, {0, -170});
    W::AddImage(top, kPanel);
    game.TextLevel = W::AddText(
        W::Rect(world, "TextLevel", &top->Owner(), kTop, {600, 70}, {0, -50}), "Level 1", 52);
    RectTransform* bar = W::Rect(world, "ScoreBar", &top->Owner(), kCentre, {760, 46}, {0, -20});
    W::AddImage(bar, kBar);
    game.FillScore = W::AddImage(W::Full(world, "FillScore", &bar->Owner()), kGold);
    game.FillScore->Fill = FillMethod::Horizontal;
    game.FillScore->FillAmount = 0;
    game.TextScore = W::AddText(W::Full(world, "TextScore", &bar->Owner()), "0/0", 34);

    Button* setting = W::AddButton(world, "ButtonSetting", root, {1, 1}, {110, 110}, {-110, -170},
                                   "", kButton, [&game] { game.OnButtonSetting(); });
    W::AddIcon(world, &setting->Owner(), "gear", 80);

    game.TextSkillHammer = BoosterButton(
        world, root, -250, "SkillHammer", "hammer", [&game] { game.OnButtonSkillHammer(); },
        &game.SkillHammer, &game.LockSkillHammer);
    game.TextSkillHand = BoosterButton(
        world, root, 0, "SkillHand", "swap", [&game] { game.OnButtonSkillHand(); }, &game.SkillHand,
        &game.LockSkillHand);
    game.TextSkillSpawn = BoosterButton(
        world, root, 250, "SkillSpawn", "refresh", [&game] { game.OnButtonSkillSpawn(); },
        &game.SkillSpawn, &game.LockSkillSpawn);
}

void BuildSettingOverlay(World& world, GameController& game, Object* canvas) {
    CanvasGroup* overlay = W::Layer(world, "CanvasSetting", canvas);
    game.CanvasSetting = overlay;
    Object* root = &overlay->Owner();
    W::AddImage(W::Full(world, "Dim", root), Color::Black().WithAlpha(0.6f), "");
    RectTransform* panel = W::Rect(world, "Panel", root, kCentre, {760, 620});
    W::AddImage(panel, kPanel);
    W::AddText(W::Rect(world, "Title", &panel->Owner(), kTop, {600, 90}, {0, -80}), "SETTINGS", 60,
               kGold);
    W::AddButton(world, "ButtonHome", &panel->Owner(), kCentre, {460, 120}, {0, 40}, "HOME",
                 kButton, [&game] { game.OnButtonHome(); });
    W::AddButton(world, "ButtonReset", &panel->Owner(), kCentre, {460, 120}, {0, -110}, "REPLAY",
                 kButton, [&game] { game.OnButtonReset(); });
    W::AddButton(world, "ButtonClose", &panel->Owner(), {1, 1}, {90, 90}, {-50, -50}, "X", kLocked,
                 [&game] { game.MoveSetting(); });
}

// A notice's layer: canvas group, centred panel, title and body labels.
template <class T>
T* NoticeLayer(World& world, std::string name, Object* canvas, Text** title, Text** body) {
    CanvasGroup* group = W::Layer(world, name, canvas);
    T* notice = group->Owner().template AddComponent<T>();
    notice->Group = group;
    RectTransform* panel = W::Rect(world, "Panel", &group->Owner(), kCentre, {860, 560});
    W::AddImage(panel, kPanel);
    *title = W::AddText(W::Rect(world, "Title", &panel->Owner(), kTop, {760, 100}, {0, -90}), "",
                        60, kGold);
    *body =
        W::AddText(W::Rect(world, "Body", &panel->Owner(), kCentre, {760, 220}, {0, 0}), "", 40);
    return notice;
}

Object* Blocker(World& world, Object* canvas, std::string name) {
    RectTransform* che = W::Full(world, std::move(name), canvas);
    W::AddImage(che, Color::Clear(), "");
    che->Owner().SetActive(false);
    return &che->Owner();
}

void BuildNotices(World& world, GameController& game, Object* canvas) {
    Text* title = nullptr;
    Text* body = nullptr;
    auto* target = NoticeLayer<NotificationTarget>(world, "NotifyTarget", canvas, &title, &body);
    target->TextTarget = body;
    game.NotifyTarget = target;

    auto* booster =
        NoticeLayer<NotificationNewBooster>(world, "NotifyNewBooster", canvas, &title, &body);
    booster->TextTitle = title;
    booster->TextDescription = body;
    booster->TextLevel = W::AddText(
        W::Rect(world, "TextLevel", &booster->Owner(), kCentre, {600, 80}, {0, 340}), "", 48);
    booster->SpritesIcon = {"icon_hammer", "icon_swap", "icon_refresh"};
    W::AddButton(world, "ButtonContinue", &booster->Owner(), kCentre, {420, 120}, {0, -200},
                 "CONTINUE", kButton, [booster] { booster->OnButtonContinue(); });
    booster->Che = Blocker(world, canvas, "CheBooster");
    game.NotifyNewBooster = booster;

    auto* tile = NoticeLayer<NotificationNewTile>(world, "NotifyNewTile", canvas, &title, &body);
    tile->TextTitle = title;
    tile->TextDescription = body;
    // Wood and ice, as hexagons in their cover colours.
    const std::pair<const char*, Color> icons[] = {{"IconWood", Color::FromHex(0xa0703f)},
                                                   {"IconIce", Color::FromHex(0x9fdcf7)}};
    for (const auto& [icon, colour] : icons) {
        RectTransform* rect = W::Rect(world, icon, &tile->Owner(), kCentre, {160, 160}, {0, 380});
        W::AddImage(rect, colour, "hex");
        tile->ObjectIcons.push_back(&rect->Owner());
    }
    W::AddButton(world, "ButtonContinue", &tile->Owner(), kCentre, {420, 120}, {0, -200},
                 "CONTINUE", kButton, [tile] { tile->OnButtonContinue(); });
    tile->Che = Blocker(world, canvas, "CheTile");
    game.NotifyNewTile = tile;

    auto* replay = NoticeLayer<PopupReplay>(world, "PopupReplay", canvas, &title, &body);
    title->SetText("REPLAY?");
    body->SetText("Start this level again?\nIt costs a life.");
    Button* again =
        W::AddButton(world, "ButtonReplay", &replay->Owner(), kCentre, {420, 120}, {0, -200},
                     "REPLAY", kButton, [replay] { replay->OnButtonReplay(); });
    replay->ButtonReplay = again->Owner().GetComponent<Image>();
    replay->ButtonActive = "rounded";
    replay->ButtonUnactive = "rounded";
    Button* close = W::AddButton(world, "ButtonClose", &replay->Owner(), kCentre, {90, 90},
                                 {380, 250}, "", kLocked, [replay] { replay->OnButtonClose(); });
    W::AddIcon(world, &close->Owner(), "close", 60);
    game.PopupReplay = replay;
}

const std::vector<std::string> kBoosterIcons = {"icon_hammer", "icon_swap", "icon_refresh"};

// The hint of the hammer and swap modes: a banner above the board, so that the board itself
// stays free for the booster's press.
void BuildSkillHint(World& world, GameController& game, Object* canvas) {
    CanvasGroup* group = W::Layer(world, "NotifySkill", canvas);
    auto* hint = group->Owner().AddComponent<NotificationSkill>();
    hint->Group = group;
    RectTransform* panel = W::Rect(world, "Panel", &group->Owner(), kTop, {1000, 300}, {0, -190});
    W::AddImage(panel, kPanel);
    RectTransform* icon = W::Rect(world, "Icon", &panel->Owner(), {0, 0.5f}, {160, 160}, {120, 0});
    hint->ImageIcon = W::AddImage(icon, Color::White(), kBoosterIcons[0]);
    hint->ImageIcon->RaycastTarget = false;
    hint->SpritesIcon = kBoosterIcons;
    hint->TextTitle = W::AddText(
        W::Rect(world, "Title", &panel->Owner(), kTop, {640, 90}, {60, -70}), "", 56, kGold);
    hint->TextDescription =
        W::AddText(W::Rect(world, "Body", &panel->Owner(), kCentre, {640, 120}, {60, -40}), "", 36);
    W::AddButton(world, "ButtonClose", &panel->Owner(), {1, 1}, {90, 90}, {-50, -50}, "X", kLocked,
                 [hint] { hint->OnButtonClose(); });
    game.NotifySkill = hint;
}

void BuildBuySkill(World& world, GameController& game, Object* canvas) {
    CanvasGroup* group = W::Layer(world, "BuySkill", canvas);
    auto* popup = group->Owner().AddComponent<BuySkill>();
    popup->Group = group;
    Object* root = &group->Owner();
    W::AddImage(W::Full(world, "Dim", root), Color::Black().WithAlpha(0.6f), "");
    RectTransform* panel = W::Rect(world, "Panel", root, kCentre, {860, 900});
    W::AddImage(panel, kPanel);
    Object* box = &panel->Owner();
    popup->TextTitle =
        W::AddText(W::Rect(world, "Title", box, kTop, {760, 100}, {0, -90}), "", 60, kGold);
    RectTransform* icon = W::Rect(world, "Icon", box, kCentre, {200, 200}, {0, 200});
    popup->ImageIcon = W::AddImage(icon, Color::White(), kBoosterIcons[0]);
    popup->ImageIcon->RaycastTarget = false;
    popup->SpritesIcon = kBoosterIcons;
    popup->TextDescription =
        W::AddText(W::Rect(world, "Body", box, kCentre, {760, 120}, {0, 30}), "", 40);
    Button* buy = W::AddButton(world, "ButtonBuyByCoin", box, kCentre, {520, 120}, {0, -130}, "",
                               kGold, [popup] { popup->OnButtonBuyByCoin(); });
    RectTransform* cost = W::Full(world, "TextCost", &buy->Owner());
    popup->TextCost = W::AddText(cost, "0", 48);
    RectTransform* coin = W::Rect(world, "Coin", &buy->Owner(), {0, 0.5f}, {70, 70}, {70, 0});
    W::AddImage(coin, Color::White(), "coin")->RaycastTarget = false;
    popup->ButtonBuyByCoin = buy;
    W::AddButton(world, "ButtonWatch", box, kCentre, {520, 120}, {0, -290}, "WATCH AD", kButton,
                 [popup] { popup->OnButtonWatch(); });
    W::AddButton(world, "ButtonClose", box, {1, 1}, {90, 90}, {-50, -50}, "X", kLocked,
                 [popup] { popup->OnButtonClose(); });
    game.BuySkill = popup;
}

Object* Solid(World& world, std::string name, Object* parent, MeshRef mesh, Color color) {
    Object* solid = world.CreateObject(std::move(name), parent);
    auto* renderer = solid->AddComponent<MeshRenderer>();
    renderer->MeshData = std::move(mesh);
    renderer->Materials = {MakeMaterial(solid->Name, color)};
    return solid;
}

// The hammer model, sized for the tile holder it is shown in, and its impact flash.
void BuildHammer(World& world, GameController& game) {
    Object* hammer = world.CreateObject("HammerObject", game.FreeCellParent);
    Solid(world, "Handle", hammer, Shapes::Box(0.004f, 0.026f, 0.004f), Color::FromHex(0x8a5a2b))
        ->SetLocalPosition({0, -0.013f, 0});
    Solid(world, "Head", hammer, Shapes::Box(0.02f, 0.009f, 0.009f), Color::FromHex(0x9aa3ad));
    hammer->SetActive(false);
    game.HammerObject = hammer;
    game.EffectHammer =
        Marker(world, "EffectHammer", game.CanvasWorld, 0.55f, Color::White().WithAlpha(0.7f));
    game.EffectHammer->SetActive(false);
}
}  // namespace

GameScene GameScene::Build(World& world) {
    GameScene scene;
    Object* cameraObject = world.CreateObject("Main Camera");
    cameraObject->SetPosition({0, 0, -CameraDistance});
    scene.MainCamera = cameraObject->AddComponent<Camera>();
    scene.MainCamera->OrthographicSize = GameController::LevelCameraSize;

    // Controllers in start order: level, wallet and lives, ads, account.
    scene.Controllers = world.CreateObject("Controllers");
    scene.Game = scene.Controllers->AddComponent<GameController>(world);
    scene.Wallet = scene.Controllers->AddComponent<CurrencyManager>(world.Store(), world.Clock());
    scene.Plugin = scene.Controllers->AddComponent<PluginController>();
    scene.Controllers->AddComponent<UserController>();
    scene.Controllers->AddComponent<AnalyticsController>();
    scene.Controllers->AddComponent<AttributionTracking>();
    scene.Controllers->AddComponent<AppRating>();
    scene.Controllers->AddComponent<NotificationController>();
    scene.Settings = scene.Controllers->AddComponent<SettingController>(world.Store());
    scene.Sound = scene.Controllers->AddComponent<SoundController>();

    GameController& game = *scene.Game;
    BuildLooks(game);
    BuildBoard(world, game);
    BuildEatEffects(world, game);
    BuildTutorial(world, game, scene.Controllers);
    world.CreateObject("TouchController")->AddComponent<TouchController>();

    // Widgets get the first say on every press; the rest reaches the touch surface.
    world.CreateObject("EventSystem")->AddComponent<UiEventSystem>();
    scene.UiCanvas = Canvas::Create(world, "CanvasGame");
    Object* canvas = &scene.UiCanvas->Owner();
    BuildInGameScreen(world, game, canvas);
    BuildSettingOverlay(world, game, canvas);
    BuildNotices(world, game, canvas);
    BuildSkillHint(world, game, canvas);
    BuildBuySkill(world, game, canvas);
    BuildHammer(world, game);
    BuildMetaScreens(world, game, canvas, scene.Controllers);
    WalletScreens::Build(world, scene);
    return scene;
}

}  // namespace hexolo
