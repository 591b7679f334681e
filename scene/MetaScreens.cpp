/*
 * Builds the home screen with its tab bar, and the result screen, wholly in code. Small helpers
 * make labels, icons, badges and buttons; the Build functions put them together and store the
 * pointers in the fields of HomeController, ResultController and BottomPanelController, which work
 * on them later. Presses travel the other way, through handlers that call the controller's
 * methods. Many handlers hold a plain reference to their controller, so it has to live as long as
 * the buttons. Creation order matters, because later siblings lie over earlier ones: backgrounds
 * come first and press blockers last. Both screens start inactive and with zero alpha.
 */
#include "scene/MetaScreens.h"

#include <array>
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
#include "look/FlashButton.h"
#include "look/MyButton.h"
#include "look/NoticeIcon.h"
#include "look/SceneWidgets.h"
#include "meta/home/BottomPanelController.h"
#include "meta/home/HomeController.h"
#include "meta/home/ItemBottom.h"
#include "meta/lives/BuyHeart.h"
#include "meta/result/EffectResult.h"
#include "meta/result/ResultController.h"
#include "meta/settings/SettingController.h"
#include "meta/settings/SoundController.h"
#include "meta/streak/StreakController.h"
#include "meta/wheel/WheelSpinController.h"
#include "play/GameController.h"

