/*
 * Builds the lives popup and hands its changing parts to BuyHeart, which from then on shows, hides
 * and fills them. The button callbacks hold BuyHeart by reference, so it must outlive the popup.
 * Build is meant for one call per BuyHeart, since it appends to Hearts and ShowCountHeart reads no
 * more than the first MaxHeart entries.
 */
#include "meta/lives/LivesScreen.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "meta/lives/BuyHeart.h"
#include "meta/wallet/CurrencyManager.h"

namespace hexolo::LivesScreen {

namespace W = Widgets;
using namespace Look;

void Build(World& world, BuyHeart& lives, Object* canvas) {
    const W::PopupParts popup = W::Popup(world, "PopupHeart", canvas, {860, 900}, "LIVES");
    lives.Group = popup.Group;
    Object* box = popup.Box;
    for (int i = 0; i < CurrencyManager::MaxHeart; ++i) {
        // Centres a row of five slots 130 apart: i = 0 gives -260, 2 gives 0 and 4 gives 260.
        const float x = 130.f * (static_cast<float>(i) - 2.f);
        RectTransform* slot =
            W::Rect(world, "Slot" + std::to_string(i), box, kCentre, {110, 110}, {x, 220});
        W::AddImage(slot, kBar, "heart");
        RectTransform* heart = W::Full(world, "Heart", &slot->Owner());
        W::AddImage(heart, kHeart, "heart");
        // Only the inner heart is registered, so a lost life leaves its slot showing.
        lives.Hearts.push_back(&heart->Owner());
    }
    lives.TextTimeGetHeart = W::AddText(
        W::Rect(world, "TextTimeGetHeart", box, kCentre, {760, 80}, {0, 80}), "", kHeadingSize);
    Button* buy = W::AddButton(world, "ButtonBuyByCoin", box, kCentre, {520, 120}, {0, -90}, "",
                               kGold, [&lives] { lives.OnButtonBuyByCoin(); });
    // A placeholder; BuyHeart::Start writes Cost over it.
    lives.TextCost = W::AddText(W::Full(world, "TextCost", &buy->Owner()), "0", kHeadingSize);
    RectTransform* coin = W::Rect(world, "Coin", &buy->Owner(), kLeft, {70, 70}, {70, 0});
    // The icon lies on the button and must not take its presses.
    W::AddImage(coin, Color::White(), "coin")->RaycastTarget = false;
    lives.ButtonBuyByCoin = buy;
    Button* watch = W::AddButton(world, "ButtonWatch", box, kCentre, {520, 120}, {0, -250},
                                 "+" + std::to_string(BuyHeart::WatchReward), kButton,
                                 [&lives] { lives.OnButtonWatch(); });
    RectTransform* ad = W::Rect(world, "Ad", &watch->Owner(), kLeft, {80, 80}, {70, 0});
    W::AddImage(ad, Color::White(), "ad")->RaycastTarget = false;
    W::CloseButton(world, box, kButton, [&lives] { lives.OnButtonClose(); });
}

}  // namespace hexolo::LivesScreen
