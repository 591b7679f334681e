/*
 * Builds the overlay that announces an ad break: a popup box with a line of text, a round
 * countdown and a strip with the coins to be earned. Build() creates the widgets from the outside
 * in and gives the WaitShowAds component pointers to the count text and the coin, then returns
 * that component to the caller.
 */
#include "services/ads/BreakScreen.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "services/ads/PluginController.h"
#include "services/ads/WaitShowAds.h"

namespace hexolo::BreakScreen {

namespace W = Widgets;
using namespace Look;

WaitShowAds* Build(World& world, Object* canvas) {
    const W::PopupParts popup = W::Popup(world, "WaitShowAds", canvas, {820, 620}, "AD BREAK");
    auto* overlay = W::Own(popup.Group)->AddComponent<WaitShowAds>();
    overlay->TimeShowAds = 2;
    overlay->TimeShowPopup = 0.3f;
    Object* box = popup.Box;
    W::Label(world, box, "A short ad starts in", kBodySize, {0, 120}, {760, 70});
    RectTransform* ring = W::Rect(world, "Count", box, kCentre, {150, 150}, {0, -10});
    W::AddImage(ring, kButton, "circle")->RaycastTarget = false;
    // Starts empty; the number is written through TextCount later.
    overlay->TextCount = W::AddText(W::Full(world, "Text", W::Own(ring)), "", kTitleSize);
    overlay->TextCount->Bold = true;
    RectTransform* reward = W::Rect(world, "Reward", box, kCentre, {300, 90}, {0, -180});
    W::AddImage(reward, kBar);
    RectTransform* coin = W::Rect(world, "Coin", W::Own(reward), kLeft, {64, 64}, {60, 0});
    W::AddImage(coin, Color::White(), "coin")->RaycastTarget = false;
    overlay->Coin = W::Own(coin);
    // The label is made from BreakCoins, so it follows a change of that constant.
    W::Label(world, W::Own(reward), "+" + std::to_string(PluginController::BreakCoins),
             kHeadingSize, {40, 0}, {160, 80}, kGold, true);
    return overlay;
}

}  // namespace hexolo::BreakScreen
