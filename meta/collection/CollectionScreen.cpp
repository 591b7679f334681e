/*
 * Builds the collection screen's object tree and hands the controller pointers to the parts it
 * updates later. Build creates the controller, gives it its rewards and claimed flags, and then
 * adds the top bar, the reward row and the gallery in turn. Reward cells are placed by milestone
 * id and gallery cells by picture id, while the controller's lists are filled in build order, so
 * ids and list places have to agree. Buttons call back into the controller or the gallery item,
 * which must live as long as the buttons do.
 */
#include "meta/collection/CollectionScreen.h"

#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "meta/collection/CoinRewardCollection.h"
#include "meta/collection/CollectionController.h"
#include "meta/collection/ItemCollection.h"
#include "meta/collection/RewardRow.h"
#include "meta/drawing/PictureSprites.h"

namespace hexolo::CollectionScreen {

using namespace Widgets;
using namespace Look;

namespace {

constexpr float kRewardCell = 260;
// Narrower than the 260 pitch, which leaves a gap of 24 between neighbouring cells.
constexpr Vec2 kRewardSize{236, 236};
constexpr int kColumns = 3;
constexpr Vec2 kCellSize{316, 372};
// The cell height of 372 plus a gap of 20.
constexpr float kRowHeight = 392;
constexpr float kCellPicture = 264;

void BuildTopBar(World& world, CollectionController& collection, Object* root) {
    RectTransform* bar = Rect(world, "TopPanel", root, kTop, {1040, 130}, {0, -90});
    AddImage(bar, kBar);
    RoundButton(world, "ButtonClose", Own(bar), {0, 0.5f}, {100, 100}, {70, 0}, kButton, "close",
                56, [&collection] { collection.OnButtonClose(); });
    Label(world, Own(bar), "ALBUM", 56, {-40, 0}, {500, 100}, Color::White(), true);
    RectTransform* pill = Rect(world, "Progress", Own(bar), {1, 0.5f}, {230, 90}, {-140, 0});
    AddImage(pill, kPanel);
    Icon(world, Own(pill), "check", 62, {-70, 0}, kPlay);
    // The text is a placeholder; the controller writes the real counts each time the screen is
    // shown.
    collection.TextProgress =
        Label(world, Own(pill), "0/0", 42, {30, 0}, {150, 90}, Color::White(), true);
}

// One reward kind of a milestone: its icon and amount.
void RewardLine(World& world, Object* cell, const char* icon, int amount, float y, Color tint) {
    Icon(world, cell, icon, 70, {-50, y}, tint);
    // Wrapping the literal in a string compares the text and not the pointers. Coins show the bare
    // amount, such as 50, and the other kinds a count, such as x2.
    Label(world, cell, (icon == std::string("coin") ? "" : "x") + std::to_string(amount), 40,
          {40, y}, {120, 70}, Color::White(), true);
}

void BuildRewardCell(World& world, CollectionController& collection, Object* content,
                     const CollectionReward& reward) {
    // The half cell puts the slot in the middle of its stretch of the content: id 0 lands at 130
    // and id 3 at 910.
    const Vec2 at{kRewardCell * (static_cast<float>(reward.Id) + 0.5f), 0};
    RectTransform* slot =
        Rect(world, "Slot" + std::to_string(reward.Id), content, {0, 0.5f}, kRewardSize, at);
    // The pulse scales the slot, so the button and everything on it grow together.
    auto* pulse = Own(slot)->AddComponent<CoinRewardCollection>();
    const int id = reward.Id;
    // The id is captured by value, since the local is gone by the time of a tap.
    Button* cell = AddButton(world, "Reward" + std::to_string(id), Own(slot), kCentre, kRewardSize,
                             {}, "", kPanel, [&collection, id] { collection.OnButtonClick(id); });
    Object* face = Own(cell);
    struct Kind {
        const char* Icon;
        int Amount;
        Color Tint;
    };
    const Kind kinds[] = {{"coin", reward.CoinAdd, Color::White()},
                          {"hammer", reward.HammerAdd, Color::White()},
                          {"swap", reward.HandAdd, Color::White()},
                          {"refresh", reward.SpawnAdd, Color::White()}};
    int lines = 0;
    // Counts the kinds this milestone pays, because the height of the first line depends on it.
    for (const Kind& kind : kinds) lines += kind.Amount > 0 ? 1 : 0;
    // A single line sits at 20, near the middle; more lines start higher and go down in steps of
    // 68. The milestone with two hammers and two hands has its lines at 52 and -16.
    float y = lines > 1 ? 52 : 20;
    for (const Kind& kind : kinds) {
        if (kind.Amount <= 0) continue;
        RewardLine(world, face, kind.Icon, kind.Amount, y, kind.Tint);
        y -= 68;
    }
    RectTransform* target = Rect(world, "Target", face, kBottom, {236, 56}, {0, 28});
    // Decorations on the cell ignore touches, so that a tap on them still reaches the button.
    AddImage(target, kBar)->RaycastTarget = false;
    Label(world, Own(target),
          std::to_string(reward.Target) + (reward.Target == 1 ? " PICTURE" : " PICTURES"), 30, {},
          {230, 56}, kGold, true);
    RectTransform* claimed = Full(world, "Claimed", face);
    AddImage(claimed, kBackdrop.WithAlpha(0.6f))->RaycastTarget = false;
    Icon(world, Own(claimed), "check", 120, {0, 20}, kPlay);
    // Hidden until ShowRewards finds the milestone claimed.
    Own(claimed)->SetActive(false);
    // Both lists are indexed by milestone id in ShowRewards, so cells must be built in id order,
    // each adding exactly one entry to both.
    collection.RewardNotices.push_back(pulse);
    collection.RewardClaimed.push_back(Own(claimed));
}

void BuildRewardRow(World& world, CollectionController& collection, Object* root) {
    // Under the top bar, as the gallery is, whatever the screen's length.
    RectTransform* title = Rect(world, "RewardTitle", root, kTop, {600, 60}, {0, -200});
    AddText(title, "REWARDS", 40, kGold)->Bold = true;
    RectTransform* band = Rect(world, "RewardBand", root, kTop, {1040, 280}, {0, -370});
    AddImage(band, kBar.WithAlpha(0.6f));
    // Three cells wide, 780 units. The rewards' flying effects also take this object as their
    // start.
    RectTransform* view = Rect(world, "ScrollView", Own(band), kCentre, {kRewardCell * 3, 270}, {});
    collection.ScrollView = Own(view);
    auto* scroll = Own(view)->AddComponent<ScrollRect>();
    scroll->Horizontal = true;
    scroll->Vertical = false;
    scroll->Inertia = false;
    scroll->MovementType = ScrollRect::Movement::Unrestricted;
    RectTransform* content =
        Rect(world, "Content", Own(view), kCentre,
             {kRewardCell * static_cast<float>(collection.CollectionRewards.size()), 260});
    // With the pivot on the left edge, the content's position refers to the start of the first
    // cell, whatever the number of rewards.
    content->Pivot = {0, 0.5f};
    scroll->Content = content;
    for (const CollectionReward& reward : collection.CollectionRewards)
        BuildRewardCell(world, collection, Own(content), reward);
    auto* row = Own(view)->AddComponent<RewardRow>();
    // The row gets its cell width, count and scroll before it is first moved.
    row->CellWidth = kRewardCell;
    row->Count = static_cast<int32_t>(collection.CollectionRewards.size());
    row->Scroll = scroll;
    row->SetPosition(0);
    collection.Scroll = row;

    // Makes one arrow button that calls the given controller method. The step is copied into the
    // click handler because this function's locals do not outlive it.
    const auto arrow = [&](std::string name, float x, float turn,
                           void (CollectionController::*step)()) {
        Button* button =
            RoundButton(world, std::move(name), Own(band), kCentre, {100, 100}, {x, 0}, kButton,
                        "play", 54, [&collection, step] { (collection.*step)(); });
        // Both arrows share one icon; the turn of 180 degrees makes it point left for the previous
        // button.
        Own(button)->FindChild("Icon")->SetLocalEulerAngles({0, 0, turn});
        return button;
    };
    collection.ButtonPrev = arrow("ButtonPrev", -460, 180, &CollectionController::OnButtonPrev);
    collection.ButtonNext = arrow("ButtonNext", 460, 0, &CollectionController::OnButtonNext);
}

void BuildCell(World& world, CollectionController& collection, Object* content,
               const PictureData& picture) {
    // Ids fill the grid from left to right, then downwards. Id 7 gets column 1 and row 2, which
    // gives x = 0 and y = -392 * 2.5 - 10 = -990.
    const int column = picture.IdPicture % kColumns, row = picture.IdPicture / kColumns;
    const Vec2 at{(static_cast<float>(column) - 1) * 340,
                  -kRowHeight * (static_cast<float>(row) + 0.5f) - 10};
    RectTransform* cell =
        Rect(world, "Item" + std::to_string(picture.IdPicture), content, kTop, kCellSize, at);
    auto* item = Own(cell)->AddComponent<ItemCollection>();
    item->Id = picture.IdPicture;
    item->Frame = AddImage(cell, kLocked);
    auto* button = Own(cell)->AddComponent<Button>();
    // Captures the item pointer by value; item and button sit on the same object.
    button->OnClick.AddListener([item] { item->ShowInfo(); });
    RectTransform* paper = Rect(world, "Paper", Own(cell), kCentre, kCellSize - Vec2{16, 16});
    AddImage(paper, kPaper)->RaycastTarget = false;

    // The drawing, the done mark and the lock are all built for every cell, and the item keeps a
    // pointer to each. The controller calls ShowItem on the item whenever the screen opens.
    RectTransform* draw = Full(world, "ObjectDraw", Own(cell));
    item->ObjectDraw = Own(draw);
    RectTransform* image =
        Rect(world, "Picture", Own(draw), kCentre, {kCellPicture, kCellPicture}, {0, 34});
    item->Background = AddImage(image, Color::White(), "");
    item->Background->RaycastTarget = false;
    Label(world, Own(draw), picture.NamePicture, 24, {0, -150}, {300, 50}, kInk, true);

    RectTransform* done = Rect(world, "ObjectDone", Own(cell), {1, 1}, {76, 76}, {-26, -26});
    AddImage(done, kPlay, "circle")->RaycastTarget = false;
    Icon(world, Own(done), "check", 52, {});
    item->ObjectDone = Own(done);

    RectTransform* lock = Full(world, "ObjectLock", Own(cell));
    Icon(world, Own(lock), "lock", 120, {0, 30}, kLockedSoft);
    // Shown counting from 1, so id 0 reads as 1.
    Label(world, Own(lock), std::to_string(picture.IdPicture + 1), 56, {0, -110}, {200, 80},
          kLockedSoft, true);
    item->ObjectLock = Own(lock);
    collection.ItemCollections.push_back(item);
}

void BuildGallery(World& world, CollectionController& collection, Object* root,
                  const std::vector<PictureData>& pictures) {
    // From below the reward row down to the home screen's tab bar, whatever the screen's length.
    constexpr float kAbove = 505, kBelow = 220;
    RectTransform* view = Rect(world, "Gallery", root, kCentre, {1060, 0});
    // The anchors stretch the view over the parent's full height, so the size below is a
    // difference from that height and not a height of its own.
    view->SetAnchors({0.5f, 0}, {0.5f, 1});
    view->SizeDelta = {1060, -(kAbove + kBelow)};
    // Moves the centre by (220 - 505) / 2 = -142.5, which splits the removed 725 into 505 above
    // and 220 below. On a parent 1920 high the view is 1195 high.
    view->SetAnchoredPosition({0, (kBelow - kAbove) / 2});
    auto* scroll = Own(view)->AddComponent<ScrollRect>();
    scroll->Horizontal = false;
    scroll->Vertical = true;
    // Rounds up so that a partly filled last row counts: 30 pictures give 10 rows and 31 give 11.
    const int rows = (static_cast<int>(pictures.size()) + kColumns - 1) / kColumns;
    RectTransform* content =
        Rect(world, "Content", Own(view), kTop, {1060, kRowHeight * static_cast<float>(rows) + 30});
    // A pivot on the top edge makes position 0 show the first row, however long the content is.
    content->Pivot = {0.5f, 1};
    content->SetAnchoredPosition({0, 0});
    scroll->Content = content;
    for (const PictureData& picture : pictures) {
        BuildCell(world, collection, Own(content), picture);
        // These lists follow the order of the input, while a cell's place follows IdPicture. The
        // two agree only if the pictures come in id order from 0. The outline list's length is
        // also the total in the progress text.
        collection.SpriteBackground.push_back(PictureSprites::Outline(picture.IdPicture));
        collection.SpriteDone.push_back(PictureSprites::Done(picture.IdPicture));
    }
}

}  // namespace

// Creates the screen under the canvas and returns its controller with the root inactive, so
// nothing shows until the controller's Show. The rewards must be set before BuildRewardRow, which
// takes both its cells and the content width from them.
CollectionController* Build(World& world, Object* canvas,
                            const std::vector<PictureData>& pictures) {
    RectTransform* rect = Full(world, "Collection", canvas);
    Object* root = Own(rect);
    auto* collection = root->AddComponent<CollectionController>();
    // Starts fully transparent, ready for the fade on the first opening.
    collection->Group().Alpha = 0;
    collection->CollectionRewards = DefaultCollectionRewards();
    collection->LoadRewards();
    AddImage(Full(world, "Background", root), kBackdrop, "");
    // The bars, the row and the gallery go inside the safe area, while the background stays on the
    // root and fills the whole screen.
    Object* safe = SafeArea(world, root);
    BuildTopBar(world, *collection, safe);
    BuildRewardRow(world, *collection, safe);
    BuildGallery(world, *collection, safe, pictures);
    collection->Che = Blocker(world, root);
    root->SetActive(false);
    return collection;
}

}  // namespace hexolo::CollectionScreen
