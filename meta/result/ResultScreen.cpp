/*
 * Builds the result screen's object tree and fills in the pointers that ResultController works
 * through. Build makes the controller and a dimmed background, then calls one builder per panel;
 * each stores its panel and the widgets the controller changes later. The button callbacks hold
 * the controller by reference, which works because the buttons live below its own object. Panels
 * and screen are left inactive, and ResultController::Show turns on what is needed.
 */
#include "meta/result/ResultScreen.h"

#include <array>
#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "meta/result/EffectResult.h"
#include "meta/result/ResultController.h"

namespace hexolo::ResultScreen {

using namespace Widgets;
using namespace Look;

namespace {

// A panel of the result screen: a navy card with a gold title ribbon.
Object* ResultPanel(World& world, Object* parent, std::string name, std::string title,
                    float height) {
    RectTransform* panel = Rect(world, std::move(name), parent, kCentre, {880, height});
    AddImage(panel, kPanel);
    RectTransform* ribbon = Rect(world, "Ribbon", Own(panel), kTop, {720, 130}, {0, 0});
    AddImage(ribbon, kGold);
    Label(world, Own(ribbon), std::move(title), 58, {}, {700, 120}, Color::White(), true);
    // Off until ShowPanels picks it, so the three panels do not start out on top of each other.
    panel->Owner().SetActive(false);
    return Own(panel);
}

// Returns only the number's label, so the caller can give it to the controller. The caption sits
// 60 above y and the bar 20 below: y = 60 puts them at 120 and 40.
Text* ScoreRow(World& world, Object* panel, float y) {
    Label(world, panel, "PENCILS EARNED", 36, {0, y + 60}, {700, 50}, kGold, true);
    RectTransform* row = Rect(world, "Score", panel, kCentre, {320, 100}, {0, y - 20});
    AddImage(row, kBar);
    Icon(world, Own(row), "pencil", 76, {-100, 0});
    return Label(world, Own(row), "0", 52, {40, 0}, {200, 90}, Color::White(), true);
}

void BuildWinPanel(World& world, ResultController& result, Object* safe) {
    Object* win = ResultPanel(world, safe, "ObjectWin", "LEVEL COMPLETE", 1040);
    result.ObjectWin = win;
    const std::array<std::pair<Vec2, float>, 3> stars = {std::pair{Vec2{-200, 330}, 150.f},
                                                         std::pair{Vec2{0, 360}, 190.f},
                                                         std::pair{Vec2{200, 330}, 150.f}};
    for (const auto& [at, size] : stars) Icon(world, win, "star", size, at, kGold);
    for (const Vec2 at : {Vec2{-340, 430}, Vec2{330, 450}, Vec2{-300, 220}, Vec2{310, 210}}) {
        Image* twinkle = Icon(world, win, "star", 46, at);
        // Image is set here, so EffectResult need not look for it.
        Own(twinkle)->AddComponent<EffectResult>()->Image = twinkle;
    }
    RectTransform* rewards = Rect(world, "Rewards", win, kCentre, {640, 100}, {0, 170});
    AddImage(rewards, kBar);
    Icon(world, Own(rewards), "coin", 70, {-230, 0});
    // Both amounts come from the constants PayWin uses, so the display follows a change there.
    Label(world, Own(rewards), "+" + std::to_string(ResultController::WinCoins), 44, {-140, 0},
          {110, 90}, Color::White(), true);
    Icon(world, Own(rewards), "coin", 70, {0, 0}, kGold);
    Label(world, Own(rewards), "+" + std::to_string(ResultController::WinPiggyCoins) + " PIGGY", 36,
          {170, 0}, {260, 90}, kGold, true);
    // Show writes the paid pencils over the 0, here and in the lose panel's row.
    result.TextCollectPen = ScoreRow(world, win, 0);
    Button* next = WideButton(world, "ButtonNext", win, {0, -200}, {600, 150}, "NEXT", kPlay,
                              "play", [&result] { result.NextLevel(); });
    // The glint is given the button's width, so change both 600s together.
    AddGlint(world, next, 600);
    // Two buttons 290 wide and 310 apart leave a gap of 20 and span 600, matching NEXT above.
    WideButton(world, "ButtonHome", win, {-155, -390}, {290, 120}, "HOME", kButton, "home",
               [&result] { result.OnButtonHome(); });
    // The label is written out by hand and has to agree with AdvertCoins. The pointer is kept so
    // WatchAddCoin can hide the button.
    result.ButtonAddCoin = WideButton(world, "ButtonAddCoin", win, {155, -390}, {290, 120}, "+5",
                                      kButton, "ad", [&result] { result.WatchAddCoin(); });
}

void BuildRevivePanel(World& world, ResultController& result, Object* safe) {
    Object* revive = ResultPanel(world, safe, "ObjectSaveLife", "OUT OF SPACE", 900);
    result.ObjectSaveLife = revive;
    Icon(world, revive, "heart", 200, {0, 230}, kHeart);
    Label(world, revive, "+1", 60, {0, 235}, {200, 100}, Color::White(), true);
    Label(world, revive, "Keep your life and clear\nsome room on the board?", 40, {0, 60},
          {760, 130});
    Button* coins = WideButton(world, "ButtonSaveLife", revive, {0, -120}, {600, 140},
                               std::to_string(ResultController::ReviveCost), kGold, "coin",
                               [&result] { result.SaveLifeByCoin(); });
    // Kept so Update can disable it while coins are short; the advert button has no such check and
    // is not kept.
    result.ButtonSaveLife = coins;
    WideButton(world, "ButtonWatch", revive, {0, -290}, {600, 130}, "REVIVE", kButton, "ad",
               [&result] { result.SaveLifeByWatch(); });
    // Anchored to the top right corner and moved 20 inwards on both axes.
    Button* close = AddButton(world, "ButtonClose", revive, {1, 1}, {96, 96}, {-20, -20}, "", kBar,
                              [&result] { result.CloseSaveLife(); });
    // Relies on AddButton having put an Image on the button's own object.
    close->Owner().GetComponent<Image>()->Sprite = "circle";
    Icon(world, Own(close), "close", 56, {});
}

void BuildLosePanel(World& world, ResultController& result, Object* safe) {
    Object* lose = ResultPanel(world, safe, "ObjectLose", "LEVEL FAILED", 900);
    result.ObjectLose = lose;
    Icon(world, lose, "heart", 180, {0, 250}, kLockedSoft);
    Label(world, lose, "-1", 56, {0, 255}, {200, 90}, Color::White(), true);
    result.TextCollectPen2 = ScoreRow(world, lose, 60);
    WideButton(world, "ButtonRestart", lose, {0, -150}, {600, 150}, "RESTART", kPlay, "refresh",
               [&result] { result.OnButtonRestart(); });
    WideButton(world, "ButtonHome", lose, {0, -320}, {600, 130}, "HOME", kButton, "home",
               [&result] { result.OnButtonHome(); });
    Button* back = AddButton(world, "ButtonBack", lose, {0, 1}, {96, 96}, {20, -20}, "", kBar,
                             [&result] { result.CloseRestart(); });
    back->Owner().GetComponent<Image>()->Sprite = "circle";
    // Turned by 180 degrees, the play arrow points back.
    Icon(world, Own(back), "play", 50, {})->Owner().SetLocalEulerAngles({0, 0, 180});
}

}  // namespace

ResultController* Build(World& world, Object* canvas) {
    RectTransform* rect = Full(world, "Result", canvas);
    auto* result = Own(rect)->AddComponent<ResultController>();
    result->Group().Alpha = 0;
    // Dim fills the whole result screen, while the panels keep to the safe area.
    AddImage(Full(world, "Dim", Own(rect)), Color::Black().WithAlpha(0.7f), "");
    Object* safe = SafeArea(world, Own(rect));
    BuildWinPanel(world, *result, safe);
    BuildRevivePanel(world, *result, safe);
    BuildLosePanel(world, *result, safe);
    result->Che = Blocker(world, Own(rect));
    // Switched off last, once the controller holds its pointers; Show switches it on.
    rect->Owner().SetActive(false);
    return result;
}

}  // namespace hexolo::ResultScreen
