/*
 * Builds the lucky wheel popup and connects it to a WheelSpinController. The controller's public
 * fields receive the widgets it later changes: the turning disc, the reward items, the spin
 * button, the progress bar and its text. Button presses go the other way, through lambdas that
 * call the controller. Segment contents, angles and their number come from the controller's
 * constants, so picture and logic share one table.
 */
#include "meta/wheel/WheelScreen.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "look/FlashButton.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "meta/wheel/WheelSpinController.h"

namespace hexolo::WheelScreen {

namespace W = Widgets;
using namespace Look;
using Kind = WheelSpinController::RewardKind;

namespace {

constexpr Vec2 kBoxSize{940, 1240};
constexpr float kWheelSize = 720;
constexpr float kWheelY = 70;
// Distance of a reward item from the wheel's centre. An item is 190 high, so it reaches from 140
// to 330, between the hub's edge at 75 and the disc's at 360.
constexpr float kItemRadius = 235;
constexpr int kRimLights = 16;

// A point `radius` from the centre, `degrees` clockwise from the top.
Vec2 AtClock(float degrees, float radius) {
    // Sine gives x and cosine gives y, so 0 degrees is straight up and 90 is to the right. For
    // example, 45 degrees at radius 235 gives about {166, 166}.
    const float a = degrees * std::numbers::pi_v<float> / 180.f;
    return {radius * std::sin(a), radius * std::cos(a)};
}

const char* IconOf(Kind kind) {
    switch (kind) {
        case Kind::Coins:
            return "coin";
        case Kind::Hand:
            return "swap";
        case Kind::Spawn:
            return "refresh";
        case Kind::Hammer:
            return "hammer";
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new kind lacks a case.
    return "coin";
}

// Coins show the bare amount, such as "100"; skill items show a count, such as "x1".
std::string CaptionOf(const WheelSpinController::Segment& segment) {
    return segment.Kind == Kind::Coins ? std::to_string(segment.Amount)
                                       : "x" + std::to_string(segment.Amount);
}

// Segment k sits k x 45 degrees clockwise from the top, so that turning the wheel by that many
// degrees (counter-clockwise) brings it under the pointer.
void BuildSegment(World& world, WheelSpinController& wheel, Object* disc, int k) {
    const float centre = WheelSpinController::SegmentAngle * static_cast<float>(k);
    RectTransform* wedge = W::Full(world, "Wedge" + std::to_string(k), disc);
    // Two colours alternate. With an even number of segments the last wedge also differs from the
    // first, its neighbour.
    Image* image = W::AddImage(wedge, k % 2 == 0 ? kButton : kBar, "circle");
    image->RaycastTarget = false;
    image->Fill = FillMethod::Radial360;
    image->Origin = FillOrigin::Top;
    // The wedge is a full circle filled to one eighth, or 45 degrees. For k = 1 the centre is 45,
    // so the turn is -22.5 and the wedge covers 22.5 to 67.5 degrees clockwise.
    image->FillAmount = 1.f / WheelSpinController::SegmentCount;
    // The fill sweeps clockwise from the top; turn it back by half a segment around its centre.
    wedge->Owner().SetLocalEulerAngles({0, 0, -(centre - WheelSpinController::SegmentAngle / 2)});

    const WheelSpinController::Segment& segment =
        WheelSpinController::Segments[static_cast<size_t>(k)];
    RectTransform* item = W::Rect(world, "Item" + std::to_string(k), disc, kCentre, {150, 190},
                                  AtClock(centre, kItemRadius));
    // Tilts the item so that its top points outwards. When the disc has turned by the same angle
    // the other way the two cancel, and the winning item stands upright under the pointer.
    item->Owner().SetLocalEulerAngles({0, 0, -centre});
    const bool coins = segment.Kind == Kind::Coins;
    W::Icon(world, W::Own(item), IconOf(segment.Kind), coins ? 92 : 86, {0, 34}, Color::White());
    W::Label(world, W::Own(item), CaptionOf(segment), 44, {0, -46}, {150, 60}, Color::White(),
             true);
    // Segments are built in rising k, so entry k of this list belongs to entry k of Segments;
    // TakeReward indexes both with the same number.
    wheel.ListItemReward.push_back(W::Own(item));
}

void BuildWheel(World& world, WheelSpinController& wheel, Object* box) {
    // Three circles share a centre: gold 776 wide, panel colour 732 and the disc 720. That leaves
    // a gold ring 22 wide and a dark gap of 6.
    RectTransform* rim =
        W::Rect(world, "Rim", box, kCentre, {kWheelSize + 56, kWheelSize + 56}, {0, kWheelY});
    W::AddImage(rim, kGold, "circle")->RaycastTarget = false;
    W::AddImage(W::Rect(world, "Inner", W::Own(rim), kCentre, {kWheelSize + 12, kWheelSize + 12}),
                kPanel, "circle")
        ->RaycastTarget = false;
    // Sixteen lights stand 22.5 degrees apart at radius 374, on the gold ring. They are children
    // of the rim, so they stay still while the disc turns.
    for (int i = 0; i < kRimLights; ++i) {
        RectTransform* light =
            W::Rect(world, "Light" + std::to_string(i), W::Own(rim), kCentre, {18, 18},
                    AtClock(360.f * static_cast<float>(i) / kRimLights, kWheelSize / 2 + 14));
        W::AddImage(light, Color::White().WithAlpha(0.9f), "circle")->RaycastTarget = false;
    }

    // This is the object the controller turns, and the wedges and items turn with it as its
    // children. The hub and pointer hang on the rim instead and keep their place; the hub comes
    // later, so it covers the wedge tips.
    RectTransform* disc = W::Rect(world, "Wheel", W::Own(rim), kCentre, {kWheelSize, kWheelSize});
    wheel.Wheel = W::Own(disc);
    for (int k = 0; k < WheelSpinController::SegmentCount; ++k)
        BuildSegment(world, wheel, W::Own(disc), k);

    RectTransform* hub = W::Rect(world, "Hub", W::Own(rim), kCentre, {150, 150});
    W::AddImage(hub, kGold, "circle")->RaycastTarget = false;
    W::AddImage(W::Rect(world, "Face", W::Own(hub), kCentre, {116, 116}), kPanel, "circle")
        ->RaycastTarget = false;
    W::AddIcon(world, W::Own(hub), "star", 72, kGold);

    // The pointer stands over the top of the wheel, tip down.
    RectTransform* pointer = W::Rect(world, "Pointer", W::Own(rim), kTop, {96, 110}, {0, 10});
    pointer->Owner().SetLocalEulerAngles({0, 0, -90});
    W::AddImage(pointer, kHeart, "play")->RaycastTarget = false;
}

void BuildProgress(World& world, WheelSpinController& wheel, Object* box) {
    // The number in this caption is fixed text, so it has to be changed together with WinsPerSpin.
    W::Label(world, box, "Win 5 levels for a free spin", kCaptionSize, {0, -482}, {700, 50},
             Color::White().WithAlpha(0.8f));
    RectTransform* bar = W::Rect(world, "Progress", box, kCentre, {620, 64}, {0, -545});
    W::AddImage(bar, kBar);
    // The fill is 12 smaller than the bar both ways, which leaves a border of 6 all round.
    RectTransform* fill = W::Rect(world, "Fill", W::Own(bar), kCentre, {608, 52});
    Image* image = W::AddImage(fill, kPlay);
    image->RaycastTarget = false;
    image->Fill = FillMethod::Horizontal;
    // The empty bar and the "0/5" below are starting values; CheckShowNotice replaces them with
    // the real count.
    image->FillAmount = 0;
    wheel.FillCountWin = image;
    wheel.TextCountWin =
        W::Label(world, W::Own(bar), "0/5", kBodySize, {0, 2}, {300, 60}, Color::White(), true);
    RectTransform* trophy = W::Rect(world, "Trophy", W::Own(bar), kLeft, {90, 90}, {-10, 0});
    W::AddImage(trophy, kGold, "circle")->RaycastTarget = false;
    W::AddIcon(world, W::Own(trophy), "star", 56, Color::White());
}

}  // namespace

void Build(World& world, WheelSpinController& wheel, Object* canvas) {
    const W::PopupParts popup = W::Popup(world, "PopupWheel", canvas, kBoxSize, "LUCKY WHEEL");
    wheel.Group = W::FadePanel(popup.Group, 0.3f);
    Object* box = popup.Box;

    BuildWheel(world, wheel, box);
    // The lambdas here hold the controller by reference, so it must outlive these buttons.
    Button* spin = W::WideButton(world, "ButtonSpin", box, {0, -375}, {440, 130}, "SPIN", kPlay,
                                 "refresh", [&wheel] { wheel.OnButtonSpin(); });
    W::AddGlint(world, spin, 440);
    wheel.ButtonSpin = spin;
    wheel.FlashButton = W::Own(spin)->GetComponent<FlashButton>();
    BuildProgress(world, wheel, box);
    W::RoundButton(world, "ButtonClose", box, kTopRight, {96, 96}, {-56, -56}, kButton, "close", 56,
                   [&wheel] { wheel.OnButtonClose(); });
}

}  // namespace hexolo::WheelScreen
