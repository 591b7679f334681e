/*
 * Builds the daily popup's widgets and hands the changeable ones to DailyRewardController, which
 * fills and switches them from then on. Build makes the popup, the free coins card, the ladder
 * heading with its reset text, and one row per ladder step. The button callbacks keep a reference
 * to the controller, so it must outlive the popup. The rows append to the controller's lists, so
 * Build is meant to run once for a controller.
 */
#include "meta/daily/DailyScreen.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "meta/daily/DailyRewardController.h"

namespace hexolo::DailyScreen {

namespace W = Widgets;
using namespace Look;

namespace {

constexpr Vec2 kBoxSize{920, 1220};
constexpr float kRowWidth = 820;
constexpr float kRowHeight = 150;
// Rows are centred at y = 30, -142, -314 and -486. With a height of 150 and a step of 172, 22
// units stay free between them, and the last row ends at -561, inside the box's lower edge at
// -610.
constexpr float kFirstRowY = 30;
constexpr float kRowStep = 172;

Text* LeftLabel(World& world, Object* parent, std::string text, float size, Vec2 at, Vec2 box,
                Color tint, bool bold) {
    Text* label = W::Label(world, parent, std::move(text), size, at, box, tint, bold);
    label->Alignment = TextAnchor::MiddleLeft;
    return label;
}

// Builds the hourly coins card and returns its coin icon through freeIcon, because the icon's
// place in ListRewardIcon depends on the ladder icons built later.
void BuildFreeCoins(World& world, DailyRewardController& daily, Object* box, Object** freeIcon) {
    RectTransform* card = W::Rect(world, "FreeCoins", box, kCentre, {kRowWidth, 230}, {0, 330});
    W::AddImage(card, kBar);
    Object* root = W::Own(card);
    RectTransform* glow = W::Rect(world, "Glow", root, kLeft, {170, 170}, {115, 0});
    // Decorations such as this are taken out of raycasts, so they do not catch presses.
    W::AddImage(glow, kGold.WithAlpha(0.25f), "circle")->RaycastTarget = false;
    *freeIcon = &W::Icon(world, root, "coin", 120, {-295, 8})->Owner();
    RectTransform* amount = W::Rect(world, "Amount", root, kLeft, {110, 50}, {115, -78});
    W::AddImage(amount, kPanel)->RaycastTarget = false;
    // The amount comes from the controller's constant, so the card shows what TakeFreeGoin pays.
    W::Label(world, W::Own(amount), "+" + std::to_string(DailyRewardController::FreeCoins), 38, {},
             {110, 50}, Color::White(), true);
    LeftLabel(world, root, "FREE COINS", kHeadingSize, {-40, 30}, {330, 70}, kGold, true);
    LeftLabel(world, root, "Every hour", kCaptionSize, {-40, -30}, {330, 50},
              Color::White().WithAlpha(0.75f), false);
    // The button's own caption stays empty; a separate label is added below, so the controller can
    // switch it between "COLLECT" and the countdown.
    Button* claim = W::AddButton(world, "ClaimFree", root, kCentre, {250, 110}, {260, 0}, "", kPlay,
                                 [&daily] { daily.TakeFreeGoin(); });
    daily.ClaimFree = claim;
    daily.TextFree =
        W::Label(world, W::Own(claim), "COLLECT", 40, {}, {240, 100}, Color::White(), true);
}

// One ladder step: its number, its reward, and the watch button (or the tick once claimed).
void BuildStep(World& world, DailyRewardController& daily, Object* box, int step,
               Object** rewardIcon) {
    const DailyRewardController::LadderStep& reward =
        DailyRewardController::Ladder[static_cast<size_t>(step)];
    // y points up, so each later step is placed lower.
    const float y = kFirstRowY - kRowStep * static_cast<float>(step);
    RectTransform* row = W::Rect(world, "Step" + std::to_string(step), box, kCentre,
                                 {kRowWidth, kRowHeight}, {0, y});
    W::AddImage(row, kBar);
    Object* root = W::Own(row);

    RectTransform* number = W::Rect(world, "Number", root, kLeft, {80, 80}, {60, 0});
    W::AddImage(number, kPanel, "circle")->RaycastTarget = false;
    W::Label(world, W::Own(number), std::to_string(step + 1), 40, {0, 2}, {80, 80}, kGold, true);

    // The reward kind picks icon, tint and texts together: step 0 reads "15" over "COINS", step 2
    // "15 MIN" over "UNLIMITED LIVES".
    const bool coins = reward.Kind == DailyRewardController::RewardKind::Coins;
    *rewardIcon = &W::Icon(world, root, coins ? "coin" : "heart", 96, {-240, 0},
                           coins ? Color::White() : kHeart)
                       ->Owner();
    LeftLabel(world, root, std::to_string(reward.Amount) + (coins ? "" : " MIN"), 56, {-20, 18},
              {320, 70}, Color::White(), true);
    LeftLabel(world, root, coins ? "COINS" : "UNLIMITED LIVES", kCaptionSize, {-20, -34}, {320, 44},
              Color::White().WithAlpha(0.75f), false);

    Button* watch =
        W::AddButton(world, "ButtonWatch" + std::to_string(step), root, kCentre, {250, 104},
                     {265, 0}, "", kButton, [&daily, step] { daily.OnButtonWatch(step); });
    W::Icon(world, W::Own(watch), "ad", 60, {-78, 0});
    W::Label(world, W::Own(watch), "WATCH", 36, {30, 0}, {170, 80}, Color::White(), true)->Wrap =
        false;
    // The lists are indexed by step, so the rows must be built in ascending order with one entry
    // each.
    daily.ListWatch.push_back(watch);

    // The overlay covers the whole row and starts hidden, as does the tick; ShowItem turns both on
    // for claimed steps, where it also hides the watch button.
    RectTransform* claimed = W::Full(world, "Claimed", root);
    W::AddImage(claimed, kBackdrop.WithAlpha(0.55f))->RaycastTarget = false;
    W::Label(world, W::Own(claimed), "CLAIMED", 38, {190, 0}, {200, 60}, kPlay, true);
    claimed->Owner().SetActive(false);
    daily.ListClaimed.push_back(W::Own(claimed));

    RectTransform* tick = W::Rect(world, "Tick", root, {1, 0.5f}, {90, 90}, {-60, 0});
    W::AddImage(tick, kPlay, "circle")->RaycastTarget = false;
    W::AddIcon(world, W::Own(tick), "check", 58);
    tick->Owner().SetActive(false);
    daily.ListTick.push_back(W::Own(tick));
}

}  // namespace

void Build(World& world, DailyRewardController& daily, Object* canvas) {
    const W::PopupParts popup = W::Popup(world, "PopupDaily", canvas, kBoxSize, "DAILY REWARD");
    daily.Group = W::FadePanel(popup.Group, 0.3f);
    Object* box = popup.Box;

    Object* freeIcon = nullptr;
    BuildFreeCoins(world, daily, box, &freeIcon);

    LeftLabel(world, box, "WATCH & EARN", kBodySize, {-210, 150}, {400, 60}, kGold, true);
    // Left empty here: RefeshTime writes the time to the next reset, and Show calls it before the
    // popup appears.
    daily.TextReset = W::Label(world, box, "", kCaptionSize, {210, 150}, {400, 60},
                               Color::White().WithAlpha(0.8f), false);
    daily.TextReset->Alignment = TextAnchor::MiddleRight;

    // Filled by BuildStep. The icon of step 2 is not passed on, because that step pays lives and
    // has no coin fly-in.
    Object* stepIcons[DailyRewardController::StepCount] = {};
    for (int step = 0; step < DailyRewardController::StepCount; ++step)
        BuildStep(world, daily, box, step, &stepIcons[step]);
    // Fly-ins start from the coin steps' icons (0, 1, 3) and from the free coins (2).
    daily.ListRewardIcon = {stepIcons[0], stepIcons[1], freeIcon, stepIcons[3]};

    W::RoundButton(world, "ButtonClose", box, kTopRight, {96, 96}, {-56, -56}, kButton, "close", 56,
                   [&daily] { daily.OnButtonClose(); });
}

}  // namespace hexolo::DailyScreen
