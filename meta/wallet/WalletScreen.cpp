/*
 * Builds the wallet's on-screen parts and hands their pointers to the CurrencyManager, which is
 * how they stay reachable once the builders return. BuildCounters lays out the coin and lives bars
 * and makes the lives bar pressable. BuildFlyLayer makes a full-size parent for flying items and
 * stores a factory that creates one such item per call.
 */
#include "meta/wallet/WalletScreen.h"

#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "meta/wallet/CurrencyManager.h"
#include "meta/wallet/StarEffect.h"

namespace hexolo::WalletScreen {

namespace W = Widgets;
using namespace Look;

namespace {

// A rounded bar with an icon at its left and a label beside it; returns the bar.
RectTransform* Counter(World& world, std::string name, Object* parent, Vec2 at, std::string icon,
                       Color iconTint, Text** label, Object** iconObject) {
    // The anchor {0, 1} is the top left corner, so a positive x moves the bar inwards and a
    // negative y moves it down.
    RectTransform* bar = W::Rect(world, std::move(name), parent, {0, 1}, {300, 100}, at);
    W::AddImage(bar, kBar);
    RectTransform* picture = W::Rect(world, "Icon", &bar->Owner(), kLeft, {90, 90}, {50, 0});
    // The icon takes no presses, so on the lives bar they reach the bar itself, which carries the
    // Button.
    W::AddImage(picture, iconTint, std::move(icon))->RaycastTarget = false;
    *iconObject = &picture->Owner();
    *label = W::AddText(W::Rect(world, "Text", &bar->Owner(), kCentre, {180, 80}, {40, 0}), "0",
                        kHeadingSize);
    return bar;
}

}  // namespace

void BuildCounters(World& world, CurrencyManager& wallet, Object* levelScreen,
                   std::function<void()> openLives) {
    Object* coinIcon = nullptr;
    // Counter writes the label straight into the wallet's field; the icon comes back through a
    // local pointer.
    Counter(world, "CoinCounter", levelScreen, {190, -340}, "coin", Color::White(),
            &wallet.TextCoin, &coinIcon);
    wallet.CoinReceive = coinIcon;

    Object* heartIcon = nullptr;
    RectTransform* hearts = Counter(world, "HeartCounter", levelScreen, {520, -340}, "heart",
                                    kHeart, &wallet.TextHeart, &heartIcon);
    auto* open = hearts->Owner().AddComponent<Button>();
    open->OnClick.AddListener(std::move(openLives));
    // Shown while lives are unlimited: a gold heart over the red one.
    RectTransform* infi = W::Rect(world, "ObjectInfi", &hearts->Owner(), kLeft, {60, 60}, {50, 0});
    W::AddImage(infi, kGold, "heart")->RaycastTarget = false;
    // Starts hidden; the wallet gets the object and can switch it on.
    infi->Owner().SetActive(false);
    wallet.ObjectInfi = &infi->Owner();
}

void BuildFlyLayer(World& world, CurrencyManager& wallet, Object* canvas) {
    RectTransform* layer = W::Full(world, "StarParent", canvas);
    wallet.StarParent = &layer->Owner();
    wallet.spritesEffect = {"coin", "icon_hammer", "icon_refresh", "icon_swap"};
    // The lambda captures nothing, so it can outlive this call: world and parent arrive as
    // arguments each time.
    wallet.StarPrefab = [](World& w, Object* parent) {
        RectTransform* rect = W::Rect(w, "Star", parent, kCentre, {80, 80});
        Image* icon = W::AddImage(rect, Color::White(), "coin");
        icon->RaycastTarget = false;
        auto* star = rect->Owner().AddComponent<StarEffect>();
        star->Icon = icon;
        return star;
    };
}

}  // namespace hexolo::WalletScreen
