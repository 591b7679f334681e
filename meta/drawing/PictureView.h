#pragma once

#include "engine/math/Vector.h"
#include "meta/drawing/PictureCatalogue.h"

namespace hexolo {

class Object;
class PictureDraw;
class RectTransform;
class World;

// A picture's drawing on screen: a square `art` rectangle that shows the whole picture (512
// picture units across), with the uncoloured outline at the bottom, each part over it on its own
// box, filled along its scan direction, and the finished picture on top when it is done.
namespace PictureView {

// A picture point as a local position in `art` (from its centre, y up).
Vec2 ArtPoint(const RectTransform& art, PicturePoint point);
// Puts `object` on `art` at a picture point, above what the art shows.
void Place(Object* object, RectTransform* art, PicturePoint point);

// A PictureDraw on `holder` (the card the caller built) with its art, `side` reference units
// square at `at` from the holder's centre, and its parts; the caller adds buttons and overlays.
PictureDraw* Build(World& world, Object* holder, const PictureData& data, float side, Vec2 at,
                   bool onDrawScreen);
// The finished picture on its paper, `side` across: the completion panel's copy.
Object* BuildDone(World& world, Object* parent, int32_t idPicture, float side);

}  // namespace PictureView
}  // namespace hexolo
