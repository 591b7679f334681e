/*
 * Builds the home screen's object tree and wires it to its controllers; after that it decides
 * nothing but what a tap calls. Build makes the HomeController first, and each helper then adds
 * one region and stores the widgets it made in the controller's fields, which HomeController later
 * updates. Tap handlers keep a reference to that controller or look up an instance when tapped.
 * The tab bar goes on the canvas rather than inside home, so it can stay up while home is hidden.
 * Both trees are left switched off until the home screen is shown.
 */
#include "meta/home/HomeScreen.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScroll.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "look/NoticeIcon.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "meta/home/BottomPanelController.h"
#include "meta/home/HomeController.h"
#include "meta/home/ItemBottom.h"
#include "meta/settings/SettingController.h"
#include "meta/settings/SoundController.h"

namespace hexolo::HomeScreen {

using namespace Widgets;
using namespace Look;

namespace {

// Sizes follow from the height: 270 by 90 gives a 72 icon centred at -90 and a label 180 wide
// centred at 31.5. label is written without a check, so it must not be null; iconObject may be.
Object* Pill(World& world, std::string name, Object* parent, Vec2 anchor, Vec2 at, Vec2 size,
             std::string icon, Text** label, Object** iconObject = nullptr) {
    RectTransform* pill = Rect(world, std::move(name), parent, anchor, size, at);
    AddImage(pill, kPanel);
    Image* picture =
        Icon(world, Own(pill), std::move(icon), size.y * 0.8f, {-size.x / 2 + size.y * 0.5f, 0});
    if (iconObject != nullptr) *iconObject = Own(picture);
    *label = Label(world, Own(pill), "0", 42, {size.y * 0.35f, 0}, {size.x - size.y, size.y},
                   Color::White(), true);
    return Own(pill);
}

void BuildTopBar(World& world, HomeController& home, Object* root) {
    RectTransform* top = Rect(world, "TopPanel", root, kTop, {1040, 130}, {0, -90});
    // SizeDelta comes after the anchors because its meaning changes with them: once stretched, -40
    // is the difference from the parent's width, so a 1080 parent gives 1040.
    top->SetAnchors({0, 1}, {1, 1});  // across the width, 20 from each side
    top->SizeDelta = {-40, 130};
    AddImage(top, kBar);
    home.TopPanel = Own(top);
    Pill(world, "Coins", Own(top), {0, 0.5f}, {165, 0}, {270, 90}, "coin", &home.TextCoin,
         &home.CoinIcon);
    Pill(world, "Pencils", Own(top), {0, 0.5f}, {455, 0}, {270, 90}, "pencil", &home.TextPencil);

    // The board is a child of the top panel, so hiding that panel hides it too, but it keeps its
    // own on/off state, which HomeController switches separately.
    Button* lives = AddButton(world, "BoardHeart", Own(top), {1, 0.5f}, {300, 90}, {-305, 0}, "",
                              kPanel, [&home] { home.OnButtonHeart(); });
    home.BoardHeart = Own(lives);
    Icon(world, Own(lives), "heart", 88, {-105, 0}, kHeart);
    home.TextHeart = Label(world, Own(lives), "5", 40, {-105, 2}, {80, 80}, Color::White(), true);
    home.TextHeartTime = Label(world, Own(lives), "FULL", 38, {45, 0}, {190, 80});

    Button* gear = AddButton(world, "ButtonSetting", Own(top), {1, 0.5f}, {100, 100}, {-70, 0}, "",
                             kButton, [] {
                                 if (SoundController::Instance != nullptr)
                                     SoundController::Instance->PlaySoundClick();
                                 if (SettingController::Instance != nullptr)
                                     SettingController::Instance->ShowSetting();
                             });
    Icon(world, Own(gear), "gear", 70, {});
}

// A round feature button with its caption, optional progress ring and notice badge.
void FeatureButton(World& world, Object* parent, std::string name, Vec2 at, std::string icon,
                   std::string caption, std::function<void()> onClick, Image** ring,
                   NoticeIcon** notice) {
    // `at` is from the middle of the 1080 design; the slot keeps its margin from the nearer side,
    // so on a wider screen the buttons stay at the edges.
    const float half = 540;
    const Vec2 anchor = at.x < 0 ? Vec2{0, 0.5f} : Vec2{1, 0.5f};
    // Turns a centre offset into one from the chosen edge: -445 becomes 95 from the left and 445
    // becomes -95 from the right, the same spots at a width of 1080.
    const Vec2 fromSide{at.x < 0 ? at.x + half : at.x - half, at.y};
    RectTransform* slot = Rect(world, name + "Slot", parent, anchor, {180, 220}, fromSide);
    // Made before the button so that it is drawn underneath; at 168 against 146, a rim 11 wide is
    // left showing around the button.
    RectTransform* track = Rect(world, "Track", Own(slot), kCentre, {168, 168}, {0, 20});
    AddImage(track, kBar, "circle")->RaycastTarget = false;
    if (ring != nullptr) {
        // Lies over the whole track and starts empty; the SetFill methods of HomeController reveal
        // it from the top. A null ring, as for DAILY, skips it.
        RectTransform* fill = Full(world, "Ring", Own(track));
        *ring = AddImage(fill, kGold, "circle");
        (*ring)->RaycastTarget = false;
        (*ring)->Fill = FillMethod::Radial360;
        (*ring)->Origin = FillOrigin::Top;
        (*ring)->FillAmount = 0;
    }
    Button* button = AddButton(world, std::move(name), Own(slot), kCentre, {146, 146}, {0, 20}, "",
                               kButton, std::move(onClick));
    button->Owner().GetComponent<Image>()->Sprite = "circle";
    Icon(world, Own(button), std::move(icon), 86, {});
    Label(world, Own(slot), std::move(caption), 30, {0, -82}, {180, 44}, Color::White(), true);
    *notice = Badge(world, Own(slot), {56, 80});
}

void BuildFeatureButtons(World& world, HomeController& home, Object* root) {
    // One full-size holder, so hiding ListButton takes all four buttons away at once.
    RectTransform* list = Full(world, "ListButton", root);
    home.ListButton = Own(list);
    FeatureButton(
        world, Own(list), "ButtonDailyReward", {-445, 600}, "star", "DAILY",
        [&home] { home.OnButtonDailyReward(); }, nullptr, &home.NoticeDailyReward);
    FeatureButton(
        world, Own(list), "ButtonSpin", {-445, 370}, "refresh", "SPIN",
        [&home] { home.OnButtonSpin(); }, &home.FillSpin, &home.NoticeSpin);
    FeatureButton(
        world, Own(list), "ButtonStreak", {445, 600}, "check", "STREAK",
        [&home] { home.OnButtonStreak(); }, &home.FillStreak, &home.NoticeStreak);
    FeatureButton(
        world, Own(list), "ButtonCollection", {445, 370}, "pencil", "ALBUM",
        [&home] { home.OnButtonCollection(); }, &home.FillCollection, &home.NoticeCollection);
}

// One carousel page; the drawing feature adds the picture cards (CarouselCards).
constexpr Vec2 kPageSize{680, 720};

void BuildCarousel(World& world, HomeController& home, Object* root) {
    RectTransform* view = Rect(world, "ScrollSnapRect", root, kCentre, kPageSize, {0, 150});
    auto* scroll = Own(view)->AddComponent<ScrollRect>();
    scroll->Horizontal = true;
    scroll->Vertical = false;
    scroll->Content = RectTransform::Create(world, "Content", Own(view));

    auto* pages = Own(view)->AddComponent<PagedScroll>();
    home.ScrollSnapRect = pages;
    // Both arrows share this builder. step is a member pointer captured by value, because the
    // click comes long after this local lambda is gone.
    const auto arrow = [&](std::string name, float x, float turn, auto step) {
        Button* button = AddButton(world, std::move(name), root, kCentre, {110, 110}, {x, 150}, "",
                                   kButton, [&home, step] {
                                       if (SoundController* sound = SoundController::Instance)
                                           sound->PlaySoundClick();
                                       (home.*step)();
                                   });
        button->Owner().GetComponent<Image>()->Sprite = "circle";
        // The play icon points right, so 180 degrees make the left arrow.
        Icon(world, Own(button), "play", 60, {})->Owner().SetLocalEulerAngles({0, 0, turn});
        return button;
    };
    home.ButtonPrev = arrow("ButtonPrev", -420, 180, &HomeController::PrevPicture);
    home.ButtonNext = arrow("ButtonNext", 420, 0, &HomeController::NextPicture);
    pages->PrevButton = home.ButtonPrev;
    pages->NextButton = home.ButtonNext;
    // This is how scrolling sets HomeController's IndexPicture; without it the arrows, percentage
    // and visible cards would stay on the old page.
    pages->OnPageChanged.AddListener([&home](int page) { home.OnPageChanged(page); });

    // Fixed to the screen area, not to the scrolling content, so one tag serves all pages;
    // HomeController::Update shows or hides it for the current one.
    RectTransform* tag = Rect(world, "CountFill", root, kCentre, {150, 60}, {200, 440});
    AddImage(tag, kGold);
    home.TextCountFill = Label(world, Own(tag), "0%", 36, {}, {150, 60}, Color::White(), true);
    home.CountFill = Own(tag);

    // A temporary parent: MoveDrawNotice moves the badge onto the open picture's draw button once
    // the pictures are known.
    home.NoticeDraw = Badge(world, root, {0, 0});
}

void BuildPlayArea(World& world, HomeController& home, Object* root) {
    RectTransform* progress = Rect(world, "Progress", root, kCentre, {220, 70}, {0, -265});
    AddImage(progress, kBar);
    home.TextProcess = Label(world, Own(progress), "0%", 40, {}, {220, 70}, kGold, true);
    home.TextLevel = Label(world, root, "LEVEL 1", 76, {0, -400}, {800, 110}, Color::White(), true);
    Button* play = WideButton(world, "ButtonPlay", root, {0, -560}, {560, 160}, "PLAY", kPlay,
                              "play", [&home] { home.OnButtonPlay(); });
    AddGlint(world, play, 560);
}

ItemBottom* Tab(World& world, Object* bar, int id, std::string icon, std::string caption) {
    // The id sets the place too: 0, 1 and 2 land at -360, 0 and 360, and tabs 350 wide leave gaps
    // of 10.
    RectTransform* rect = Rect(world, "Tab" + std::to_string(id), bar, kCentre, {350, 170},
                               {360.f * static_cast<float>(id - 1), 0});
    auto* item = Own(rect)->AddComponent<ItemBottom>();
    item->Id = id;
    item->MyImage = AddImage(rect, kBar);
    item->MyButton = Own(rect)->AddComponent<Button>();
    item->MyButton->OnClick.AddListener([id] {
        if (BottomPanelController::Instance != nullptr)
            BottomPanelController::Instance->OnButtonSelectItem(id);
    });
    item->Icon = Icon(world, Own(rect), std::move(icon), 96, {0, ItemBottom::IconRestY});
    Text* label =
        Label(world, Own(rect), std::move(caption), 32, {0, -55}, {340, 50}, Color::White(), true);
    item->TextItem = Own(label);
    // Centred 150 up with a half height of 42, its lower edge is at 108, above the tab's top at
    // 85.
    RectTransform* bubble = Rect(world, "Notice", Own(rect), kCentre, {320, 84}, {0, 150});
    AddImage(bubble, kGold)->RaycastTarget = false;
    Label(world, Own(bubble), "COMING SOON", 34, {}, {320, 84}, kPanel, true);
    bubble->Owner().SetActive(false);
    item->Notice = Own(bubble);
    return item;
}

// The tab bar sits in a safe-area holder of its own on the canvas, above the screens it opens.
void BuildTabBar(World& world, HomeController& home, Object* canvas) {
    RectTransform* bar =
        Rect(world, "BottomPanel", SafeArea(world, canvas), kBottom, {1080, 200}, {0, 100});
    bar->SetAnchors({0, 0}, {1, 0});  // across the whole width, the tabs in its middle
    bar->SizeDelta = {0, 200};
    AddImage(bar, kPanel, "");
    auto* tabs = Own(bar)->AddComponent<BottomPanelController>();
    // The second and third colours match, so here the tab just left looks like every other one.
    tabs->ListColor = {kButton, kBar, kBar};
    tabs->SpriteActive = "star";
    // These ids must equal TabHome, TabCollection and TabRank, and the list must be filled before
    // Start styles the tabs. The lock icon gives way to SpriteActive once ranking unlocks.
    tabs->ListItemBottom = {Tab(world, Own(bar), 0, "home", "HOME"),
                            Tab(world, Own(bar), 1, "pencil", "ALBUM"),
                            Tab(world, Own(bar), 2, "lock", "RANKING")};
    home.BottomPanel = Own(bar);
    bar->Owner().SetActive(false);
}

}  // namespace

HomeController* Build(World& world, Object* canvas) {
    RectTransform* rect = Full(world, "Home", canvas);
    auto* home = Own(rect)->AddComponent<HomeController>();
    home->Group().Alpha = 0;
    AddImage(Full(world, "Background", Own(rect)), kBackdrop, "");
    Object* safe = SafeArea(world, Own(rect));
    BuildTopBar(world, *home, safe);
    BuildFeatureButtons(world, *home, safe);
    BuildCarousel(world, *home, safe);
    BuildPlayArea(world, *home, safe);
    home->Che = Blocker(world, Own(rect));
    rect->Owner().SetActive(false);
    // Made after home, so the bar is drawn above it; switching home's object off does not reach
    // it.
    BuildTabBar(world, *home, canvas);
    return home;
}

}  // namespace hexolo::HomeScreen
