/*
 * Builds the wallet's counters on the level screen, the lives popup, the settings panel, the extra
 * switches on the level's overlay and the layer for flying items. WalletScreens::Build checks
 * which controllers the scene has and leaves out the parts whose controllers are missing. The
 * builders store widget pointers in the controllers' fields, and the buttons call back into the
 * same controllers through captured pointers or references, so the controllers must outlive the
 * widgets. The order of the calls sets what lies on top.
 */
#include "scene/WalletScreens.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/Text.h"
#include "look/SceneWidgets.h"
#include "meta/lives/BuyHeart.h"
#include "meta/settings/SettingController.h"
#include "meta/wallet/CurrencyManager.h"
#include "meta/wallet/StarEffect.h"
#include "play/GameController.h"
#include "scene/GameScene.h"

namespace hexolo {

namespace W = SceneWidgets;
using namespace SceneWidgets::Look;

namespace {

// Keeps a full-screen layer inside the device's safe area.
void FitSafeArea(Object* layer) {
    // A layer without a RectTransform is left as it is.
    if (auto* rect = layer->GetComponent<RectTransform>())
        layer->AddComponent<SafeAreaFitter>()->SafeAreaTransform = rect;
}

// A rounded bar with an icon at its left and a label beside it; returns the bar.
RectTransform* Counter(World& world, std::string name, Object* parent, Vec2 at, std::string icon,
                       Color iconTint, Text** label, Object** iconObject) {
    // Anchored to the parent's top left corner, so a position such as {190, -340} means 190 to the
    // right and 340 down. Label and icon are handed back through pointers that must not be null.
    RectTransform* bar = W::Rect(world, std::move(name), parent, {0, 1}, {300, 100}, at);
    W::AddImage(bar, kBar);
    RectTransform* picture = W::Rect(world, "Icon", &bar->Owner(), kLeft, {90, 90}, {50, 0});
    W::AddImage(picture, iconTint, std::move(icon))->RaycastTarget = false;
    *iconObject = &picture->Owner();
    *label =
        W::AddText(W::Rect(world, "Text", &bar->Owner(), kCentre, {180, 80}, {40, 0}), "0", 48);
    return bar;
}

// An on and an off icon over a switch button: check for on, cross for off.
void SwitchIcons(World& world, Object* button, Object** on, Object** off) {
    *on = &W::AddIcon(world, button, "check", 70, kGold)->Owner();
    (*on)->Name = "On";
    *off = &W::AddIcon(world, button, "close", 70, Color::White())->Owner();
    (*off)->Name = "Off";
}

void BuildCounters(World& world, GameController& game, CurrencyManager& wallet, BuyHeart& lives) {
    // The counters belong to the level's group, so they show and hide with it. The caller has
    // checked that the group is not null.
    Object* root = &game.Group->Owner();
    Object* coinIcon = nullptr;
    Counter(world, "CoinCounter", root, {190, -340}, "coin", Color::White(), &wallet.TextCoin,
            &coinIcon);
    // The coin icon itself is kept as the receiving point for coins in the wallet.
    wallet.CoinReceive = coinIcon;

    Object* heartIcon = nullptr;
    RectTransform* hearts = Counter(world, "HeartCounter", root, {520, -340}, "heart", kHeart,
                                    &wallet.TextHeart, &heartIcon);
    // The heart counter doubles as a button that opens the lives popup.
    auto* open = hearts->Owner().AddComponent<Button>();
    open->OnClick.AddListener([&lives] { lives.Show(); });
    // Shown while lives are unlimited: a gold heart over the red one.
    RectTransform* infi = W::Rect(world, "ObjectInfi", &hearts->Owner(), kLeft, {60, 60}, {50, 0});
    W::AddImage(infi, kGold, "heart")->RaycastTarget = false;
    infi->Owner().SetActive(false);
    wallet.ObjectInfi = &infi->Owner();
    // The skill buttons must already exist in the level controller, since their pointers are
    // copied here once.
    wallet.HammerReceive = game.SkillHammer;
    wallet.SpawnReceive = game.SkillSpawn;
    wallet.HandReceive = game.SkillHand;
}

void BuildFlyLayer(World& world, CurrencyManager& wallet, Object* canvas) {
    RectTransform* layer = W::Full(world, "StarParent", canvas);
    wallet.StarParent = &layer->Owner();
    wallet.spritesEffect = {"coin", "icon_hammer", "icon_refresh", "icon_swap"};
    // A factory, not a finished object: each call makes a new star under the given parent. It
    // captures nothing, so it does not depend on this function's locals. The coin is only the
    // starting sprite, and `Icon` gives StarEffect access to the image.
    wallet.StarPrefab = [](World& w, Object* parent) {
        RectTransform* rect = W::Rect(w, "Star", parent, kCentre, {80, 80});
        Image* icon = W::AddImage(rect, Color::White(), "coin");
        icon->RaycastTarget = false;
        auto* star = rect->Owner().AddComponent<StarEffect>();
        star->Icon = icon;
        return star;
    };
}

void BuildLivesPopup(World& world, BuyHeart& lives, Object* canvas) {
    CanvasGroup* group = W::Layer(world, "PopupHeart", canvas);
    lives.Group = group;
    Object* root = &group->Owner();
    FitSafeArea(root);
    W::AddImage(W::Full(world, "Dim", root), Color::Black().WithAlpha(0.6f), "");
    RectTransform* panel = W::Rect(world, "Panel", root, kCentre, {860, 900});
    W::AddImage(panel, kPanel);
    Object* box = &panel->Owner();
    W::AddText(W::Rect(world, "Title", box, kTop, {760, 100}, {0, -90}), "LIVES", 60, kGold);
    for (int i = 0; i < CurrencyManager::MaxHeart; ++i) {
        // Slots are 130 apart, and the 2 makes the third one the centre: i = 0 gives -260, i = 2
        // gives 0 and i = 4 gives 260. The row is centred for five hearts, so another MaxHeart
        // needs another offset.
        const float x = 130.f * (static_cast<float>(i) - 2.f);
        RectTransform* slot =
            W::Rect(world, "Slot" + std::to_string(i), box, kCentre, {110, 110}, {x, 220});
        // A dark heart stays in the slot for good and a red one of the same size lies over it, so
        // hiding the red one leaves an empty slot. Only the red ones go into Hearts, from left to
        // right.
        W::AddImage(slot, kBar, "heart");
        RectTransform* heart = W::Full(world, "Heart", &slot->Owner());
        W::AddImage(heart, kHeart, "heart");
        lives.Hearts.push_back(&heart->Owner());
    }
    lives.TextTimeGetHeart =
        W::AddText(W::Rect(world, "TextTimeGetHeart", box, kCentre, {760, 80}, {0, 80}), "", 48);
    Button* buy = W::AddButton(world, "ButtonBuyByCoin", box, kCentre, {520, 120}, {0, -90}, "",
                               kGold, [&lives] { lives.OnButtonBuyByCoin(); });
    // The "0" is a placeholder; the price is written through TextCost.
    lives.TextCost = W::AddText(W::Full(world, "TextCost", &buy->Owner()), "0", 48);
    RectTransform* coin = W::Rect(world, "Coin", &buy->Owner(), kLeft, {70, 70}, {70, 0});
    W::AddImage(coin, Color::White(), "coin")->RaycastTarget = false;
    lives.ButtonBuyByCoin = buy;
    // The caption is built from WatchReward, so it follows the constant.
    Button* watch = W::AddButton(world, "ButtonWatch", box, kCentre, {520, 120}, {0, -250},
                                 "+" + std::to_string(BuyHeart::WatchReward), kButton,
                                 [&lives] { lives.OnButtonWatch(); });
    RectTransform* ad = W::Rect(world, "Ad", &watch->Owner(), kLeft, {80, 80}, {70, 0});
    W::AddImage(ad, Color::White(), "ad")->RaycastTarget = false;
    Button* close = W::AddButton(world, "ButtonClose", box, {1, 1}, {90, 90}, {-50, -50}, "",
                                 kButton, [&lives] { lives.OnButtonClose(); });
    W::AddIcon(world, &close->Owner(), "close", 60);
}

// One row of the settings panel: a caption and a switch button with its two icons.
Object* SwitchRow(World& world, Object* box, std::string name, std::string caption, float y,
                  std::function<void()> onClick, Object** on, Object** off) {
    // `name` is used for both the caption's and the button's object, so it is not moved.
    W::AddText(W::Rect(world, name + "Caption", box, kCentre, {360, 90}, {-140, y}),
               std::move(caption), 46);
    Button* button = W::AddButton(world, "Button" + name, box, kCentre, {160, 100}, {200, y}, "",
                                  kButton, std::move(onClick));
    // Both icons are created active on top of each other; the settings controller gets the two
    // pointers to show one at a time.
    SwitchIcons(world, &button->Owner(), on, off);
    return &button->Owner();
}

// A refused name is told on a banner just under the panel that fades after a while.
std::function<void(const std::string&)> NameMessage(World& world, Object* box) {
    // The banner is a child of the panel's box, so it is shown and hidden along with the panel.
    // The layer is then cut down from full screen to a small centred bar.
    CanvasGroup* banner = W::Layer(world, "Notification", box);
    RectTransform* rect = banner->Owner().GetComponent<RectTransform>();
    rect->SetAnchors(kCentre, kCentre);
    rect->SetSize({780, 120});
    // The panel is 1100 high, so its lower edge is at -550. The 120 high banner reaches up to -650
    // + 60 = -590, which leaves a gap of 40.
    rect->SetAnchoredPosition({0, -650});  // just under the panel
    W::AddImage(rect, kBar);
    Text* text = W::AddText(W::Full(world, "Text", &banner->Owner()), "", 36);
    banner->Owner().SetActive(false);
    // The returned function outlives this call. It holds the world by reference and the widgets by
    // pointer, so it must not be called after they are gone.
    return [&world, banner, text](const std::string& message) {
        constexpr float kShown = 2.f, kFade = 0.3f;
        text->SetText(message);
        banner->Owner().SetActive(true);
        // A second message may come while the first is still waiting or fading. Without the
        // cancel, the old tween would go on lowering the alpha and then hide the new message
        // early.
        world.Tweens().Cancel(static_cast<const HasAlpha*>(banner));
        banner->Alpha = 1;
        // The text stays for 2 seconds and fades over 0.3, so the object is switched off about 2.3
        // seconds after the last message.
        world.Tweens().Alpha(banner, 0, kFade).SetDelay(kShown).OnComplete([banner] {
            banner->Owner().SetActive(false);
        });
    };
}

void BuildSettingsPanel(World& world, SettingController& settings, GameController& game,
                        Object* canvas) {
    CanvasGroup* group = W::Layer(world, "PanelSetting", canvas);
    settings.CanvasGroup = group;
    Object* root = &group->Owner();
    FitSafeArea(root);
    W::AddImage(W::Full(world, "Dim", root), Color::Black().WithAlpha(0.6f), "");
    RectTransform* panel = W::Rect(world, "Panel", root, kCentre, {860, 1100});
    W::AddImage(panel, kPanel);
    Object* box = &panel->Owner();
    W::AddText(W::Rect(world, "Title", box, kTop, {760, 100}, {0, -90}), "SETTINGS", 60, kGold);

    RectTransform* field = W::Rect(world, "TextName", box, kCentre, {600, 110}, {0, 300});
    W::AddImage(field, kBar);
    auto* input = field->Owner().AddComponent<InputField>();
    input->TextComponent = W::AddText(W::Full(world, "Text", &field->Owner()), "", 48);
    input->Placeholder = W::AddText(W::Full(world, "Placeholder", &field->Owner()), "NAME", 48,
                                    Color::White().WithAlpha(0.4f));
    settings.TextName = input;

    // The handlers copy this pointer, so they do not refer to the function's parameter after it
    // returns.
    SettingController* s = &settings;
    SwitchRow(
        world, box, "Sound", "SOUND", 140, [s] { s->OnButtonSound(); }, &s->ObjectSoundOn,
        &s->ObjectSoundOff);
    SwitchRow(
        world, box, "Music", "MUSIC", 10, [s] { s->OnButtonMusic(); }, &s->ObjectMusicOn,
        &s->ObjectMusicOff);
    SwitchRow(
        world, box, "Vibration", "VIBRATION", -120, [s] { s->OnButtonVibration(); },
        &s->ObjectVibrationOn, &s->ObjectVibrationOff);
    W::AddButton(world, "ButtonChinhSach", box, kCentre, {600, 110}, {0, -280}, "PRIVACY POLICY",
                 kButton, [s] { s->OnButtonChinhSach(); });
    W::AddButton(world, "ButtonBack", box, kCentre, {600, 110}, {0, -420}, "BACK", kGold,
                 [s] { s->OnButtonBack(); });
    // The cross and the BACK button call the same method, so there is one way of closing the
    // panel.
    Button* close = W::AddButton(world, "ButtonClose", box, {1, 1}, {90, 90}, {-50, -50}, "",
                                 kButton, [s] { s->OnButtonBack(); });
    W::AddIcon(world, &close->Owner(), "close", 60);

    // An invisible press blocker, put on the canvas after the panel so that it covers it when
    // switched on. It is not part of the panel's group and has its own active state.
    RectTransform* che = W::Full(world, "CheSetting", canvas);
    W::AddImage(che, Color::Clear(), "");
    che->Owner().SetActive(false);
    settings.Che = &che->Owner();
    // The settings controller reaches the level and the banner through these two functions,
    // without knowing either widget or controller.
    settings.GoHome = [&game] { game.OnButtonHome(); };
    settings.ShowMessage = NameMessage(world, box);
}

// The level's own settings overlay carries the second set of sound and vibration switches.
void BuildOverlaySwitches(World& world, SettingController& settings, GameController& game) {
    if (game.CanvasSetting == nullptr) return;
    // The switches are added to a panel that the level built, found by its object name; renaming
    // that object would silently drop them.
    Object* box = game.CanvasSetting->Owner().FindChild("Panel");
    if (box == nullptr) return;
    SettingController* s = &settings;
    Button* sound = W::AddButton(world, "ButtonSound", box, kCentre, {200, 100}, {-120, -240}, "",
                                 kButton, [s] { s->OnButtonSound(); });
    // These icons go to a separate set of fields, but the buttons call the same handlers as the
    // settings panel. Both sets stand for one setting and have to be updated together.
    SwitchIcons(world, &sound->Owner(), &s->ObjectSoundOn1, &s->ObjectSoundOff1);
    Button* vibration = W::AddButton(world, "ButtonVibration", box, kCentre, {200, 100},
                                     {120, -240}, "", kButton, [s] { s->OnButtonVibration(); });
    SwitchIcons(world, &vibration->Owner(), &s->ObjectVibrationOn1, &s->ObjectVibrationOff1);
}

}  // namespace

void WalletScreens::Build(World& world, GameScene& scene) {
    // Nothing is built unless the level, the canvas and the controllers object are all there,
    // since the steps below use them unchecked.
    if (scene.Game == nullptr || scene.UiCanvas == nullptr || scene.Controllers == nullptr) return;
    GameController& game = *scene.Game;
    Object* canvas = &scene.UiCanvas->Owner();
    // BuyHeart has no check against scene.Lives here; it is taken straight from the controllers
    // object, where BuildMetaScreens puts it.
    BuyHeart* lives = scene.Controllers->GetComponent<BuyHeart>();
    if (game.Group != nullptr) FitSafeArea(&game.Group->Owner());
    if (scene.Wallet != nullptr && lives != nullptr && game.Group != nullptr)
        BuildCounters(world, game, *scene.Wallet, *lives);
    if (lives != nullptr) BuildLivesPopup(world, *lives, canvas);
    if (scene.Settings != nullptr) {
        BuildSettingsPanel(world, *scene.Settings, game, canvas);
        // The overlay's switches need the settings controller too, but are left out by themselves
        // when the level has no overlay.
        BuildOverlaySwitches(world, *scene.Settings, game);
    }
    // Last, so that flying items pass over every screen.
    if (scene.Wallet != nullptr) BuildFlyLayer(world, *scene.Wallet, canvas);
}

}  // namespace hexolo
