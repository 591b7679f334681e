/*
 * Builds the object tree of a picture and converts picture coordinates into positions on it. Build
 * stacks the outline, the parts and the finished picture as children of one square, and fills in
 * the PictureDraw and ItemDraw components that later drive them. ArtPoint is the one conversion
 * from viewBox units, used both to lay out the parts and, through Place, to put objects such as
 * the percent tag on the art.
 */
#include "meta/drawing/PictureView.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "meta/drawing/ItemDraw.h"
#include "meta/drawing/PictureDraw.h"
#include "meta/drawing/PictureSprites.h"

namespace hexolo::PictureView {

using namespace Widgets;

namespace {

// The fill of a part runs from the side its scan starts on.
void SetScan(Image& image, ScanDirection scan) {
    switch (scan) {
        case ScanDirection::TOP:
            image.Fill = FillMethod::Vertical;
            image.Origin = FillOrigin::Top;
            break;
        case ScanDirection::BOTTOM:
            image.Fill = FillMethod::Vertical;
            image.Origin = FillOrigin::Bottom;
            break;
        case ScanDirection::RIGHT:
            image.Fill = FillMethod::Horizontal;
            image.Origin = FillOrigin::Right;
            break;
        case ScanDirection::LEFT:
            image.Fill = FillMethod::Horizontal;
            image.Origin = FillOrigin::Left;
            break;
    }
}

Image* Picture(RectTransform* rect, std::string sprite) {
    Image* image = AddImage(rect, Color::White(), std::move(sprite));
    // Keeps the artwork from catching pointer input meant for the widgets around it.
    image->RaycastTarget = false;
    return image;
}

}  // namespace

// Moves the origin from the top left to the centre and flips y. On a square of side 256, the point
// (512, 0) becomes (128, 128), the top right corner, and (256, 256) becomes (0, 0).
Vec2 ArtPoint(const RectTransform& art, PicturePoint point) {
    const Vec2 size = art.Size();
    const float kx = size.x / PictureSprites::ViewBox, ky = size.y / PictureSprites::ViewBox;
    return {point.x * kx - size.x / 2, size.y / 2 - point.y * ky};
}

void Place(Object* object, RectTransform* art, PicturePoint point) {
    if (object == nullptr || art == nullptr) return;
    // One tag can serve several pictures, so it moves to this art only when it sits elsewhere.
    if (object->Parent() != &art->Owner()) object->SetParent(&art->Owner(), false);
    // Read after the reparenting, so the count includes the object itself; the last index draws it
    // above the parts.
    object->SetSiblingIndex(static_cast<int>(art->Owner().Children().size()) - 1);
    const Vec2 at = ArtPoint(*art, point);
    if (auto* rect = object->GetComponent<RectTransform>())
        rect->SetAnchoredPosition(at);
    else
        object->SetLocalPosition({at.x, at.y, 0});
}

PictureDraw* Build(World& world, Object* holder, const PictureData& data, float side, Vec2 at,
                   bool onDrawScreen) {
    auto* picture = holder->AddComponent<PictureDraw>();
    picture->IdPicture = data.IdPicture;
    picture->NamePicture = data.NamePicture;
    picture->MaxPoint = data.MaxPoint;
    picture->OnDrawScreen = onDrawScreen;

    RectTransform* art = Rect(world, "Art", holder, Look::kCentre, {side, side}, at);
    picture->Art = art;
    picture->ImageOutline =
        Picture(Full(world, "Outline", Own(art)), PictureSprites::Outline(data.IdPicture));
    // Scales viewBox units to the square: with a side of 256, a box 100 units wide becomes 50
    // wide.
    const float k = side / PictureSprites::ViewBox;
    for (size_t i = 0; i < data.items.size(); ++i) {
        PicturePoint min, max;
        PictureSprites::PartBox(data.items[i], min, max);
        const Vec2 size{(max.x - min.x) * k, (max.y - min.y) * k};
        // The box is anchored at its centre, so the middle of the part's box is converted rather
        // than a corner.
        const Vec2 centre = ArtPoint(*art, {(min.x + max.x) / 2, (min.y + max.y) / 2});
        RectTransform* box =
            Rect(world, "Part" + std::to_string(i), Own(art), Look::kCentre, size, centre);
        auto* part = Own(box)->AddComponent<ItemDraw>();
        part->ImageFill = Picture(box, PictureSprites::Part(data.IdPicture, i));
        SetScan(*part->ImageFill, data.items[i].Scan);
        part->Picture = picture;
        part->Setup(data.items[i]);
        // Parts are added in catalogue order, which gives the rising CheckPoint order that
        // CurrentPart needs.
        picture->items.push_back(part);
    }
    // Created after the parts so that it covers them, and kept inactive until the progress shows
    // the picture finished.
    picture->ImageDone =
        Picture(Full(world, "Done", Own(art)), PictureSprites::Done(data.IdPicture));
    picture->ImageDone->Owner().SetActive(false);
    return picture;
}

// A still image without a PictureDraw, so it follows no progress. The picture takes 90 percent of
// the paper: a side of 200 leaves a border of 10 all round.
Object* BuildDone(World& world, Object* parent, int32_t idPicture, float side) {
    RectTransform* rect = Rect(world, "PictureDone", parent, Look::kCentre, {side, side});
    AddImage(rect, Look::kPaper)->RaycastTarget = false;
    const float inner = side * 0.9f;
    Picture(Rect(world, "Picture", Own(rect), Look::kCentre, {inner, inner}),
            PictureSprites::Done(idPicture));
    return Own(rect);
}

}  // namespace hexolo::PictureView
