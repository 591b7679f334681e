/*
 * Builds the widget tree for the desktop ads once and leaves the parts that change at run time in
 * a DesktopAdPanels component. Build attaches that component to a full-screen root, then each
 * builder adds its branch below the root and stores pointers in the component. Both full-screen
 * ads go through FullScreenAd, which fills the shared part of a FullScreen record; their own
 * builders add Count, Progress and Close. Each branch is switched off as the last step of its
 * builder, so nothing shows until the component turns it on.
 */
#include "services/ads/DesktopAdScreen.h"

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
#include "services/ads/DesktopAdPanels.h"

namespace hexolo::DesktopAdScreen {

namespace {

namespace W = Widgets;
using namespace Look;

// The strip is placed at half this height, 55, so its lower edge stays on the bottom of its area
// when the height changes.
constexpr float kBannerHeight = 110;

// A full-screen layer that takes every press, with its content kept inside the safe area.
Object* FullScreenLayer(World& world, const char* name, Object* canvas) {
    // The backdrop sits on the outer object and only the inner one is fitted to the safe area, so
    // the colour also covers the screen's margins. The inner object is returned; the layer is its
    // parent.
    RectTransform* root = W::Full(world, name, canvas);
    root->Owner().AddComponent<CanvasGroup>();
    W::AddImage(root, kBackdrop, "");
    RectTransform* content = W::Full(world, "Content", W::Own(root));
    W::FitSafeArea(W::Own(content));
    return W::Own(content);
}

// The "AD" tag and the network's name at the top left.
void AdTag(World& world, Object* parent) {
    RectTransform* tag = W::Rect(world, "Tag", parent, kTopLeft, {100, 60}, {90, -80});
    W::AddImage(tag, kGold);
    W::AddText(W::Full(world, "Caption", W::Own(tag)), "AD", kCaptionSize)->Bold = true;
    Text* network = W::AddText(W::Rect(world, "Network", parent, kTopLeft, {520, 60}, {420, -80}),
                               "Hexolo house ad", kCaptionSize, kLockedSoft);
    network->Alignment = TextAnchor::MiddleLeft;
}

// The house advertisement: a big tile with the feature's icon, its title and a line of text,
// and a button that counts as a click on the ad.
void Pitch(World& world, Object* parent, DesktopAdPanels& panels,
           DesktopAdPanels::FullScreen& panel) {
    RectTransform* tile = W::Rect(world, "Tile", parent, kCentre, {440, 440}, {0, 330});
    // Decoration gives up its raycast target, so a press on the tile is not taken by the image.
    W::AddImage(tile, kPlay, "hex")->RaycastTarget = false;
    panel.Icon = W::AddIcon(world, W::Own(tile), "pencil", 220);
    // Title and body start empty; their pointers go into the record so the text can be set for
    // each ad.
    panel.Title = W::Label(world, parent, "", kTitleSize, {0, 20}, {980, 110}, kGold, true);
    panel.Body = W::Label(world, parent, "", kBodySize, {0, -120}, {860, 170});
    // The handler holds a reference to the component, which must therefore live as long as the
    // button; both hang under the same root. Both full-screen ads call the same OnButtonAd, which
    // is not told which of them was pressed.
    W::WideButton(world, "ButtonAd", parent, {0, -380}, {600, 150}, "PLAY", kPlay, "play",
                  [&panels] { panels.OnButtonAd(); });
}

Button* CloseButton(World& world, Object* parent, DesktopAdPanels& panels) {
    return W::RoundButton(world, "ButtonClose", parent, kTopRight, {120, 120}, {-90, -90}, kBar,
                          "close", 64, [&panels] { panels.OnButtonClose(); });
}

// What both full-screen ads show: the layer, the tag and the house ad; their content object.
Object* FullScreenAd(World& world, const char* name, Object* canvas, DesktopAdPanels& panels,
                     DesktopAdPanels::FullScreen& panel) {
    Object* content = FullScreenLayer(world, name, canvas);
    // Root is the layer, not the content, so switching it off hides the backdrop as well.
    panel.Root = content->Parent();
    AdTag(world, content);
    Pitch(world, content, panels, panel);
    return content;
}

void BuildInterstitial(World& world, Object* canvas, DesktopAdPanels& panels) {
    DesktopAdPanels::FullScreen& panel = panels.Interstitial;
    Object* content = FullScreenAd(world, "AdInterstitial", canvas, panels, panel);
    // The close button takes the place of the countdown once the wait is over.
    RectTransform* ring = W::Rect(world, "Countdown", content, kTopRight, {120, 120}, {-90, -90});
    W::AddImage(ring, kBar, "circle")->RaycastTarget = false;
    // A full gold disc 120 across; the 96 wide hole on top leaves a band of (120 - 96) / 2 = 12
    // showing as the ring.
    panel.Progress = W::AddImage(W::Full(world, "Ring", W::Own(ring)), kGold, "circle");
    panel.Progress->RaycastTarget = false;
    panel.Progress->Fill = FillMethod::Radial360;
    panel.Progress->Origin = FillOrigin::Top;
    RectTransform* hole = W::Rect(world, "Hole", W::Own(ring), kCentre, {96, 96});
    W::AddImage(hole, kBar, "circle")->RaycastTarget = false;
    // The number is a child of the hole, so it stays centred in the ring.
    panel.Count = W::AddText(W::Full(world, "Count", W::Own(hole)), "", kHeadingSize);
    panel.Close = CloseButton(world, content, panels);
    panel.Root->SetActive(false);
}

void BuildRewarded(World& world, Object* canvas, DesktopAdPanels& panels) {
    DesktopAdPanels::FullScreen& panel = panels.Rewarded;
    Object* content = FullScreenAd(world, "AdRewarded", canvas, panels, panel);
    // Count here is a line of text above the bar, not a number inside a ring, though it fills the
    // same field of the record.
    panel.Count =
        W::Label(world, content, "", kHeadingSize, {0, 760}, {900, 80}, Color::White(), true);
    RectTransform* bar = W::Rect(world, "Bar", content, kCentre, {860, 36}, {0, 680});
    W::AddImage(bar, kBar, "")->RaycastTarget = false;
    // The fill is stretched over the whole bar; progress is shown by its fill amount, not by
    // resizing it.
    panel.Progress = W::AddImage(W::Full(world, "Fill", W::Own(bar)), kGold, "");
    panel.Progress->RaycastTarget = false;
    panel.Progress->Fill = FillMethod::Horizontal;
    W::Label(world, content, "Closing before the end earns nothing", kCaptionSize, {0, -560},
             {900, 60}, kLockedSoft);
    panel.Close = CloseButton(world, content, panels);
    panel.Root->SetActive(false);
}

// An opaque white strip along the bottom edge, above the home indicator's safe margin.
void BuildBanner(World& world, Object* canvas, DesktopAdPanels& panels) {
    RectTransform* area = W::Full(world, "AdBanner", canvas);
    W::FitSafeArea(W::Own(area));
    RectTransform* strip = W::Rect(world, "Strip", W::Own(area), kBottom, {1080, kBannerHeight},
                                   {0, kBannerHeight / 2});
    W::AddImage(strip, Color::White(), "");
    RectTransform* tag = W::Rect(world, "Tag", W::Own(strip), kLeft, {70, 44}, {55, 0});
    W::AddImage(tag, kGold);
    W::AddText(W::Full(world, "Caption", W::Own(tag)), "AD", 26)->Bold = true;
    RectTransform* tile = W::Rect(world, "Tile", W::Own(strip), kLeft, {80, 80}, {140, 0});
    W::AddImage(tile, kPlay, "hex")->RaycastTarget = false;
    // Both lines share one left-aligned column, 820 wide and centred at 610, so it runs from 200
    // to 1020, clear of the tile that ends at 180. Only height, size and tint differ.
    const auto line = [&](const char* name, float y, float size, Color tint) {
        Text* text = W::AddText(W::Rect(world, name, W::Own(strip), kLeft, {820, 44}, {610, y}), "",
                                size, tint);
        text->Alignment = TextAnchor::MiddleLeft;
        return text;
    };
    panels.BannerTitle = line("Title", 20, 30, kPanel);
    panels.BannerTitle->Bold = true;
    panels.BannerText = line("Text", -22, 28, kLocked);
    // The handle is the safe-area object around the strip, so the whole banner switches as one.
    panels.Banner = W::Own(area);
    panels.Banner->SetActive(false);
}

}  // namespace

DesktopAdPanels* Build(World& world, Object* canvas) {
    Object* root = W::Own(W::Full(world, "DesktopAds", canvas));
    // The component must exist before the builders run, because they write into it and their
    // buttons refer to it. The root object holds it; the caller gets a plain pointer.
    auto* panels = root->AddComponent<DesktopAdPanels>();
    BuildBanner(world, root, *panels);
    BuildInterstitial(world, root, *panels);
    BuildRewarded(world, root, *panels);
    return panels;
}

}  // namespace hexolo::DesktopAdScreen
