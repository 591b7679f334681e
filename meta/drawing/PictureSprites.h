#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "meta/drawing/PictureCatalogue.h"

namespace hexolo {

class VectorSpriteRegistry;

// The sprites a picture is drawn with, all from its SVG: the uncoloured outline of the whole
// picture, the finished picture, and each part alone in colour (what later parts cover cut out)
// over its box, which its fill crosses.
namespace PictureSprites {

inline constexpr float ViewBox = 512;   // the pictures' square viewBox
inline constexpr float PartMargin = 4;  // a part's box widened by this, for its outline's edge

std::string Outline(int32_t idPicture);            // "picture/03/outline"
std::string Done(int32_t idPicture);               // "picture/03/done"
std::string Part(int32_t idPicture, size_t part);  // "picture/03/part-2"

// The part's sprite box in picture units: its visible box widened by PartMargin, inside the
// picture.
void PartBox(const ItemData& part, PicturePoint& min, PicturePoint& max);

// Registers every sprite of every picture; pictures whose file is not compiled in are skipped.
void Register(VectorSpriteRegistry& registry, const std::vector<PictureData>& pictures);

}  // namespace PictureSprites
}  // namespace hexolo
