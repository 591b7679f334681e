/*
 * Draws an avatar as a fixed set of child images that are made once and restyled for each face.
 * Create builds the square widget and its parts, then shows the default avatar through SetAvatar,
 * which copies the catalogue's shapes onto the parts by index.
 */
#include "net/account/AvatarPicture.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "look/Widgets.h"
#include "net/account/AvatarCatalogue.h"

namespace hexolo {

AvatarPicture* AvatarPicture::Create(World& world, std::string name, Object* parent, Vec2 anchor,
                                     float size, Vec2 at) {
    RectTransform* rect = Widgets::Rect(world, std::move(name), parent, anchor, {size, size}, at);
    auto* picture = rect->Owner().AddComponent<AvatarPicture>();
    picture->size_ = size;
    // Enough parts for the largest picture, because SetAvatar walks the parts and adds none.
    for (size_t i = 0; i < AvatarCatalogue::MaxShapes(); ++i) {
        RectTransform* part =
            Widgets::Rect(world, "Part" + std::to_string(i), &rect->Owner(), {0.5f, 0.5f}, {});
        Image* image = Widgets::AddImage(part, Color::White(), "circle");
        image->RaycastTarget = false;
        picture->parts_.push_back(image);
    }
    // Needs the parts in place: SetAvatar records the id, so a later call with the same id would
    // return early and leave them unstyled.
    picture->SetAvatar(AvatarCatalogue::DefaultId);
    return picture;
}

void AvatarPicture::SetAvatar(int32_t id) {
    const int32_t shown = AvatarCatalogue::Shown(id);
    if (shown == shown_) return;
    shown_ = shown;
    const std::vector<AvatarShape>& shapes = AvatarCatalogue::Shapes(shown);
    for (size_t i = 0; i < parts_.size(); ++i) {
        Image* image = parts_[i];
        Object& part = image->Owner();
        if (i >= shapes.size()) {
            part.SetActive(false);
            continue;
        }
        const AvatarShape& shape = shapes[i];
        part.SetActive(true);
        image->Sprite = std::string(shape.Sprite);
        image->Tint = shape.Tint;
        // Half a turn clockwise from the right edge passes the bottom and ends at the left, which
        // leaves the lower half visible.
        image->Fill = shape.LowerHalf ? FillMethod::Radial360 : FillMethod::None;
        image->Origin = FillOrigin::Right;
        image->FillClockwise = true;
        image->FillAmount = shape.LowerHalf ? 0.5f : 1.f;
        RectTransform* rect = image->Rect();
        // Shapes are in picture widths: with size_ 200, a Size of {0.5, 0.25} becomes 100 by 50.
        rect->SizeDelta = shape.Size * size_;
        rect->SetAnchoredPosition(shape.At * size_);
        part.SetLocalEulerAngles({0, 0, shape.Turn});
    }
}

}  // namespace hexolo
