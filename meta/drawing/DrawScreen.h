#pragma once

#include <vector>

#include "meta/drawing/PictureCatalogue.h"

namespace hexolo {

class World;
class Object;
class DrawController;

// The drawing screen on `canvas`: the top bar (close, the picture's name, pencils), the picture
// on its paper with the pen and the percent tag, the progress bar, the draw key to hold, the
// floating pencil texts, the part and picture effects and the completion panel. One picture for
// each of `pictures`, all hidden until shown.
namespace DrawScreen {
DrawController* Build(World& world, Object* canvas, const std::vector<PictureData>& pictures);
}

}  // namespace hexolo
