/*
 * Builds the home carousel, one page with a card for each picture in the catalogue, and registers
 * each PictureDraw with the home controller. Build lays down the card's shadow, frame and paper,
 * lets PictureView add the picture, then puts the name, lock parts and buttons on top. The lock
 * parts and buttons are stored in the PictureDraw, which also receives the button presses.
 */
#include "meta/drawing/CarouselCards.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScroll.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "meta/drawing/PictureDraw.h"
#include "meta/drawing/PictureView.h"
#include "meta/home/HomeController.h"

namespace hexolo::CarouselCards {

using namespace Widgets;
using namespace Look;

namespace {

// The card is as wide as the colouring badge's place on its draw button (300 right of its
// centre), so the badge sits on its edge; the page leaves room for the badge's other half.
constexpr Vec2 kPageSize{680, 720};
// The art is 520 wide on a card of 600, which leaves 40 units on each side.
constexpr Vec2 kCardSize{600, 700};
constexpr float kArtSide = 520;
constexpr Vec2 kArtAt{0, 10};

// Adds the two parts of the locked look: a veil exactly over the art, with the same size and
// place, and a caption at the card's lower edge.
void BuildLocks(World& world, PictureDraw& picture, Object* card) {
    RectTransform* veil = Rect(world, "Lock", card, kCentre, {kArtSide, kArtSide}, kArtAt);
    AddImage(veil, kBackdrop.WithAlpha(0.55f), "")->RaycastTarget = false;
    Icon(world, Own(veil), "lock", 170, {0, 10}, Color::White());
    picture.Lock = Own(veil);
    // The caption has the size and place of the draw button's face and of the info button, so the
    // three occupy one spot on the card.
    RectTransform* caption = Rect(world, "Lock2", card, kBottom, {360, 84}, {0, 44});
    AddImage(caption, kLockedSoft)->RaycastTarget = false;
    Label(world, Own(caption), "LOCKED", 40, {}, {360, 84}, Color::White(), true);
    picture.Lock2 = Own(caption);
}

void BuildButtons(World& world, PictureDraw& picture, Object* card) {
    // The whole card is the draw button; its face is the pill at the bottom.
    Button* draw = AddButton(world, "ButtonDraw", card, kCentre, kCardSize, {}, "", Color::Clear(),
                             [&picture] { picture.OnButtonDraw(); });
    // Together with the clear tint this leaves the card-sized button without a look of its own, so
    // the card beneath stays visible.
    draw->Owner().GetComponent<Image>()->Sprite.clear();
    picture.ButtonDraw = draw;
    RectTransform* face =
        Rect(world, "Face", Own(draw), kCentre, {320, 84}, {0, 44 - kCardSize.y / 2});
    AddImage(face, kPlay)->RaycastTarget = false;
    Icon(world, Own(face), "pencil", 54, {-105, 0});
    Label(world, Own(face), "COLOUR", 40, {30, 0}, {220, 84}, Color::White(), true);
    picture.ButtonFace = Own(face);

    // Added after the card-sized draw button, so it lies above it and can take presses in the area
    // they share.
    Button* info = AddButton(world, "ButtonInfo", card, kBottom, {320, 84}, {0, 44}, "", kButton,
                             [&picture] { picture.ShowInfo(); });
    RectTransform* badge = Rect(world, "Badge", Own(info), kCentre, {56, 56}, {-105, 0});
    AddImage(badge, Color::White(), "circle")->RaycastTarget = false;
    Label(world, Own(badge), "i", 40, {0, 1}, {56, 56}, kButton, true);
    Label(world, Own(info), "ABOUT", 40, {30, 0}, {220, 84}, Color::White(), true);
    picture.ButtonInfo = info;
}

}  // namespace

void Build(World& world, HomeController& home, const std::vector<PictureData>& pictures) {
    // Without a snap scroller, its ScrollRect or the content, no page is built and ListPicture
    // stays as it was.
    if (home.ScrollSnapRect == nullptr) return;
    auto* scroll = home.ScrollSnapRect->Owner().GetComponent<ScrollRect>();
    if (scroll == nullptr || scroll->Content == nullptr) return;
    for (const PictureData& data : pictures) {
        Object* page = Own(Rect(world, "Page" + std::to_string(data.IdPicture),
                                Own(scroll->Content), kCentre, kPageSize));
        // The card holds the picture; hidden with it, all of it goes.
        RectTransform* card = Rect(world, "Card", page, kCentre, kCardSize);
        // The order of creation is the order of drawing, back to front: the shadow, 12 units
        // lower, then the gold frame, then the paper. The paper is 20 units smaller each way, so a
        // gold rim of 10 shows all round.
        RectTransform* shadow = Rect(world, "Shadow", Own(card), kCentre, kCardSize, {0, -12});
        AddImage(shadow, kGoldDeep)->RaycastTarget = false;
        AddImage(Full(world, "Frame", Own(card)), kGold)->RaycastTarget = false;
        RectTransform* paper = Rect(world, "Paper", Own(card), kCentre, kCardSize - Vec2{20, 20});
        AddImage(paper, kPaper)->RaycastTarget = false;
        PictureDraw* picture = PictureView::Build(world, Own(card), data, kArtSide, kArtAt, false);
        // The name is centred 50 units below the card's top edge, at y = 300.
        picture->TextName = Label(world, Own(card), data.NamePicture, 40, {0, kCardSize.y / 2 - 50},
                                  {560, 60}, kInk, true);
        BuildLocks(world, *picture, Own(card));
        BuildButtons(world, *picture, Own(card));
        // ListPicture follows the order of `pictures`, as do the pages in the scroll content.
        home.ListPicture.push_back(picture);
    }
}

}  // namespace hexolo::CarouselCards
