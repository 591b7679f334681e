#pragma once

#include <vector>

#include "meta/drawing/PictureCatalogue.h"

namespace hexolo {

class World;
class HomeController;

// The home carousel's pages: one card for each of `pictures` (its name, its drawing as coloured
// so far, the draw button, the info button of a finished picture, the locks of a later one),
// added to the home screen's carousel and to its ListPicture.
namespace CarouselCards {
void Build(World& world, HomeController& home, const std::vector<PictureData>& pictures);
}

}  // namespace hexolo
