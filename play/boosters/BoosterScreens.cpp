/*
 * Builds the booster objects in code and hands the level controller pointers to them. The hint and
 * the popup are components on their own layers, with their icon, text and button pointers filled
 * in here; their titles and descriptions start empty and are written by each component's Show. The
 * controller's FreeCellParent and CanvasWorld are read while the hammer is built, so they have to
 * be set before Build runs.
 */
#include "play/boosters/BoosterScreens.h"

#include <string>
#include <vector>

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
#include "look/Widgets.h"
#include "play/GameController.h"
#include "play/boosters/BuySkill.h"
#include "play/boosters/NotificationSkill.h"

namespace hexolo::BoosterScreens {

namespace W = Widgets;
using namespace Look;

namespace {

// Indexed by booster id, so the order must match BoosterTable: 0 hammer, 1 swap, 2 refresh.
const std::vector<std::string> kBoosterIcons = {"icon_hammer", "icon_swap", "icon_refresh"};

// The hint of the hammer and swap modes: a banner above the board, so that the board itself
// stays free for the booster's press.
void BuildSkillHint(World& world, GameController& game, Object* canvas) {
    CanvasGroup* group = W::Layer(world, "NotifySkill", canvas);
    auto* hint = group->Owner().AddComponent<NotificationSkill>();
    hint->Group = group;
    RectTransform* panel =
        W::Rect(world, "Panel", W::SafeArea(world, &group->Owner()), kTop, {1000, 300}, {0, -190});
    W::AddImage(panel, kPanel);
    RectTransform* icon = W::Rect(world, "Icon", &panel->Owner(), {0, 0.5f}, {160, 160}, {120, 0});
    hint->ImageIcon = W::AddImage(icon, Color::White(), kBoosterIcons[0]);
    // The icon is only a picture and must not take presses.
    hint->ImageIcon->RaycastTarget = false;
    hint->SpritesIcon = kBoosterIcons;
    hint->TextTitle = W::AddText(
        W::Rect(world, "Title", &panel->Owner(), kTop, {640, 90}, {60, -70}), "", 56, kGold);
    hint->TextDescription =
        W::AddText(W::Rect(world, "Body", &panel->Owner(), kCentre, {640, 120}, {60, -40}), "", 36);
    // The handler keeps a plain pointer to the hint, which sits on the layer that also holds this
    // button. The popup's buttons below rely on the same arrangement.
    W::CloseButton(world, &panel->Owner(), kLocked, [hint] { hint->OnButtonClose(); });
    game.NotifySkill = hint;
}

void BuildBuySkill(World& world, GameController& game, Object* canvas) {
    const W::PopupParts parts = W::Popup(world, "BuySkill", canvas, {860, 900}, "");
    auto* popup = parts.Group->Owner().AddComponent<BuySkill>();
    popup->Group = parts.Group;
    Object* box = parts.Box;
    popup->TextTitle = parts.Title;
    RectTransform* icon = W::Rect(world, "Icon", box, kCentre, {200, 200}, {0, 200});
    popup->ImageIcon = W::AddImage(icon, Color::White(), kBoosterIcons[0]);
    popup->ImageIcon->RaycastTarget = false;
    popup->SpritesIcon = kBoosterIcons;
    popup->TextDescription =
        W::AddText(W::Rect(world, "Body", box, kCentre, {760, 120}, {0, 30}), "", kBodySize);
    // The caption stays empty because the price is a separate text laid over the whole button,
    // which Show rewrites for each booster.
    Button* buy = W::AddButton(world, "ButtonBuyByCoin", box, kCentre, {520, 120}, {0, -130}, "",
                               kGold, [popup] { popup->OnButtonBuyByCoin(); });
    RectTransform* cost = W::Full(world, "TextCost", &buy->Owner());
    popup->TextCost = W::AddText(cost, "0", kHeadingSize);
    RectTransform* coin = W::Rect(world, "Coin", &buy->Owner(), {0, 0.5f}, {70, 70}, {70, 0});
    // The coin lies on top of the buy button, so it must let presses through or that part of the
    // button would be dead.
    W::AddImage(coin, Color::White(), "coin")->RaycastTarget = false;
    // The popup needs the button itself to switch it on or off as the wallet's coins change.
    popup->ButtonBuyByCoin = buy;
    W::WideButton(world, "ButtonWatch", box, {0, -290}, {520, 120}, "WATCH AD", kButton, "ad",
                  [popup] { popup->OnButtonWatch(); });
    W::CloseButton(world, box, kLocked, [popup] { popup->OnButtonClose(); });
    game.BuySkill = popup;
}

Object* Solid(World& world, std::string name, Object* parent, MeshRef mesh, Color color) {
    Object* solid = world.CreateObject(std::move(name), parent);
    auto* renderer = solid->AddComponent<MeshRenderer>();
    renderer->MeshData = std::move(mesh);
    // The name was moved into the new object above, so it has to be read back from there.
    renderer->Materials = {MakeMaterial(solid->Name, color)};
    return solid;
}

// The hammer model, sized for the tile holder it is shown in, and its impact flash.
void BuildHammer(World& world, GameController& game) {
    Object* hammer = world.CreateObject("HammerObject", game.FreeCellParent);
    // The handle is lowered by 0.013, half its length of 0.026, while the head stays at the
    // hammer's origin.
    Solid(world, "Handle", hammer, Shapes::Box(0.004f, 0.026f, 0.004f), Color::FromHex(0x8a5a2b))
        ->SetLocalPosition({0, -0.013f, 0});
    Solid(world, "Head", hammer, Shapes::Box(0.02f, 0.009f, 0.009f), Color::FromHex(0x9aa3ad));
    hammer->SetActive(false);
    game.HammerObject = hammer;
    // The flash hangs under the world canvas and not under the hammer, so that switching the
    // hammer off does not take the flash with it.
    Object* effect = Effects::Marker(world, "EffectHammer", game.CanvasWorld, 0.55f,
                                     Color::White().WithAlpha(0.7f));
    effect->SetActive(false);
    game.EffectHammer = effect;
}

}  // namespace

void Build(World& world, GameController& game, Object* canvas) {
    BuildSkillHint(world, game, canvas);
    BuildBuySkill(world, game, canvas);
    BuildHammer(world, game);
}

}  // namespace hexolo::BoosterScreens
