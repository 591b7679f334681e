/*
 * Keeps the pen's tip on a picture point by making the pen a child of the art and moving it in the
 * art's local space.
 */
#include "meta/drawing/DrawPen.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "meta/drawing/PictureView.h"

namespace hexolo {

// Passing null makes MoveTo do nothing but leaves the pen under its current parent.
void DrawPen::AttachTo(RectTransform* art) {
    art_ = art;
    if (art != nullptr) Owner().SetParent(&art->Owner(), false);
    Park();
}

void DrawPen::MoveTo(PicturePoint point) {
    if (art_ == nullptr) return;
    const Vec2 at = PictureView::ArtPoint(*art_, point);
    Owner().SetLocalPosition({at.x, at.y, 0});
}

void DrawPen::Park() {
    Owner().SetLocalPosition(ParkedAt);
}

bool DrawPen::Parked() const {
    // Comparing x alone is enough, since Park writes exactly this value.
    return Owner().LocalPosition().x == ParkedAt.x;
}

}  // namespace hexolo
