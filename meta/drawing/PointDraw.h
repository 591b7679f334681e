#pragma once

#include <cstdint>

#include "meta/drawing/PictureCatalogue.h"

namespace hexolo {

// One point of a part's pen path: two per scan line, numbered in drawing order.
struct PointDraw {
    int32_t Index = 0;
    PicturePoint Position;  // picture units
};

}  // namespace hexolo
