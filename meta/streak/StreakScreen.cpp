/*
 * Builds the streak interface and hands its objects to the StreakController, StreakComplete,
 * ChestItem and ItemStreak fields that drive them. Build fills in the data and looks, then makes
 * the header, the scrolling tower and the chest popup. The tower takes two passes: first a row per
 * floor, then a reward card on each milestone's row, which reuses the plate already there. Plates
 * and milestone items are collected in order because the controller finds them by index. The
 * button callbacks refer to the controller and the popup, which must live as long as the buttons
 * can be pressed.
 */
#include "meta/streak/StreakScreen.h"

#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "meta/streak/ChestItem.h"
#include "meta/streak/ItemStreak.h"
#include "meta/streak/StreakComplete.h"
#include "meta/streak/StreakController.h"
#include "net/account/AvatarPicture.h"

namespace hexolo::StreakScreen {

namespace W = Widgets;
using namespace Look;

namespace {

constexpr float kRowWidth = 920;
constexpr float kFloorHeight = 150;
constexpr float kTowerBase = 40;  // below floor 0
// Horizontal places are measured from the row's centre. The plate covers -441 to -329 and the slab
// -315 to 425, so they stay apart; the card, -170 to 390, lies on the slab.
constexpr float kPlateX = -385;
constexpr float kSlabX = 55;
constexpr float kCardX = 110;
constexpr Vec2 kCardSize{560, 112};
// Indexed by the result of StreakController::ChestFor, so the order must stay chest 0, 1, 2.
const Color kChestColors[ChestItem::ChestCount] = {kWood, kSilver, kGold};

// What the popup's ChestItem needs afterwards: the lid as an object of its own, and the images
// that carry the chest's colour.
struct ChestParts {
    Object* Root = nullptr;
    Object* Lid = nullptr;
    std::vector<Image*> Bodies;
};

// A chest of rounded boxes: body and lid in the chest's colour, a gold band and lock.
ChestParts Chest(World& world, Object* parent, std::string name, Vec2 at, float width,
                 Color color) {
    ChestParts parts;
    const float h = width * 0.78f;
    // Small chests are drawn square-cornered: rounded corners would swallow their lids.
    const std::string shape = width < 150 ? "" : "rounded";
    RectTransform* root = W::Rect(world, std::move(name), parent, kCentre, {width, h}, at);
    parts.Root = W::Own(root);
    // Body and lid overlap slightly so that no gap shows: the body spans -0.5h to 0.12h and the
    // lid 0.11h to 0.45h. A width of 320 gives an h of 249.6.
    RectTransform* body =
        W::Rect(world, "Body", parts.Root, kCentre, {width, h * 0.62f}, {0, -h * 0.19f});
    // Only body and lid go into Bodies. The bands and the lock stay out, so recolouring that list
    // leaves them gold.
    parts.Bodies.push_back(W::AddImage(body, color, shape));
    W::AddImage(W::Rect(world, "Band", W::Own(body), kCentre, {width * 0.16f, h * 0.62f}), kGold,
                "");
    RectTransform* lid =
        W::Rect(world, "Lid", parts.Root, kCentre, {width * 1.04f, h * 0.34f}, {0, h * 0.28f});
    parts.Bodies.push_back(W::AddImage(lid, color, shape));
    W::AddImage(W::Rect(world, "Band", W::Own(lid), kCentre, {width * 0.16f, h * 0.34f}), kGold,
                "");
    parts.Lid = W::Own(lid);
    W::AddImage(
        W::Rect(world, "Lock", parts.Root, kCentre, {width * 0.22f, width * 0.22f}, {0, h * 0.08f}),
        kGold, "circle");
    for (Image* image : parts.Bodies) image->RaycastTarget = false;
    return parts;
}

// One reward on a milestone card: its icon and "x3" (coins: "40").
Text* Chip(World& world, Object* parent, std::string icon, Color tint, int32_t amount, float x) {
    // Read here, and in the chip's name below, before icon is moved into W::Icon.
    const std::string count = (icon == "coin" ? "" : "x") + std::to_string(amount);
    RectTransform* chip = W::Rect(world, "Chip" + icon, parent, kCentre, {120, 100}, {x, 0});
    W::Icon(world, W::Own(chip), std::move(icon), 56, {0, 16}, tint);
    Text* label =
        W::Label(world, W::Own(chip), count, 30, {0, -32}, {120, 40}, Color::White(), true);
    // A chip for an amount of 0 is built all the same, so the item's text pointer is set, but it
    // stays hidden.
    chip->Owner().SetActive(amount > 0);
    return label;
}

// Turns a plain floor row into a milestone. The row must come from BuildFloor, since its Plate
// child and the image and text in it are looked up and used directly.
void BuildMilestone(World& world, StreakController& streak, Object* row, const StreakData& data) {
    row->Name += " reward";
    auto* item = row->AddComponent<ItemStreak>();
    item->Id = data.Id;
    item->ImageBoardText = row->FindChild("Plate")->GetComponent<Image>();
    item->TextFloor = row->FindChild("Plate")->GetComponentInChildren<Text>();

    RectTransform* card = W::Rect(world, "Board", row, kCentre, kCardSize, {kCardX, 0});
    item->ImageBoard = W::AddImage(card, kButton);
    item->ImageBoard->RaycastTarget = false;
    RectTransform* labels = W::Full(world, "Rewards", W::Own(card));
    item->RewardLabels = W::Own(labels);
    Chest(world, W::Own(labels), "Chest", {-215, 0}, 96,
          kChestColors[StreakController::ChestFor(data.Id)]);
    // Only the rewards the chest holds take a place, from the left.
    float x = -100;
    // Returns the current place and moves on only for a positive amount, so a hidden chip shares
    // its place with the next one. For 50 coins and one SpawnAdd, the coin chip lands at -100 and
    // the refresh chip at 25. The calls below are separate statements, which fixes the order from
    // left to right.
    const auto place = [&x](int32_t amount) {
        const float at = x;
        if (amount > 0) x += 125;
        return at;
    };
    item->TextCoin =
        Chip(world, W::Own(labels), "coin", Color::White(), data.CoinAdd, place(data.CoinAdd));
    item->TextHammer = Chip(world, W::Own(labels), "hammer", Color::White(), data.HammerAdd,
                            place(data.HammerAdd));
    item->TextHand =
        Chip(world, W::Own(labels), "swap", Color::White(), data.HandAdd, place(data.HandAdd));
    item->TextSpawn =
        Chip(world, W::Own(labels), "refresh", Color::White(), data.SpawnAdd, place(data.SpawnAdd));

    RectTransform* caption = W::Full(world, "Caption", W::Own(card));
    W::Label(world, W::Own(caption), "CLAIMED", kHeadingSize, {}, kCardSize, kPlay, true);
    caption->Owner().SetActive(false);
    item->ObjectTextClaimed = W::Own(caption);

    // A child of the row rather than of the card, though at the card's place, so the mark does not
    // depend on the board that ClaimReward switches off.
    RectTransform* mark = W::Rect(world, "Claimed", row, kCentre, {96, 96}, {kCardX, 0});
    W::AddImage(mark, kPlay, "circle")->RaycastTarget = false;
    W::AddIcon(world, W::Own(mark), "check", 60);
    mark->Owner().SetActive(false);
    item->ObjectClaimed = W::Own(mark);
    // StreakController::Floor finds a milestone by its position here, so the calls must follow the
    // order of DataStreaks.
    streak.ItemStreaks.push_back(item);
}

// Floor n: its number plate and its slab of the tower.
Object* BuildFloor(World& world, StreakController& streak, Object* content, int n) {
    // The row's centre above the content's bottom edge: 40 + 75 = 115 for floor 0, 865 for floor 5
    // and 15115 for floor 100.
    const float y = kTowerBase + kFloorHeight * (static_cast<float>(n) + 0.5f);
    RectTransform* row =
        W::Rect(world, std::to_string(n), content, kBottom, {kRowWidth, kFloorHeight}, {0, y});
    Object* root = W::Own(row);
    RectTransform* slab = W::Rect(world, "Slab", root, kCentre, {740, 128}, {kSlabX, 0});
    W::AddImage(slab, n == 0 ? kGold : kBar)->RaycastTarget = false;
    if (n == 0) W::Label(world, W::Own(slab), "START", kHeadingSize, {}, {740, 128}, kPanel, true);
    RectTransform* plate = W::Rect(world, "Plate", root, kCentre, {112, 112}, {kPlateX, 0});
    Image* image = W::AddImage(plate, kBar, "circle");
    image->RaycastTarget = false;
    W::Label(world, W::Own(plate), std::to_string(n), 42, {0, 2}, {112, 112}, Color::White(), true);
    // One plate per floor, pushed in ascending order, makes the index in FloorLabels the floor
    // number that ShowFloorLabels compares with the streak.
    streak.FloorLabels.push_back(image);
    return root;
}

void BuildTower(World& world, StreakController& streak, Object* screen) {
    RectTransform* view = RectTransform::Create(world, "Tower", screen);
    view->SetAnchors({0, 0}, {1, 1});
    // With anchors stretched over the screen the size is relative to it: 60 narrower and 540
    // shorter. The shift of -240 leaves most of the freed height at the top, for the header.
    view->SizeDelta = {-60, -540};
    view->SetAnchoredPosition({0, -240});
    W::AddImage(view, kPanel.WithAlpha(0.6f));
    auto* scroll = W::Own(view)->AddComponent<ScrollRect>();
    scroll->Horizontal = false;
    scroll->Vertical = true;
    RectTransform* content = RectTransform::Create(world, "Content", W::Own(view));
    content->SetAnchors(kBottom, kBottom);
    // With the pivot on the bottom edge, a floor's local y is its height above that edge, which
    // the arithmetic in ScrollTo relies on.
    content->Pivot = {0.5f, 0};
    // Floors 0 to 100 make 101 rows, so the content is 80 + 150 * 101 = 15230 high.
    const int floors = StreakController::TopFloor + 1;
    content->SizeDelta = {kRowWidth, kTowerBase * 2 + kFloorHeight * static_cast<float>(floors)};
    content->SetAnchoredPosition({0, 0});
    scroll->Content = content;
    streak.ScrollRect = scroll;

    std::vector<Object*> rows;
    for (int n = 0; n < floors; ++n) rows.push_back(BuildFloor(world, streak, W::Own(content), n));
    // Runs once the rows exist, because a milestone's target is also the index of its row.
    for (const StreakData& data : streak.DataStreaks)
        if (data.Target >= 0 && data.Target < floors)
            BuildMilestone(world, streak, rows[static_cast<size_t>(data.Target)], data);

    // Starts hidden under the content; SetPositionUser moves it onto a milestone's row when the
    // streak stands there.
    RectTransform* user = W::Rect(world, "User", W::Own(content), kCentre, {116, 116});
    W::AddImage(user, kGold, "circle")->RaycastTarget = false;
    RectTransform* face = W::Rect(world, "Avatar", W::Own(user), kCentre, {100, 100});
    W::AddImage(face, kBackdrop, "circle")->RaycastTarget = false;
    streak.ImageAvatar = AvatarPicture::Create(world, "Face", W::Own(face), kCentre, 100);
    user->Owner().SetActive(false);
    streak.User = W::Own(user);
    // Replaces the controller's default offset to suit these rows. At -250 and 116 wide the marker
    // covers -308 to -192, between the plate's edge at -329 and the card's at -170.
    streak.UserOffset = {-250, 0, 0};
}

// The values built here are placeholders: StreakController::Show sets the count and the bar, and
// Update sets the remaining time and, while the tower is shown, the coins.
void BuildHeader(World& world, StreakController& streak, Object* screen) {
    W::AddText(W::Rect(world, "Title", screen, kTop, {760, 100}, {0, -100}), "WIN STREAK",
               kTitleSize, kGold)
        ->Bold = true;
    RectTransform* card = W::Rect(world, "Info", screen, kTop, {1000, 250}, {0, -300});
    W::AddImage(card, kPanel);
    Object* root = W::Own(card);
    streak.TextCount = W::Label(world, root, "0", 96, {-360, 30}, {220, 120}, kGold, true);
    W::Label(world, root, "WINS IN A ROW", 28, {-360, -60}, {260, 50}, Color::White(), true);

    W::Label(world, root, "Reach the next chest in time", 30, {130, 70}, {660, 50},
             Color::White().WithAlpha(0.8f));
    RectTransform* bar = W::Rect(world, "Progress", root, kCentre, {620, 44}, {130, 0});
    W::AddImage(bar, kBar);
    // 12 units smaller than the bar each way, which leaves a rim of 6 around the fill.
    Image* fill = W::AddImage(W::Rect(world, "Fill", W::Own(bar), kCentre, {608, 32}), kPlay);
    fill->RaycastTarget = false;
    fill->Fill = FillMethod::Horizontal;
    fill->FillAmount = 0;
    streak.ImageFill = fill;
    W::Label(world, root, "FALLS BACK IN", 28, {40, -70}, {300, 50}, Color::White(), true);
    streak.TextTime = W::Label(world, root, "", 40, {280, -70}, {260, 60}, kGold, true);

    W::RoundButton(world, "ButtonClose", screen, kTopRight, {100, 100}, {-70, -100}, kButton,
                   "close", 58, [&streak] { streak.OnButtonClose(); });
    RectTransform* coins = W::Rect(world, "Coins", screen, kTopLeft, {230, 84}, {145, -100});
    W::AddImage(coins, kPanel);
    streak.CoinIcon = &W::Icon(world, W::Own(coins), "coin", 66, {-72, 0})->Owner();
    streak.TextCoin =
        W::Label(world, W::Own(coins), "0", 40, {30, 0}, {150, 70}, Color::White(), true);
}

// The popup is attached to the canvas beside the tower's layer, so hiding that layer does not hide
// it. StreakComplete sits on the root, which it does not switch off itself; it toggles the dim,
// the chest and the group separately.
void BuildChestPopup(World& world, StreakController& streak, Object* canvas) {
    RectTransform* root = W::Full(world, "StreakComplete", canvas);
    auto* complete = W::Own(root)->AddComponent<StreakComplete>();
    streak.Complete = complete;
    Image* blur = W::Dim(world, W::Own(root), kDeepDimAlpha);
    blur->Owner().SetActive(false);
    complete->Blur = &blur->Owner();

    RectTransform* holder =
        W::Rect(world, "ChestItem", W::Own(root), kCentre, {420, 420}, {0, 390});
    RectTransform* glow = W::Rect(world, "Glow", W::Own(holder), kCentre, {520, 520});
    W::AddImage(glow, kGold.WithAlpha(0.35f), "circle")->RaycastTarget = false;
    const ChestParts chest = Chest(world, W::Own(holder), "Chest", {}, 320, kWood);
    auto* item = W::Own(holder)->AddComponent<ChestItem>();
    item->Lid = chest.Lid;
    // The closed place is read from the lid as built, so the chest has to exist first; the open
    // place is 90 higher.
    item->LidClosed = chest.Lid->LocalPosition();
    item->LidOpen = item->LidClosed + Vec3{0, 90, 0};
    item->Glow = W::Own(glow);
    item->Bodies = chest.Bodies;
    item->ChestColors.assign(std::begin(kChestColors), std::end(kChestColors));
    glow->Owner().SetActive(false);
    holder->Owner().SetActive(false);
    complete->ChestItem = item;

    CanvasGroup* group = W::Layer(world, "Group", W::Own(root));
    complete->Group = group;
    RectTransform* panel = W::Rect(world, "Panel", W::Own(group), kCentre, {860, 560}, {0, -250});
    W::AddImage(panel, kPanel);
    Object* box = W::Own(panel);
    W::AddText(W::Rect(world, "Title", box, kTop, {760, 90}, {0, -70}), "STREAK REWARD", kTitleSize,
               kGold)
        ->Bold = true;
    // Returns the whole slot, so hiding a reward takes its backing, icon and count along. The
    // count label goes out through text.
    const auto reward = [&](std::string name, std::string icon, Color tint, float x, Text** text) {
        RectTransform* slot = W::Rect(world, std::move(name), box, kCentre, {180, 200}, {x, 30});
        W::AddImage(W::Rect(world, "Back", W::Own(slot), kCentre, {160, 160}, {0, 20}), kBar,
                    "circle")
            ->RaycastTarget = false;
        W::Icon(world, W::Own(slot), std::move(icon), 100, {0, 20}, tint);
        *text = W::Label(world, W::Own(slot), "", 40, {0, -82}, {180, 56}, Color::White(), true);
        return W::Own(slot);
    };
    // The places from -300 to 300 are those ArrangeRewards computes for four rewards at a spacing
    // of 200. With fewer it recentres the visible slots and keeps their height.
    complete->ItemCoin = reward("ItemCoin", "coin", Color::White(), -300, &complete->TextCountCoin);
    complete->SkillHammer =
        reward("SkillHammer", "hammer", Color::White(), -100, &complete->TextCountSkillHammer);
    complete->SkillHand =
        reward("SkillHand", "swap", Color::White(), 100, &complete->TextCountSkillHand);
    complete->SkillSpawn =
        reward("SkillSpawn", "refresh", Color::White(), 300, &complete->TextCountSkillSpawn);
    complete->ButtonConfirm =
        W::WideButton(world, "ButtonConfirm", box, {0, -190}, {420, 120}, "CLAIM", kPlay, "check",
                      [complete] { complete->OnButtonConfirm(); });
}

}  // namespace

void Build(World& world, StreakController& streak, Object* canvas) {
    // Milestones set by the caller are kept. This must come before BuildTower, which makes its
    // reward cards from the list.
    if (streak.DataStreaks.empty()) streak.DataStreaks = StreakData::DefaultMilestones();
    streak.SpriteBoard = {{"rounded", kPanel}, {"rounded", kButton}};
    // The last entry, for floors still ahead, has the colour BuildFloor gives a new plate.
    streak.SpriteBoardText = {{"circle", kPlay}, {"circle", kGold}, {"circle", kBar}};

    CanvasGroup* layer = W::Layer(world, "Streak", canvas);
    streak.Group = W::FadePanel(layer, 0.3f);
    W::AddImage(W::Full(world, "Background", W::Own(layer)), kBackdrop, "");
    Object* screen = W::SafeArea(world, W::Own(layer));
    BuildHeader(world, streak, screen);
    BuildTower(world, streak, screen);
    BuildChestPopup(world, streak, canvas);
}

}  // namespace hexolo::StreakScreen
