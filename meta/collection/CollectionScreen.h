#pragma once

#include <vector>

#include "meta/drawing/PictureCatalogue.h"

namespace hexolo {

class World;
class Object;
class CollectionController;

// The collection screen on `canvas`: the top bar (close, the title, finished pictures), the row
// of milestone rewards with its arrows, and the gallery of `pictures`, three to a row.
namespace CollectionScreen {
CollectionController* Build(World& world, Object* canvas, const std::vector<PictureData>& pictures);
}

}  // namespace hexolo