namespace hexolo {

namespace W = SceneWidgets;
using namespace SceneWidgets::Look;

namespace {

constexpr Color kLockedSoft = Color::FromHex(0x6B7385);
constexpr int kPictures = HomeController::CollectionSize;

// Shortens the step from a component to the object it sits on, which is what the helpers here take
// as a parent.
Object* Own(Component* component) {
    return &component->Owner();
}

// Takes the position before the box, while W::Rect takes the size before the position. Both are
// Vec2, so a swapped pair compiles without a word and only shows on screen.
Text* Label(World& world, Object* parent, std::string text, float size, Vec2 at, Vec2 box,
            Color tint = Color::White(), bool bold = false) {
    Text* label =
        W::AddText(W::Rect(world, "Label", parent, kCentre, box, at), std::move(text), size, tint);
    label->Bold = bold;
    return label;
}

// W::AddIcon is given no position here, so the icon is moved to its place afterwards. The Image is
// returned so that callers can rotate it or attach effects.
Image* Icon(World& world, Object* parent, std::string sprite, float size, Vec2 at,
            Color tint = Color::White()) {
    Image* icon = W::AddIcon(world, parent, std::move(sprite), size, tint);
    icon->Rect()->SetAnchoredPosition(at);
    return icon;
}

// A rounded button with an optional icon left of its caption; the caption sinks while pressed.
Button* WideButton(World& world, std::string name, Object* parent, Vec2 at, Vec2 size,
                   std::string caption, Color tint, std::string icon,
                   std::function<void()> onClick) {
    // The button's own caption is left empty: icon and caption go on a separate Face child, so
    // that both can sink together while the button's rectangle stays where it is.
    Button* button = W::AddButton(world, std::move(name), parent, kCentre, size, at, "", tint,
                                  std::move(onClick));
    RectTransform* face = W::Full(world, "Face", Own(button));
    // For the 160 high PLAY button the icon is 160 * 0.55 = 88 and the shift 88 * 0.6 = 52.8. The
    // caption moves right by the shift and the icon goes left of it at -52.8 - 4 * 160 * 0.12 =
    // -129.6, where 4 is the caption's length. Without an icon the shift is 0 and the caption
    // stays centred.
    const float iconSize = size.y * 0.55f;
    const float shift = icon.empty() ? 0 : iconSize * 0.6f;
    if (!icon.empty())
        Icon(world, Own(face), std::move(icon), iconSize,
             {-shift - static_cast<float>(caption.size()) * size.y * 0.12f, 0});
    // The caption is moved away only here, because the icon's position above still needs its
    // length.
    Label(world, Own(face), std::move(caption), size.y * 0.42f, {shift, 0}, size, Color::White(),
          true);
    auto* sink = Own(button)->AddComponent<MyButton>();
    sink->Text = Own(face);
    return button;
}

// A glint that sweeps across a button now and then.
void AddGlint(World& world, Button* button, float width) {
    // The glint lies over the button, so its image must not be a raycast target, or it would take
    // presses meant for the button.
    RectTransform* glint = W::Rect(world, "Flash", Own(button), kCentre, {36, 120});
    W::AddImage(glint, Color::White().WithAlpha(0.22f))->RaycastTarget = false;
    auto* flash = Own(button)->AddComponent<FlashButton>();
    flash->Flash = Own(glint);
    // The sweep stays within the button: for a width of 560 it runs from -252 to 252, and half of
    // the 36 wide glint takes it to 270, short of the edge at 280.
    flash->StartPos = {-width * 0.45f, 0, 0};
    flash->EndPos = {width * 0.45f, 0, 0};
    flash->TimeEnd = 0.5f;
    flash->TimeWait = 2.5f;
    flash->wait = 1.f;
    // Puts the glint at the start of its path at once, so that it does not rest in the middle of
    // the caption before the first sweep.
    glint->Owner().SetLocalPosition(flash->StartPos);
}

// The badge starts hidden. Callers keep the returned NoticeIcon in a field of the home screen,
// which is the handle for showing it later.
NoticeIcon* Badge(World& world, Object* parent, Vec2 at) {
    RectTransform* badge = W::Rect(world, "Notice", parent, kCentre, {54, 54}, at);
    W::AddImage(badge, kBadge, "circle")->RaycastTarget = false;
    Label(world, Own(badge), "!", 38, {0, 2}, {54, 54}, Color::White(), true);
    badge->Owner().SetActive(false);
    return Own(badge)->AddComponent<NoticeIcon>();
}

// A blocker that swallows presses while its screen hides.
Object* Blocker(World& world, Object* parent) {
    RectTransform* che = W::Full(world, "Che", parent);
    // The clear image shows nothing, but its RaycastTarget is left on its default, unlike the
    // decorations that turn it off. Callers add the blocker after the other children of the
    // screen, so that it lies over them.
    W::AddImage(che, Color::Clear(), "");
    che->Owner().SetActive(false);
    return Own(che);
}

// Besides returning the bar, writes its number label through `label`, which must not be null;
// callers pass the address of a controller's field.
Object* Pill(World& world, std::string name, Object* parent, Vec2 anchor, Vec2 at, Vec2 size,
             std::string icon, Text** label) {
    RectTransform* pill = W::Rect(world, std::move(name), parent, anchor, size, at);
    W::AddImage(pill, kPanel);
    // Has to be read before the next step moves `icon` away. The coin is tinted gold, other icons
    // keep their own colours.
    const Color tint = icon == "coin" ? kGold : Color::White();
    // The icon sits half a bar height in from the left edge: for 270 by 90 it is 72 in size and
    // centred at -135 + 45 = -90. The label moves right by 90 * 0.35 = 31.5 to make room.
    Icon(world, Own(pill), std::move(icon), size.y * 0.8f, {-size.x / 2 + size.y * 0.5f, 0}, tint);
    *label = Label(world, Own(pill), "0", 42, {size.y * 0.35f, 0}, {size.x - size.y, size.y},
                   Color::White(), true);
    return Own(pill);
}

void BuildTopBar(World& world, HomeController& home) {
    RectTransform* top = W::Rect(world, "TopPanel", Own(&home), kTop, {1040, 130}, {0, -90});
    W::AddImage(top, kBar);
    home.TopPanel = Own(top);
    // The pills are anchored to the left edge of the bar, the lives and gear buttons to the right
    // edge, so their x offsets have opposite signs.
    Pill(world, "Coins", Own(top), {0, 0.5f}, {165, 0}, {270, 90}, "coin", &home.TextCoin);
    Pill(world, "Pencils", Own(top), {0, 0.5f}, {455, 0}, {270, 90}, "pencil", &home.TextPencil);

    Button* lives = W::AddButton(world, "BoardHeart", Own(top), {1, 0.5f}, {300, 90}, {-305, 0}, "",
                                 kPanel, [&home] { home.OnButtonHeart(); });
    home.BoardHeart = Own(lives);
    Icon(world, Own(lives), "heart", 88, {-105, 0}, kHeart);
    // The count is drawn at the heart's own x, so the number reads inside the heart; the timer
    // text takes the rest of the button.
    home.TextHeart = Label(world, Own(lives), "5", 40, {-105, 2}, {80, 80}, Color::White(), true);
    home.TextHeartTime = Label(world, Own(lives), "FULL", 38, {45, 0}, {190, 80});

    Button* gear = W::AddButton(world, "ButtonSetting", Own(top), {1, 0.5f}, {100, 100}, {-70, 0},
                                "", kButton, [] {
                                    // The settings controller is looked up at each press and not
                                    // captured, so the bar can be built before that controller
                                    // exists, and a press without one does nothing.
                                    if (SettingController::Instance != nullptr)
                                        SettingController::Instance->ShowSetting();
                                });
    Icon(world, Own(gear), "gear", 70, {});
}

// A round feature button with its caption, optional progress ring and notice badge.
void FeatureButton(World& world, Object* parent, std::string name, Vec2 at, std::string icon,
                   std::string caption, std::function<void()> onClick, Image** ring,
                   NoticeIcon** notice) {
    // `name` is copied for the slot here and moved into the button further down, so the order of
    // the two uses matters.
    RectTransform* slot = W::Rect(world, name + "Slot", parent, kCentre, {180, 220}, at);
    RectTransform* track = W::Rect(world, "Track", Own(slot), kCentre, {168, 168}, {0, 20});
    W::AddImage(track, kBar, "circle")->RaycastTarget = false;
    // `ring` may be null for a feature without progress, and then only the plain track is drawn.
    // `notice` is written without a check and must point to a field.
    if (ring != nullptr) {
        // The ring is a full gold disc as large as the track, 168 across. The 146 wide button
        // added later covers its middle and leaves a band of (168 - 146) / 2 = 11 showing. It
        // fills radially from the top and starts empty.
        RectTransform* fill = W::Full(world, "Ring", Own(track));
        *ring = W::AddImage(fill, kGold, "circle");
        (*ring)->RaycastTarget = false;
        (*ring)->Fill = FillMethod::Radial360;
        (*ring)->Origin = FillOrigin::Top;
        (*ring)->FillAmount = 0;
    }
    Button* button = W::AddButton(world, std::move(name), Own(slot), kCentre, {146, 146}, {0, 20},
                                  "", kButton, std::move(onClick));
    // AddButton is given no sprite, so the round shape is set afterwards on the button's Image.
    // The result of GetComponent is used unchecked, which relies on AddButton having put an Image
    // there.
    button->Owner().GetComponent<Image>()->Sprite = "circle";
    Icon(world, Own(button), std::move(icon), 86, {});
    Label(world, Own(slot), std::move(caption), 30, {0, -82}, {180, 44}, Color::White(), true);
    *notice = Badge(world, Own(slot), {56, 80});
}

void BuildFeatureButtons(World& world, HomeController& home) {
    // One full-size parent holds the four feature buttons, so they can be handled together through
    // ListButton.
    RectTransform* list = W::Full(world, "ListButton", Own(&home));
    home.ListButton = Own(list);
    // The daily reward has no progress to show, hence the null ring; the other three hand over a
    // fill image from the home screen.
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

// A picture card is as wide as the colouring badge's place on it (300 right of its centre),
// so the badge sits on its edge; the page leaves room for the badge's other half.
constexpr Vec2 kCardSize{600, 680};
// The extra width leaves (680 - 600) / 2 = 40 on each side of the card, enough for half of a 54
// wide badge, which is 27.
constexpr Vec2 kPageSize{680, 720};

// Builds one page and returns its handles. The locked, open and finished overlays are all created
// active; choosing which one shows is left to the holder of the PicturePage.
PicturePage PictureCard(World& world, HomeController& home, Object* content, int index) {
    PicturePage page;
    page.Root = Own(W::Rect(world, "Page" + std::to_string(index), content, kCentre, kPageSize));
    RectTransform* card = W::Rect(world, "Card", page.Root, kCentre, kCardSize);
    page.Content = Own(card);
    W::AddImage(card, kGold);
    // The face is 24 smaller than the gold card in both directions, which leaves a gold border 12
    // wide all round.
    W::AddImage(W::Rect(world, "Face", Own(card), kCentre, kCardSize - Vec2{24, 24}), kPanel)
        ->RaycastTarget = false;
    Label(world, Own(card), "PICTURE", 36, {0, 270}, {500, 60}, kGold, true);
    // Pages are numbered from 0 in code and from 1 on the card: index 0 reads "1", but its button
    // calls ShowDraw(0).
    Label(world, Own(card), std::to_string(index + 1), 200, {0, 60}, {500, 260}, Color::White(),
          true);

    RectTransform* locked = W::Full(world, "Locked", Own(card));
    W::AddImage(W::Full(world, "Dim", Own(locked)), Color::Black().WithAlpha(0.45f))
        ->RaycastTarget = false;
    Icon(world, Own(locked), "lock", 150, {0, -170}, kLockedSoft);
    page.Locked = Own(locked);

    RectTransform* open = W::Full(world, "Open", Own(card));
    Icon(world, Own(open), "pencil", 130, {0, -170}, kGold);
    page.Open = Own(open);

    RectTransform* finished = W::Full(world, "Finished", Own(card));
    Icon(world, Own(finished), "check", 140, {0, -170}, kPlay);
    page.Finished = Own(finished);

    // An invisible button over the whole card, added last so that it lies above the overlays.
    // `index` is captured by value, since the loop that builds the cards goes on counting.
    Button* draw = W::AddButton(world, "ButtonDraw", Own(card), kCentre, kCardSize, {}, "",
                                Color::Clear(), [&home, index] { home.ShowDraw(index); });
    page.DrawButton = Own(draw);
    return page;
}

void BuildCarousel(World& world, HomeController& home) {
    Object* root = Own(&home);
    RectTransform* view = W::Rect(world, "ScrollSnapRect", root, kCentre, kPageSize, {0, 150});
    auto* scroll = Own(view)->AddComponent<ScrollRect>();
    scroll->Horizontal = true;
    scroll->Vertical = false;
    RectTransform* content = RectTransform::Create(world, "Content", Own(view));
    scroll->Content = content;
    // Pages are added to Content and to ListPicture in the same order, so a page number is also an
    // index into the list.
    for (int i = 0; i < kPictures; ++i)
        home.ListPicture.push_back(PictureCard(world, home, Own(content), i));

    auto* pages = Own(view)->AddComponent<PagedScroll>();
    home.ScrollSnapRect = pages;
    // `step` is a pointer to a HomeController method. The click handler names its captures, `home`
    // and a copy of `step`, because it outlives this function and references to locals would
    // dangle.
    const auto arrow = [&](std::string name, float x, float turn, auto step) {
        Button* button = W::AddButton(world, std::move(name), root, kCentre, {110, 110}, {x, 150},
                                      "", kButton, [&home, step] {
                                          // The click sound is optional: without a SoundController
                                          // the page still turns.
                                          if (SoundController* sound = SoundController::Instance)
                                              sound->PlaySoundClick();
                                          (home.*step)();
                                      });
        button->Owner().GetComponent<Image>()->Sprite = "circle";
        // The same right-pointing icon serves both arrows; a turn of 180 degrees makes it point
        // left.
        Icon(world, Own(button), "play", 60, {})->Owner().SetLocalEulerAngles({0, 0, turn});
        return button;
    };
    home.ButtonPrev = arrow("ButtonPrev", -420, 180, &HomeController::PrevPicture);
    home.ButtonNext = arrow("ButtonNext", 420, 0, &HomeController::NextPicture);
    // The paging component gets the same two buttons that the home screen keeps, while the presses
    // themselves go through HomeController.
    pages->PrevButton = home.ButtonPrev;
    pages->NextButton = home.ButtonNext;
    // Page changes are passed on to the home screen, so it hears of them without asking the scroll
    // for its page.
    pages->OnPageChanged.AddListener([&home](int page) { home.OnPageChanged(page); });

    // The tag hangs on the screen and not on a card, so one tag serves all pages. It lies in the
    // card's top right corner: the card's top is at 150 + 340 = 490 and its right edge at 300, the
    // tag reaches 470 and 275.
    RectTransform* tag = W::Rect(world, "CountFill", root, kCentre, {150, 60}, {200, 440});
    W::AddImage(tag, kGold);
    home.TextCountFill = Label(world, Own(tag), "0%", 36, {}, {150, 60}, Color::White(), true);
    home.CountFill = Own(tag);

    // Like the tag, this single badge belongs to the screen and not to a page. It is added after
    // the carousel so that it lies over the cards.
    home.NoticeDraw = Badge(world, root, {0, 0});
}

void BuildPlayArea(World& world, HomeController& home) {
    Object* root = Own(&home);
    RectTransform* progress = W::Rect(world, "Progress", root, kCentre, {220, 70}, {0, -265});
    W::AddImage(progress, kBar);
    home.TextProcess = Label(world, Own(progress), "0%", 40, {}, {220, 70}, kGold, true);
    home.TextLevel = Label(world, root, "LEVEL 1", 76, {0, -400}, {800, 110}, Color::White(), true);
    Button* play = WideButton(world, "ButtonPlay", root, {0, -560}, {560, 160}, "PLAY", kPlay,
                              "play", [&home] { home.OnButtonPlay(); });
    // Must repeat the button's width, because the length of the sweep is worked out from it.
    AddGlint(world, play, 560);
}

ItemBottom* Tab(World& world, Object* bar, int id, std::string icon, std::string caption) {
    // Tabs are placed around the middle one: ids 0, 1 and 2 give x = -360, 0 and 360. At 350 wide
    // they leave gaps of 10, and three steps of 360 fill the 1080 wide bar.
    RectTransform* rect = W::Rect(world, "Tab" + std::to_string(id), bar, kCentre, {350, 170},
                                  {360.f * static_cast<float>(id - 1), 0});
    auto* item = Own(rect)->AddComponent<ItemBottom>();
    item->Id = id;
    item->MyImage = W::AddImage(rect, kBar);
    item->MyButton = Own(rect)->AddComponent<Button>();
    // Captures only the id and finds the panel at press time, so the handler holds no pointer that
    // could go stale.
    item->MyButton->OnClick.AddListener([id] {
        if (BottomPanelController::Instance != nullptr)
            BottomPanelController::Instance->OnButtonSelectItem(id);
    });
    item->Icon = Icon(world, Own(rect), std::move(icon), 96, {0, ItemBottom::IconRestY});
    Text* label =
        Label(world, Own(rect), std::move(caption), 32, {0, -55}, {340, 50}, Color::White(), true);
    item->TextItem = Own(label);
    // The bubble is centred 150 above the tab's centre and is 84 high, so it starts at 108, just
    // clear of the bar's top edge at 100. It is hidden until needed.
    RectTransform* bubble = W::Rect(world, "Notice", Own(rect), kCentre, {320, 84}, {0, 150});
    W::AddImage(bubble, kGold)->RaycastTarget = false;
    Label(world, Own(bubble), "COMING SOON", 34, {}, {320, 84}, kPanel, true);
    bubble->Owner().SetActive(false);
    item->Notice = Own(bubble);
    return item;
}

void BuildTabBar(World& world, HomeController& home, Object* canvas) {
    // The bar's parent is the canvas, not the home screen, so hiding the home object does not hide
    // the bar. It has to be shown and hidden by itself, through BottomPanel.
    RectTransform* bar = W::Rect(world, "BottomPanel", canvas, kBottom, {1080, 200}, {0, 100});
    W::AddImage(bar, kPanel, "");
    auto* tabs = Own(bar)->AddComponent<BottomPanelController>();
    tabs->ListColor = {kButton, kBar, kBar};
    tabs->SpriteActive = "star";
    // Each tab's place in the list equals its id. Braced lists are evaluated from left to right,
    // so the objects are created in that order too.
    tabs->ListItemBottom = {Tab(world, Own(bar), 0, "home", "HOME"),
                            Tab(world, Own(bar), 1, "pencil", "ALBUM"),
                            Tab(world, Own(bar), 2, "lock", "RANKING")};
    home.BottomPanel = Own(bar);
    bar->Owner().SetActive(false);
}

void BuildHome(World& world, Object* canvas) {
    RectTransform* rect = W::Full(world, "Home", canvas);
    auto* home = Own(rect)->AddComponent<HomeController>();
    // Hidden in two ways: zero alpha here and an inactive object below. Showing the screen takes
    // both activating the object and raising the alpha.
    home->Group().Alpha = 0;
    W::AddImage(W::Full(world, "Background", Own(rect)), kBackdrop, "");
    BuildTopBar(world, *home);
    BuildFeatureButtons(world, *home);
    BuildCarousel(world, *home);
    BuildPlayArea(world, *home);
    // Added after the other widgets of the screen so that, once active, it lies over them all. The
    // tab bar is outside this object and comes after it on the canvas.
    home->Che = Blocker(world, Own(rect));
    rect->Owner().SetActive(false);
    BuildTabBar(world, *home, canvas);
}

// A panel of the result screen: a navy card with a gold title ribbon.
Object* ResultPanel(World& world, Object* parent, std::string name, std::string title,
                    float height) {
    // Only the height differs between the result panels. The ribbon is anchored to the top edge,
    // so it follows whatever height is given.
    RectTransform* panel = W::Rect(world, std::move(name), parent, kCentre, {880, height});
    W::AddImage(panel, kPanel);
    RectTransform* ribbon = W::Rect(world, "Ribbon", Own(panel), kTop, {720, 130}, {0, 0});
    W::AddImage(ribbon, kGold);
    Label(world, Own(ribbon), std::move(title), 58, {}, {700, 120}, Color::White(), true);
    panel->Owner().SetActive(false);
    return Own(panel);
}

// Places a caption 60 above `y` and the counter 20 below it: y = 60 gives 120 and 40. Returns just
// the number's label, for the caller to store.
Text* ScoreRow(World& world, Object* panel, float y) {
    Label(world, panel, "PENCILS EARNED", 36, {0, y + 60}, {700, 50}, kGold, true);
    RectTransform* row = W::Rect(world, "Score", panel, kCentre, {320, 100}, {0, y - 20});
    W::AddImage(row, kBar);
    Icon(world, Own(row), "pencil", 76, {-100, 0});
    return Label(world, Own(row), "0", 52, {40, 0}, {200, 90}, Color::White(), true);
}

void BuildWinPanel(World& world, ResultController& result) {
    Object* win = ResultPanel(world, Own(&result), "ObjectWin", "LEVEL COMPLETE", 1040);
    result.ObjectWin = win;
    // Position and size of each star; the middle one is larger and sits 30 higher than its
    // neighbours.
    const std::array<std::pair<Vec2, float>, 3> stars = {std::pair{Vec2{-200, 330}, 150.f},
                                                         std::pair{Vec2{0, 360}, 190.f},
                                                         std::pair{Vec2{200, 330}, 150.f}};
    for (const auto& [at, size] : stars) Icon(world, win, "star", size, at, kGold);
    for (const Vec2 at : {Vec2{-340, 430}, Vec2{330, 450}, Vec2{-300, 220}, Vec2{310, 210}}) {
        Image* twinkle = Icon(world, win, "star", 46, at);
        // Each twinkle has its own EffectResult, pointed at the icon on the same object.
        Own(twinkle)->AddComponent<EffectResult>()->Image = twinkle;
    }
    RectTransform* rewards = W::Rect(world, "Rewards", win, kCentre, {640, 100}, {0, 170});
    W::AddImage(rewards, kBar);
    Icon(world, Own(rewards), "coin", 70, {-200, 0});
    // The amounts are made from ResultController's constants, so the panel follows when those
    // change.
    Label(world, Own(rewards), "+" + std::to_string(ResultController::WinCoins), 44, {-120, 0},
          {110, 90}, Color::White(), true);
    Icon(world, Own(rewards), "coin", 70, {30, 0}, kGold);
    Label(world, Own(rewards), "+" + std::to_string(ResultController::WinPiggyCoins) + " PIGGY", 36,
          {160, 0}, {220, 90}, kGold, true);
    result.TextCollectPen = ScoreRow(world, win, 0);
    Button* next = WideButton(world, "ButtonNext", win, {0, -200}, {600, 150}, "NEXT", kPlay,
                              "play", [&result] { result.NextLevel(); });
    AddGlint(world, next, 600);
    // The two lower buttons share the width of NEXT: they span -300 to -10 and 10 to 300, with a
    // gap of 20 between them.
    WideButton(world, "ButtonHome", win, {-155, -390}, {290, 120}, "HOME", kButton, "home",
               [&result] { result.OnButtonHome(); });
    result.ButtonAddCoin = WideButton(world, "ButtonAddCoin", win, {155, -390}, {290, 120}, "+5",
                                      kButton, "ad", [&result] { result.WatchAddCoin(); });
}

void BuildRevivePanel(World& world, ResultController& result) {
    Object* revive = ResultPanel(world, Own(&result), "ObjectSaveLife", "OUT OF SPACE", 900);
    result.ObjectSaveLife = revive;
    Icon(world, revive, "heart", 200, {0, 230}, kHeart);
    Label(world, revive, "+1", 60, {0, 235}, {200, 100}, Color::White(), true);
    Label(world, revive, "Keep your life and clear\nsome room on the board?", 40, {0, 60},
          {760, 130});
    // The caption is the price itself, taken from ReviveCost so that the text follows the
    // constant.
    Button* coins = WideButton(world, "ButtonSaveLife", revive, {0, -120}, {600, 140},
                               std::to_string(ResultController::ReviveCost), kGold, "coin",
                               [&result] { result.SaveLifeByCoin(); });
    result.ButtonSaveLife = coins;
    WideButton(world, "ButtonWatch", revive, {0, -290}, {600, 130}, "REVIVE", kButton, "ad",
               [&result] { result.SaveLifeByWatch(); });
    // Anchored to the panel's top right corner, so the offsets are negative to bring the button
    // inwards.
    Button* close = W::AddButton(world, "ButtonClose", revive, {1, 1}, {96, 96}, {-20, -20}, "",
                                 kBar, [&result] { result.CloseSaveLife(); });
    close->Owner().GetComponent<Image>()->Sprite = "circle";
    Icon(world, Own(close), "close", 56, {});
}

void BuildLosePanel(World& world, ResultController& result) {
    Object* lose = ResultPanel(world, Own(&result), "ObjectLose", "LEVEL FAILED", 900);
    result.ObjectLose = lose;
    Icon(world, lose, "heart", 180, {0, 250}, kLockedSoft);
    Label(world, lose, "-1", 56, {0, 255}, {200, 90}, Color::White(), true);
    // Each panel has its own score row, so the controller keeps a second label for this one.
    result.TextCollectPen2 = ScoreRow(world, lose, 60);
    WideButton(world, "ButtonRestart", lose, {0, -150}, {600, 150}, "RESTART", kPlay, "refresh",
               [&result] { result.OnButtonRestart(); });
    WideButton(world, "ButtonHome", lose, {0, -320}, {600, 130}, "HOME", kButton, "home",
               [&result] { result.OnButtonHome(); });
    Button* back = W::AddButton(world, "ButtonBack", lose, {0, 1}, {96, 96}, {20, -20}, "", kBar,
                                [&result] { result.CloseRestart(); });
    back->Owner().GetComponent<Image>()->Sprite = "circle";
    // The play icon turned by 180 degrees serves as a back arrow.
    Icon(world, Own(back), "play", 50, {})->Owner().SetLocalEulerAngles({0, 0, 180});
}

ResultController* BuildResult(World& world, Object* canvas) {
    RectTransform* rect = W::Full(world, "Result", canvas);
    auto* result = Own(rect)->AddComponent<ResultController>();
    result->Group().Alpha = 0;
    // The dark layer comes before the panels so that it dims what is behind the result screen and
    // not the panels themselves.
    W::AddImage(W::Full(world, "Dim", Own(rect)), Color::Black().WithAlpha(0.7f), "");
    BuildWinPanel(world, *result);
    BuildRevivePanel(world, *result);
    BuildLosePanel(world, *result);
    result->Che = Blocker(world, Own(rect));
    rect->Owner().SetActive(false);
    return result;
}

}  // namespace

void BuildMetaScreens(World& world, GameController& game, Object* canvas, Object* controllers) {
    BuildHome(world, canvas);
    // The level controller gets the result screen directly, while the home screen is not handed
    // back to the caller.
    game.Result = BuildResult(world, canvas);
    controllers->AddComponent<StreakController>();
    controllers->AddComponent<WheelSpinController>();
    // WalletScreens::Build looks for BuyHeart on this same object and leaves out the lives popup
    // and the counters when it is missing, so this has to run first.
    controllers->AddComponent<BuyHeart>();
}

}  // namespace hexolo
