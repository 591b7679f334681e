/*
 * Builds the account's four pop-ups from shared widgets. Each builder makes a root, adds the
 * component that holds the behaviour, and then stores in that component the widgets it works with.
 * Buttons call back into the component through lambdas that hold its plain pointer, so component
 * and buttons have to live equally long. The order of the calls in Build sets which pop-up lies
 * over which.
 */
#include "net/account/AccountScreens.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "net/account/AvatarCatalogue.h"
#include "net/account/AvatarPicture.h"
#include "net/account/PopupNotification.h"
#include "net/account/PopupReAvatar.h"
#include "net/account/PopupRename.h"
#include "net/account/PopupWaiting.h"
#include "net/account/RenameCheck.h"

namespace hexolo::AccountScreens {

namespace W = Widgets;
using namespace Look;

namespace {

void BuildRename(World& world, Object* canvas) {
    const W::PopupParts popup = W::Popup(world, "PopupRename", canvas, {860, 640}, "YOUR NAME");
    auto* rename = W::Own(popup.Group)->AddComponent<PopupRename>();
    Object* box = popup.Box;
    // This text is fixed, while the field's limit comes from RenameCheck; a change to the length
    // rule has to be made in both places.
    W::Label(world, box, "3 to 10 letters", kCaptionSize, {0, 150}, {700, 50},
             Color::White().WithAlpha(0.7f));
    RectTransform* field = W::Rect(world, "InputField", box, kCentre, {640, 120}, {0, 40});
    W::AddImage(field, kBar);
    auto* input = W::Own(field)->AddComponent<InputField>();
    input->CharacterLimit = static_cast<int>(RenameCheck::MaxCharacters);
    input->TextComponent = W::AddText(W::Full(world, "Text", W::Own(field)), "", kHeadingSize);
    input->TextComponent->RichText = false;  // a name is shown as typed
    // A separate, fainter text for the empty field, so that the hint never becomes part of the
    // name.
    input->Placeholder = W::AddText(W::Full(world, "Placeholder", W::Own(field)), "NAME",
                                    kHeadingSize, Color::White().WithAlpha(0.4f));
    rename->InputField = input;
    W::WideButton(world, "ButtonRename", box, {0, -170}, {520, 130}, "RENAME", kPlay, "check",
                  [rename] { rename->OnButtonRename(); });
    W::CloseButton(world, box, kButton, [rename] { rename->OnButtonClose(); });
}

constexpr int kColumns = 4;
// Four columns of 200 make a grid 800 wide, which fits the 900 wide box.
constexpr float kCell = 200;

ItemAvatar* AvatarChoice(World& world, Object* grid, PopupReAvatar* popup, int32_t id) {
    const int column = id % kColumns;
    const int row = id / kColumns;
    // Columns are centred about the middle and rows run down from the grid's top. Id 6 is column
    // 2, row 1: x = (2 - 1.5) x 200 = 100 and y = -1.5 x 210 = -315.
    const Vec2 at{(static_cast<float>(column) - (kColumns - 1) / 2.f) * kCell,
                  -(static_cast<float>(row) + 0.5f) * (kCell + 10)};
    // Made without a click action, because the ItemAvatar that handles the press does not exist
    // yet; the listener is added at the end.
    Button* button = W::AddButton(world, "Avatar" + std::to_string(id), grid, kTop,
                                  {kCell - 10, kCell - 10}, at, "", kBar, {});
    button->Owner().GetComponent<Image>()->Sprite = "circle";
    auto* item = W::Own(button)->AddComponent<ItemAvatar>();
    item->Id = id;
    item->Popup = popup;
    // The ring fills the 190 wide button and is made before the 160 wide picture, so the picture
    // covers its middle and a gold rim of 15 remains.
    RectTransform* ring = W::Full(world, "Selected", W::Own(button));
    W::AddImage(ring, kGold, "circle")->RaycastTarget = false;
    item->Selected = W::Own(ring);
    item->ImageAvatar = AvatarPicture::Create(world, "ImageAvatar", W::Own(button), kCentre, 160);
    item->ImageAvatar->SetAvatar(id);
    button->OnClick.AddListener([item] { item->OnButtonSelect(); });
    return item;
}

void BuildReAvatar(World& world, Object* canvas) {
    const int32_t count = AvatarCatalogue::Count();
    // Rounds up, so a part-filled last row still gets its height: 12 avatars need 3 rows, 13 need
    // 4. The box grows with the rows, so a new avatar in the catalogue needs no change here.
    const int rows = (count + kColumns - 1) / kColumns;
    const float gridHeight = static_cast<float>(rows) * (kCell + 10);
    const W::PopupParts popup =
        W::Popup(world, "PopupReAvatar", canvas, {900, gridHeight + 430}, "CHOOSE AVATAR");
    auto* reAvatar = W::Own(popup.Group)->AddComponent<PopupReAvatar>();
    Object* box = popup.Box;
    RectTransform* grid =
        W::Rect(world, "AvatarList", box, kTop, {kColumns * kCell, gridHeight}, {0, -170});
    // With the pivot at its top edge the grid hangs down from its anchor point, so its top stays
    // put however many rows it has.
    grid->Pivot = {0.5f, 1.f};
    // Ids are added in rising order, so the position in AvatarList equals the avatar's id.
    for (int32_t id = 0; id < count; ++id)
        reAvatar->AvatarList.push_back(AvatarChoice(world, W::Own(grid), reAvatar, id));
    // WideButton is given no anchor, so a rect of the button's size is pinned to the bottom of the
    // box and holds it. The button thus keeps its distance from the edge when the box grows.
    RectTransform* confirm = W::Rect(world, "Confirm", box, kBottom, {520, 130}, {0, 110});
    W::WideButton(world, "ButtonConfirm", W::Own(confirm), {}, {520, 130}, "OK", kPlay, "check",
                  [reAvatar] { reAvatar->OnButtonConfirm(); });
    W::CloseButton(world, box, kButton, [reAvatar] { reAvatar->OnButtonClose(); });
}

void BuildWaiting(World& world, Object* canvas) {
    CanvasGroup* layer = W::Layer(world, "PopupWaiting", canvas);
    auto* waiting = W::Own(layer)->AddComponent<PopupWaiting>();
    W::Dim(world, W::Own(layer), 0.45f);  // swallows presses while it waits
    RectTransform* badge = W::Rect(world, "Badge", W::Own(layer), kCentre, {300, 300});
    W::AddImage(badge, kPanel, "circle")->RaycastTarget = false;
    // The component gets the icon's object alone, so the badge behind it can stay still while the
    // icon turns.
    waiting->ImageRotate = &W::AddIcon(world, W::Own(badge), "refresh", 170, kGold)->Owner();
    W::Label(world, W::Own(layer), "PLEASE WAIT", kBodySize, {0, -220}, {600, 70}, Color::White(),
             true);
}

void BuildNotification(World& world, Object* canvas) {
    CanvasGroup* layer = W::Layer(world, "PopupNotification", canvas);
    // With this off, presses pass through the banner to whatever lies beneath.
    layer->BlocksRaycasts = false;  // a message, not a wall
    W::FitSafeArea(W::Own(layer));
    auto* notification = W::Own(layer)->AddComponent<PopupNotification>();
    RectTransform* banner = W::Rect(world, "Banner", W::Own(layer), kCentre, {900, 150}, {0, 420});
    W::AddImage(banner, kBar);
    // Anchored to the bottom middle and raised by half its height of 8, the strip lies just inside
    // the banner's lower edge.
    RectTransform* edge = W::Rect(world, "Edge", W::Own(banner), {0.5f, 0}, {900, 8}, {0, 4});
    W::AddImage(edge, kGold, "");
    notification->TextContent =
        W::AddText(W::Full(world, "TextContent", W::Own(banner)), "", kBodySize);
}

}  // namespace

void Build(World& world, Object* canvas) {
    BuildRename(world, canvas);
    BuildReAvatar(world, canvas);
    BuildWaiting(world, canvas);
    BuildNotification(world, canvas);
}

}  // namespace hexolo::AccountScreens
