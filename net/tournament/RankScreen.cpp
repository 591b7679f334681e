/*
 * Builds the rank screen in code as a tree of UI objects and hands the parts that change at run
 * time to the RankController as pointers. Build makes the controller first and sets its Looks,
 * since the rows point to them and the own row is styled while it is built. Header, podium, list
 * and own row then go under a root that ends above the tab bar, while the info panel and the
 * reward pop-up hang on the canvas beside the screen. The layout counts on a height of 1920 units,
 * with positions given as rect centres relative to an anchor.
 */
#include "net/tournament/RankScreen.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "net/account/AvatarPicture.h"
#include "net/tournament/RankController.h"
#include "net/tournament/RankRewards.h"
#include "net/tournament/RankSuccess.h"

namespace hexolo::RankScreen {

namespace W = Widgets;
using namespace Look;

namespace {

// Used both for the root's size and for the list's height, so the two follow one value.
constexpr float kTabBar = 200;  // the home screen's tab bar stays visible below
constexpr Vec2 kRowSize{1000, 120};
// The podium's lower edge lies at 455 + 220 = 675, so the list starts 15 units under it.
constexpr float kListTop = 690;  // below the screen's top
constexpr float kOwnRowHeight = 140;
constexpr Color kMedals[3] = {Color::FromHex(0xE8B93B), Color::FromHex(0xB9C3D3),
                              Color::FromHex(0xC9824A)};

// Wrapping is off so that a long name stays on one line in a row of fixed height. The podium
// changes the alignment to centred afterwards.
Text* NameText(World& world, Object* parent, Vec2 at, Vec2 box, float size) {
    Text* name = W::Label(world, parent, "", size, at, box, Color::White(), true);
    name->RichText = false;  // names are shown as the players typed them
    name->Wrap = false;
    name->Alignment = TextAnchor::MiddleLeft;
    return name;
}

// The parts every row shares: board, rank (a medal for the top three), avatar, name, score and
// the coins its rank pays.
ItemRank* Row(World& world, RankController& rank, Object* parent, std::string name, Vec2 anchor,
              Vec2 size, Vec2 at, int medal, bool editableName = false) {
    RectTransform* rect = W::Rect(world, std::move(name), parent, anchor, size, at);
    auto* item = W::Own(rect)->AddComponent<ItemRank>();
    // Points into the controller instead of copying, so the controller must live as long as its
    // rows use their looks.
    item->Looks = &rank.Looks;
    item->ImageBoard = W::AddImage(rect, kBar);
    item->ImageBoard->RaycastTarget = false;
    // Rank, avatar and name are placed from the left edge, score and coins from the right, so the
    // 1000-wide list rows and the 1040-wide own row can share this code. In a list row left is
    // -500, which puts the avatar at -320 and the score star at 500 - 360 = 140.
    const float left = -size.x / 2;
    // A medal of 0 to 2 picks the colour and a negative one means no disc; a value above 2 would
    // read past kMedals.
    if (medal >= 0) W::Icon(world, W::Own(rect), "circle", 84, {left + 70, 0}, kMedals[medal]);
    item->TextRank = W::Label(world, W::Own(rect), "", kHeadingSize, {left + 70, 2}, {120, 90},
                              Color::White(), true);
    item->ImageAvatar =
        AvatarPicture::Create(world, "ImageAvatar", W::Own(rect), kCentre, 96, {left + 180, 0});
    if (editableName) {
        // The player's own name, to edit in place: a field where the name shows.
        RectTransform* field =
            W::Rect(world, "TextName", W::Own(rect), kCentre, {300, 84}, {left + 400, 0});
        W::AddImage(field, kPanel.WithAlpha(0.45f));
        // The field edits the same label that displays the name, so TextName serves for both
        // showing and typing.
        item->InputField = W::Own(field)->AddComponent<InputField>();
        item->TextName = NameText(world, W::Own(field), {10, 0}, {270, 84}, kBodySize);
        item->InputField->TextComponent = item->TextName;
        item->InputField->CharacterLimit = 20;  // the rename check refuses long names aloud
    } else {
        item->TextName = NameText(world, W::Own(rect), {left + 410, 0}, {320, 90}, kBodySize);
    }
    item->ImageCup = W::Icon(world, W::Own(rect), "star", 54, {size.x / 2 - 360, 0}, kGold);
    item->TextCup = W::Label(world, W::Own(rect), "", kBodySize, {size.x / 2 - 260, 0}, {140, 90},
                             Color::White(), true);
    item->ImageCoin = W::Icon(world, W::Own(rect), "coin", 54, {size.x / 2 - 160, 0});
    item->TextCoin = W::Label(world, W::Own(rect), "", kBodySize, {size.x / 2 - 75, 0}, {110, 90},
                              Color::White(), true);
    return item;
}

void BuildHeader(World& world, RankController& rank, Object* root) {
    RectTransform* coins = W::Rect(world, "Coins", root, kTopLeft, {240, 90}, {150, -80});
    W::AddImage(coins, kPanel);
    rank.CoinIcon = &W::Icon(world, W::Own(coins), "coin", 72, {-76, 0})->Owner();
    rank.TextCoin =
        W::Label(world, W::Own(coins), "0", 42, {30, 0}, {150, 90}, Color::White(), true);
    W::AddText(W::Rect(world, "Title", root, kTop, {480, 100}, {0, -80}), "TOURNAMENT", kTitleSize,
               kGold)
        ->Bold = true;
    // The callback refers to the component itself, not to a local of this function, so it stays
    // valid after the build for as long as the controller lives.
    Button* info = W::AddButton(world, "ButtonInfo", root, kTopRight, {100, 100}, {-80, -80}, "",
                                kButton, [&rank] { rank.OnButtonInfo(); });
    info->Owner().GetComponent<Image>()->Sprite = "circle";
    W::Label(world, W::Own(info), "?", 60, {0, 2}, {100, 100}, Color::White(), true);

    RectTransform* time = W::Rect(world, "Countdown", root, kTop, {600, 76}, {0, -185});
    W::AddImage(time, kBar);
    W::Label(world, W::Own(time), "ENDS IN", kCaptionSize, {-165, 0}, {220, 76},
             Color::White().WithAlpha(0.75f), true);
    rank.TextTimeRemain =
        W::Label(world, W::Own(time), "Finished", kBodySize, {90, 0}, {340, 76}, kGold, true);
}

void BuildPodium(World& world, RankController& rank, Object* root) {
    RectTransform* podium = W::Rect(world, "Top3", root, kTop, {1040, 440}, {0, -455});
    // Indexed by place: the winner stands in the middle on the highest block, the second to the
    // left and the third to the right, each lower than the one before.
    constexpr float xs[3] = {0, -345, 345};
    constexpr float heights[3] = {210, 180, 160};
    constexpr float avatars[3] = {150, 124, 124};
    for (int place = 0; place < 3; ++place) {
        const float h = heights[place];
        RectTransform* column = W::Rect(world, "Place" + std::to_string(place + 1), W::Own(podium),
                                        kBottom, {320, 440}, {xs[place], 220});
        RectTransform* block =
            W::Rect(world, "Block", W::Own(column), kBottom, {310, h}, {0, h / 2});
        W::AddImage(block, kPanel);
        W::Icon(world, W::Own(block), "circle", 70, {0, h / 2}, kMedals[place]);
        W::Label(world, W::Own(block), std::to_string(place + 1), kBodySize, {0, h / 2 + 2},
                 {70, 70}, Color::White(), true);
        // Unlike Row, this sets no board, rank text, score star or coin parts on the item, so code
        // that treats podium places and rows alike has to allow for that.
        auto* item = W::Own(column)->AddComponent<ItemRank>();
        item->Looks = &rank.Looks;
        // What belongs to the player goes under Filled. The block and its numbered medal hang on
        // the column instead, so they remain standing when Filled is hidden.
        RectTransform* filled = W::Full(world, "Filled", W::Own(column));
        item->Filled = W::Own(filled);
        // Measured from the column's centre, whose bottom is at -220. For the winner this is -220
        // + 210 + 75 + 45 = 110: the avatar's lower edge is then at 35, just clear of the block's
        // medal, which reaches up to -10 + 35 = 25.
        const float avatarY = -220 + h + avatars[place] / 2 + 45;
        W::Icon(world, item->Filled, "circle", avatars[place] + 14, {0, avatarY}, kMedals[place]);
        item->ImageAvatar = AvatarPicture::Create(world, "ImageAvatar", item->Filled, kCentre,
                                                  avatars[place], {0, avatarY});
        if (place == 0)
            W::Icon(world, item->Filled, "star", 70, {0, avatarY + avatars[place] / 2 + 20},
                    kMedals[0]);
        const float top = -220 + h;  // the block's top in the column
        item->TextName = NameText(world, item->Filled, {0, top - 75}, {290, 56}, kCaptionSize);
        item->TextName->Alignment = TextAnchor::MiddleCenter;
        RectTransform* score =
            W::Rect(world, "Score", item->Filled, kCentre, {290, 50}, {0, top - 125});
        W::Icon(world, W::Own(score), "star", 40, {-60, 0}, kGold);
        item->TextCup = W::Label(world, W::Own(score), "", kCaptionSize, {30, 0}, {160, 50},
                                 Color::White(), true);
        item->Clear();
        rank.Top3[static_cast<size_t>(place)] = item;
    }
}

void BuildList(World& world, RankController& rank, Object* root) {
    // What remains between the podium and the own row: 1920 - 200 - 690 - 140 - 40 = 850. The last
    // 40 are two gaps of 20, one below the own row and one between it and the list, so a change to
    // the own row's offset has to be matched here.
    const float height = 1920 - kTabBar - kListTop - kOwnRowHeight - 40;
    RectTransform* view =
        W::Rect(world, "ScrollRect", root, kTop, {1040, height}, {0, -kListTop - height / 2});
    W::AddImage(view, kPanel);
    auto* scroll = W::Own(view)->AddComponent<ScrollRect>();
    scroll->MovementType = ScrollRect::Movement::Clamped;
    RectTransform* viewport = W::Full(world, "Viewport", W::Own(view));
    scroll->Viewport = viewport;
    RectTransform* content = RectTransform::Create(world, "Content", W::Own(viewport));
    // With anchor and pivot both at the top, the content hangs from the viewport's upper edge and
    // its length extends downwards, which the negative row positions rely on.
    content->SetAnchors(kTop, kTop);
    content->Pivot = kTop;
    // One row and its gap take 132 units, so 50 rows make the content 6600 high. The first row's
    // centre is at -6 - 66 = -72 and the last one's at -6540, whose lower edge meets the content's
    // end exactly.
    const float step = kRowSize.y + RankController::RowGap;
    content->SizeDelta = {kRowSize.x, step * RankController::ListRows};
    scroll->Content = content;
    rank.ScrollRect = scroll;
    for (size_t i = 0; i < RankController::ListRows; ++i) {
        // The medal follows from the row's index, not from the player shown, so it needs no change
        // when new ranks arrive.
        const int medal = i < 3 ? static_cast<int>(i) : -1;
        ItemRank* row =
            Row(world, rank, W::Own(content), "Item" + std::to_string(i + 1), kTop, kRowSize,
                {0, -RankController::RowGap / 2 - step * (static_cast<float>(i) + 0.5f)}, medal);
        row->RankColor = Color::White();
        // The rows are all created once and start inactive; a shorter list can leave the rest
        // hidden.
        row->Owner().SetActive(false);
        rank.Items.push_back(row);
    }

    // Spinner and waiting text are children of the view, not of the content, so they stay centred
    // however far the list is scrolled.
    Image* spinner = W::Icon(world, W::Own(view), "refresh", 140, {}, kGold);
    spinner->Owner().SetActive(false);
    rank.ImageRotate = &spinner->Owner();
    rank.TextWait =
        W::Label(world, W::Own(view), "", kHeadingSize, {}, {900, 200}, Color::White(), true);
}

void BuildOwnRow(World& world, RankController& rank, Object* root) {
    ItemRank* me = Row(world, rank, root, "RankMe", kBottom, {1040, kOwnRowHeight},
                       {0, kOwnRowHeight / 2 + 20}, -1, true);
    Object* row = W::Own(me);
    // Needs Looks to be filled already. The first unpaid rank stands in until the real one is
    // known, as it claims no reward.
    me->ApplyLooks(true, RankRewards::FirstUnpaidRank);
    // The own row tells no reward: its rank may be past the list.
    me->ImageCoin->Owner().SetActive(false);
    me->TextCoin->Owner().SetActive(false);
    // With these pointers cleared, later updates of the item have no way to the hidden coin parts.
    me->ImageCoin = nullptr;
    me->TextCoin = nullptr;
    // Fits the space between name and score: the name field ends at -120 + 150 = 30, the pencil
    // covers 40 to 110, and the star starts at 160 - 27 = 133.
    Button* pencil = W::AddButton(world, "ButtonRename", row, kCentre, {70, 70}, {75, 0}, "", kGold,
                                  [&rank] { rank.OnButtonShowRename(); });
    pencil->Owner().GetComponent<Image>()->Sprite = "circle";
    W::AddIcon(world, W::Own(pencil), "pencil", 44);
    // An invisible button over the avatar, 4 units larger on each side. Its -340 repeats Row's
    // left + 180 for a width of 1040, so both must move together.
    W::AddButton(world, "ButtonAvatar", row, kCentre, {104, 104}, {-340, 0}, "", Color::Clear(),
                 [&rank] { rank.OnButtonShowReAvatar(); });
    rank.RankMe = me;
}

// Rank 1 gives "200 coins + 60 min of unlimited lives" after its label; rank 11 pays no minutes,
// so its line ends after "20 coins".
std::string RewardLine(const char* ranks, int32_t rank) {
    const RankReward reward = RankRewards::ForRank(rank);
    std::string line = std::string(ranks) + ":  " + std::to_string(reward.Coins) + " coins";
    if (reward.Minutes > 0)
        line += " + " + std::to_string(reward.Minutes) + " min of unlimited lives";
    return line;
}

void BuildInfo(World& world, RankController& rank, Object* canvas) {
    const W::PopupParts popup = W::Popup(world, "PopupInfo", canvas, {940, 1120}, "HOW IT WORKS");
    // The info panel gets no Panel component here to fade it in, so it is made fully opaque at
    // once.
    popup.Group->Alpha = 1;
    Object* box = popup.Box;
    Text* body = W::AddText(W::Rect(world, "Text", box, kTop, {820, 300}, {0, -320}),
                            "Every level you win in a season adds its score to your tournament "
                            "score. When the season ends, the best 20 players get a reward the "
                            "next time they open this screen.",
                            kCaptionSize);
    body->LineSpacing = 1.2f;
    // Each label goes with the first rank of its band, whose reward speaks for the whole band. The
    // amounts come from ForRank, but the labels and the "best 20" above are plain text and must be
    // changed by hand when the bands change.
    const std::pair<const char*, int32_t> lines[] = {
        {"1st", 1}, {"2nd", 2}, {"3rd", 3}, {"4th - 10th", 4}, {"11th - 20th", 11}};
    // Five lines at steps of 86 end at -884 - 35 = -919, and the button below begins at -960. A
    // sixth line would run into it, so the box would have to grow.
    float y = -540;
    for (const auto& [ranks, first] : lines) {
        RectTransform* line = W::Rect(world, "Reward", box, kTop, {820, 70}, {0, y});
        W::AddImage(line, kBar);
        Text* text = W::AddText(line, RewardLine(ranks, first), kCaptionSize);
        text->Alignment = TextAnchor::MiddleCenter;
        y -= 86;
    }
    Button* ok = W::WideButton(world, "ButtonCloseInfo", box, {0, 0}, {420, 120}, "OK", kPlay,
                               "check", [&rank] { rank.OnButtonCloseInfo(); });
    RectTransform* okRect = ok->Owner().GetComponent<RectTransform>();
    okRect->SetAnchors(kBottom, kBottom);
    okRect->SetAnchoredPosition({0, 100});
    rank.PopupInfo = W::Own(popup.Group);
}

void BuildSuccess(World& world, Object* canvas) {
    const W::PopupParts popup = W::Popup(world, "RankSuccess", canvas, {860, 980}, "SEASON REWARD");
    // Its constructor registers RankSuccess::Instance if none is set, which is how the pop-up can
    // be reached, since Build returns only the controller.
    auto* success = W::Own(popup.Group)->AddComponent<RankSuccess>();
    success->TimeShowPopup = 0.3f;
    Object* box = popup.Box;
    W::Icon(world, box, "circle", 230, {0, 230}, kMedals[0]);
    W::Icon(world, box, "star", 170, {0, 230}, Color::White());
    success->TextRank = W::Label(world, box, "", kTitleSize, {0, 50}, {700, 100}, kGold, true);
    RectTransform* coins = W::Rect(world, "Coins", box, kCentre, {560, 100}, {0, -70});
    W::AddImage(coins, kBar);
    W::Icon(world, W::Own(coins), "coin", 76, {-200, 0});
    success->TextCoin =
        W::Label(world, W::Own(coins), "", kHeadingSize, {40, 0}, {380, 100}, Color::White(), true);
    // Icon, number and caption share this one parent, so a reward without minutes can hide the
    // whole line through ObjectTime.
    RectTransform* time = W::Rect(world, "ObjectTime", box, kCentre, {560, 100}, {0, -190});
    W::AddImage(time, kBar);
    W::Icon(world, W::Own(time), "heart", 76, {-200, 0}, kHeart);
    success->TextTime =
        W::Label(world, W::Own(time), "", kHeadingSize, {-90, 0}, {110, 100}, Color::White(), true);
    W::Label(world, W::Own(time), "MIN UNLIMITED", kCaptionSize, {110, 0}, {300, 100},
             Color::White().WithAlpha(0.8f), true);
    success->ObjectTime = W::Own(time);
    // Captures the pointer by value: success is a local, and a reference to it would dangle once
    // this function returns.
    W::WideButton(world, "ButtonClaim", box, {0, -360}, {520, 140}, "CLAIM", kPlay, "check",
                  [success] { success->OnButtonClaim(); });
}

}  // namespace

RankController* Build(World& world, Object* canvas) {
    RectTransform* rect = W::Full(world, "Rank", canvas);
    auto* rank = W::Own(rect)->AddComponent<RankController>();
    rank->Group().Alpha = 0;
    rank->TimeShowPopup = 0.3f;
    rank->Looks.SpriteBoardNormal = {"rounded", kBar};
    rank->Looks.SpriteBoardMe = {"rounded", kButton};
    rank->Looks.SpriteCupNormal = {"star", kGold};
    rank->Looks.SpriteCupMe = {"star", kYellow};
    // The coin carries its own gold: untinted on every row (a tint would turn it bronze).
    rank->Looks.SpriteCoinNormal = {"coin", Color::White()};
    rank->Looks.SpriteCoinMe = {"coin", Color::White()};
    rank->Looks.ColorNormal = Color::White();
    rank->Looks.ColorMe = kYellow;
    // Everything above the tab bar, which stays on show below (the backdrop too).
    RectTransform* above = W::Full(world, "AboveTabBar", W::SafeArea(world, W::Own(rect)));
    // Making the area 200 shorter takes 100 off each end, and moving it up by 100 restores the top
    // edge, so the whole cut falls at the bottom.
    above->SizeDelta = {0, -kTabBar};
    above->SetAnchoredPosition({0, kTabBar / 2});
    Object* root = W::Own(above);
    W::AddImage(W::Full(world, "Background", root), kBackdrop, "");
    BuildHeader(world, *rank, root);
    BuildPodium(world, *rank, root);
    BuildList(world, *rank, root);
    BuildOwnRow(world, *rank, root);
    // Hangs on the screen's own rect instead of the shortened area, and comes after the rows and
    // buttons already built.
    rank->Che = W::Blocker(world, W::Own(rect));
    rect->Owner().SetActive(false);
    BuildInfo(world, *rank, canvas);
    BuildSuccess(world, canvas);
    return rank;
}

}  // namespace hexolo::RankScreen
