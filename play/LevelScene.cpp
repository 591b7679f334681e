/*
 * Builds a level's objects in code and hands them to GameController through its fields. BuildBoard
 * makes the materials, the board and tray holders and the effects, and BuildScreen makes the score
 * bar, booster buttons and settings overlay under a given canvas. Within BuildBoard the holders
 * must come before the eat marks, which hang under CanvasWorld. Board cells, pencil sparks and eat
 * marks are stored as factories for later use, while the tray slots are created right away. Button
 * handlers keep a reference to the controller, so it must outlive the screen.
 */
#include "play/LevelScene.h"

#include <string>

#include "board/CellLane.h"
#include "board/templates/BoardTemplates.h"
#include "engine/anim/Motion.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "look/Effects.h"
#include "look/Palette.h"
#include "look/TilePalette.h"
#include "look/Widgets.h"
#include "play/ClearEffects.h"
#include "play/EffectEat.h"
#include "play/GameController.h"

namespace hexolo::LevelScene {

namespace W = Widgets;
using namespace Look;

namespace {

// The booster row sits clear of the ad banner along the bottom edge and below the tray.
constexpr float kBoosterRowY = 200;
// Used for both a booster button and its lock, so the lock covers the button exactly.
constexpr Vec2 kBoosterSize{170, 170};

void BuildLooks(GameController& game) {
    // Emptied first so that building again does not append a second set. A material's place in the
    // list is its colour id, and the tray generator receives the list's size.
    game.ListCellMaterial.clear();
    for (size_t id = 0; id < TilePalette::Hex.size(); ++id)
        game.ListCellMaterial.push_back(Materials{
            TilePalette::TileSlotMaterials(id),
            MakeMaterial("Symbol" + std::to_string(id), TilePalette::SymbolInk(id), 1.f)});
    game.ListColor = TilePalette::HighlightColors();
    game.MaterialActiveLane = MakeMaterial("ActiveLane", Color::White());
    // The plain look matches the plate the cell template starts with; the tutorial dims it.
    game.MaterialDeactiveLane = MakeMaterial("DeactiveLane", Color::FromHex(0x3b4a6b));
    game.MaterialTutorial = MakeMaterial("TutorialLane", Color::FromHex(0x1f2638));
    game.MaterialLock = MakeMaterial("LockLane", Color::FromHex(0x5E6478));
}

void BuildHolders(World& world, GameController& game) {
    game.CanvasWorld = world.CreateObject("CanvasWorld");
    // The tilt sits on a parent of its own because turning the board writes ParentCell's angles.
    // EndRotation animates them to {0, 0, 60 * t}, which would erase a tilt stored there.
    Object* tilt = world.CreateObject("BoardTilt", game.CanvasWorld);
    tilt->SetLocalPosition({0, BoardCentreY, 0});
    tilt->SetLocalEulerAngles({BoardTilt, 0, 0});
    game.ParentCell = world.CreateObject("ParentCell", tilt);
    // Kept as a factory, since the board's cells depend on the level and are not built here.
    game.CellMap = [](World& w, Object* parent, std::string name) {
        return BoardTemplates::CreateCell(w, parent, std::move(name));
    };

    Object* tray = world.CreateObject("BottomCell", game.CanvasWorld);
    tray->SetLocalPosition({0, TrayY, 0});
    tray->SetLocalEulerAngles({BoardTilt, 0, 0});
    for (size_t i = 0; i < game.BottomCell.size(); ++i) {
        CellLane* slot = BoardTemplates::CreateCell(world, tray, "Bottom" + std::to_string(i));
        // Slots are centred on index 1: slot 0 lies at -TraySpacing and slot 1 at 0. PointerDown
        // measures its distance to these objects.
        slot->Owner().SetLocalPosition({TraySpacing * (static_cast<float>(i) - 1.f), 0, 0});
        // A tray slot shows its stack only, no plate.
        if (slot->LaneObject != nullptr) slot->LaneObject->Visible = false;
        game.BottomCell[i] = slot;
    }

    game.FreeCellParent = world.CreateObject("FreeCellParent", game.CanvasWorld);
    // The pools must return cells to the same parent that the controller knows.
    game.Pools.FreeCellParent = game.FreeCellParent;

    // The win: fireworks in the tiles' colours over the board while the result waits to show.
    std::vector<Color> colours = TilePalette::HighlightColors();
    // Gold goes in as the second colour. The position begin() + 1 needs at least one highlight
    // colour in the list.
    colours.insert(colours.begin() + 1, kGold);
    game.EffectEnd = Effects::Fireworks(world, "EffectEnd", game.CanvasWorld, std::move(colours), 9,
                                        Motion::kCelebration, {2.f, 1.6f, -2.f});
    game.EffectEnd->SetLocalPosition({0, BoardCentreY + 0.4f, 0});
    game.Clears =
        world.CreateObject("ClearEffects", game.CanvasWorld)->AddComponent<ClearEffects>();
    // Each pencil that reaches the score bar: a small gold spark.
    game.ParticleParent = game.CanvasWorld;
    // A factory again, so that a spark can be made under the parent it is given when one is
    // needed.
    game.ParticlePrefab = [](World& w, Object* parent) {
        return Effects::Burst(w, "EffectPencil", parent, 0.5f, kGold, 14, 0.35f, 1.6f);
    };
    for (size_t i = 0; i < game.ListEffectRevival.size(); ++i)
        game.ListEffectRevival[i] =
            Effects::Burst(world, "EffectRevival" + std::to_string(i), game.CanvasWorld, 0.8f,
                           Color::White(), 24, 0.6f, 1.2f);
}

// The eat marks: a glowing hexagon a little wider than a tile, drawn round the top tile of a
// stack that the dragged stack would clear.
void BuildEatEffects(World& world, GameController& game) {
    // Indexed by tile colour id, which is how RefreshPreview looks up the tint of a mark.
    game.ListColorEat = TilePalette::HighlightColors();
    game.EffectEatParent = world.CreateObject("EffectEatParent", game.CanvasWorld);
    // Idle marks wait under this inactive parent. RefreshPreview moves a mark to a stack's holder
    // to show it, and ClearEffectEat brings it back.
    game.EffectEatParent->SetActive(false);
    game.EffectEatTemplate = [](World& w, Object* parent) {
        // Its own thin plate: the holder it sits in is scaled up to tile size.
        Object* mark = w.CreateObject("EffectEat", parent);
        // Starts inactive, the state that the pool reads as free. GetAEffectEat switches it on
        // before handing it out.
        mark->SetActive(false);
        auto* renderer = mark->AddComponent<MeshRenderer>();
        renderer->MeshData = Shapes::HexPlate(0.0125f, 0.0002f);
        // The material is made per mark because RefreshPreview writes the colour straight into
        // Materials[0]. With a shared one, marks of different colours would all take the last
        // tint.
        renderer->Materials = {MakeMaterial("EffectEat", Color::White(), 1.f)};
        auto* effect = mark->AddComponent<EffectEat>();
        effect->Sprite = mark->GetComponent<MeshRenderer>();
        return effect;
    };
}

// Makes a booster button with its icon and count badge, plus a lock of the same size in the same
// place. Returns the count label and writes the button and lock objects to the two out pointers,
// which must not be null.
Text* BoosterButton(World& world, Object* parent, float x, std::string name, std::string icon,
                    std::function<void()> onClick, Object** button, Object** lock) {
    Button* skill = W::AddButton(world, name, parent, kBottom, kBoosterSize, {x, kBoosterRowY}, "",
                                 kButton, std::move(onClick));
    *button = &skill->Owner();
    W::AddIcon(world, *button, std::move(icon), 104);
    RectTransform* count = W::Rect(world, "Count", *button, {1, 1}, {66, 66}, {-26, -26});
    W::AddImage(count, kGold, "circle");
    Text* label = W::AddText(count, "1", 40);
    // The lock is a child of the row, not of the button, so either can be shown or hidden without
    // the other. Both are left in place here.
    RectTransform* locked =
        W::Rect(world, "Lock" + name, parent, kBottom, kBoosterSize, {x, kBoosterRowY});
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
    // The score bar keeps clear of the settings button at the bar's right end.
    RectTransform* bar = W::Rect(world, "ScoreBar", &top->Owner(), kCentre, {700, 46}, {-40, -20});
    W::AddImage(bar, kBar);
    game.FillScore = W::AddImage(W::Full(world, "FillScore", &bar->Owner()), kGold);
    game.FillScore->Fill = FillMethod::Horizontal;
    // The bar starts empty and grows sideways with FillAmount. The texts on this screen are
    // likewise only starting values.
    game.FillScore->FillAmount = 0;
    game.TextScore = W::AddText(W::Full(world, "TextScore", &bar->Owner()), "0/0", 34);

    Button* setting = W::AddButton(world, "ButtonSetting", &top->Owner(), {1, 0.5f}, {110, 110},
                                   {-75, 0}, "", kButton, [&game] { game.OnButtonSetting(); });
    W::AddIcon(world, &setting->Owner(), "gear", 80);

    // The boosters sit at x -250, 0 and 250. With buttons 170 wide, that leaves a gap of 80
    // between neighbours.
    game.TextSkillHammer = BoosterButton(
        world, root, -250, "SkillHammer", "hammer", [&game] { game.OnButtonSkillHammer(); },
        &game.SkillHammer, &game.LockSkillHammer);
    game.TextSkillHand = BoosterButton(
        world, root, 0, "SkillHand", "swap", [&game] { game.OnButtonSkillHand(); }, &game.SkillHand,
        &game.LockSkillHand);
    game.TextSkillSpawn = BoosterButton(
        world, root, 250, "SkillSpawn", "refresh", [&game] { game.OnButtonSkillSpawn(); },
        &game.SkillSpawn, &game.LockSkillSpawn);
    W::FitSafeArea(root);
}

void BuildSettingOverlay(World& world, GameController& game, Object* canvas) {
    CanvasGroup* overlay = W::Layer(world, "CanvasSetting", canvas);
    game.CanvasSetting = overlay;
    Object* root = &overlay->Owner();
    // The dimmer hangs on the overlay's root while the panel goes into the safe area, so the shade
    // is not confined to that area.
    W::Dim(world, root, kDimAlpha);
    RectTransform* panel = W::Rect(world, "Panel", W::SafeArea(world, root), kCentre,
                                   {SettingPanelWidth, 780}, {0, 0});
    W::AddImage(panel, kPanel);
    W::AddText(W::Rect(world, "Title", &panel->Owner(), kTop, {600, 90}, {0, -80}), "SETTINGS",
               kTitleSize, kGold);
    W::WideButton(world, "ButtonHome", &panel->Owner(), {0, -110}, {460, 120}, "HOME", kButton,
                  "home", [&game] { game.OnButtonHome(); });
    W::WideButton(world, "ButtonReset", &panel->Owner(), {0, -260}, {460, 120}, "REPLAY", kButton,
                  "refresh", [&game] { game.OnButtonReset(); });
    // Closing goes through the same toggle as the settings button. The overlay is open at this
    // point, so MoveSetting takes its hide branch.
    W::CloseButton(world, &panel->Owner(), kLocked, [&game] { game.MoveSetting(); });
}

}  // namespace

// The order matters: BuildHolders sets game.CanvasWorld, and BuildEatEffects uses it as a parent.
void BuildBoard(World& world, GameController& game) {
    BuildLooks(game);
    BuildHolders(world, game);
    BuildEatEffects(world, game);
}

// Fills game.Group and game.CanvasSetting, which the controller's show, hide and fade methods work
// on. Both layers go under the canvas passed in.
void BuildScreen(World& world, GameController& game, Object* canvas) {
    BuildInGameScreen(world, game, canvas);
    BuildSettingOverlay(world, game, canvas);
}

}  // namespace hexolo::LevelScene
