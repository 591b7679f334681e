/*
 * Names the sprites of each picture and registers them, all cut from the picture's one SVG. The
 * names depend only on the picture's index and the part's position, so code that builds the view
 * can ask for the same sprite without keeping a table. PartBox serves registration and layout
 * alike, which keeps a part's sprite and its on-screen box the same shape.
 */
#include "meta/drawing/PictureSprites.h"

#include <algorithm>
#include <cstdio>

#include "engine/platform/Log.h"
#include "engine/render/VectorSprite.h"
#include "meta/drawing/PictureArt.h"

namespace hexolo::PictureSprites {

namespace {

std::string Prefix(int32_t idPicture) {
    char number[16];
    std::snprintf(number, sizeof number, "%02d", static_cast<int>(idPicture));
    return std::string("picture/") + number + "/";
}

}  // namespace

std::string Outline(int32_t idPicture) {
    return Prefix(idPicture) + "outline";
}

std::string Done(int32_t idPicture) {
    return Prefix(idPicture) + "done";
}

std::string Part(int32_t idPicture, size_t part) {
    return Prefix(idPicture) + "part-" + std::to_string(part);
}

// Near an edge the margin is cut off: a RectMin.x of 2 gives 0, not -2, and a RectMax.x of 510
// gives 512, not 514.
void PartBox(const ItemData& part, PicturePoint& min, PicturePoint& max) {
    min = {std::max(0.f, part.RectMin.x - PartMargin), std::max(0.f, part.RectMin.y - PartMargin)};
    max = {std::min(ViewBox, part.RectMax.x + PartMargin),
           std::min(ViewBox, part.RectMax.y + PartMargin)};
}

void Register(VectorSpriteRegistry& registry, const std::vector<PictureData>& pictures) {
    const std::string_view outline = PictureOutlineStyle();
    for (const PictureData& picture : pictures) {
        const std::string_view svg = PictureArt(picture.File);
        if (svg.empty()) {
            Log::Error("picture " + std::to_string(picture.IdPicture) + ": no art " + picture.File);
            continue;
        }
        VectorSprite whole;
        whole.Svg = svg;
        registry.Add(Done(picture.IdPicture), whole);
        // Set only after the finished sprite is registered, so that one keeps the colours of the
        // SVG.
        whole.Stylesheet = outline;
        registry.Add(Outline(picture.IdPicture), whole);
        for (size_t k = 0; k < picture.items.size(); ++k) {
            VectorSprite part;
            part.Svg = svg;
            part.Element = "part-" + std::to_string(k);
            // Later parts lie over this one, so their shapes are cut out; the last part has no
            // cutouts.
            for (size_t later = k + 1; later < picture.items.size(); ++later)
                part.Cutouts.push_back("part-" + std::to_string(later));
            PicturePoint min, max;
            PartBox(picture.items[k], min, max);
            part.X = min.x;
            part.Y = min.y;
            part.Width = std::max(1.f, max.x - min.x);
            part.Height = std::max(1.f, max.y - min.y);
            registry.Add(Part(picture.IdPicture, k), std::move(part));
        }
    }
}

}  // namespace hexolo::PictureSprites
