#pragma once

#include <functional>
#include <vector>

#include "engine/math/Vector.h"

namespace hexolo {

// One sprite of the sheet, drawn in unit coordinates (the cell spans -1..1 on both axes, y
// down): its outline as a signed distance (negative inside), and optionally its paint, the
// colour of each point inside (0..1 per channel). Without a paint it is white.
struct IconShape {
    struct Rgb {
        float r = 1, g = 1, b = 1;
    };
    const char* Name;
    int Size;    // pixels, square
    int Border;  // nine-slice margin, 0 for none
    std::function<float(Vec2)> Distance;
    std::function<Rgb(Vec2)> Paint;
    // When set, how opaque each point is (0..1), for soft sprites: Distance is then unused.
    std::function<float(Vec2)> Coverage;
};

// Every sprite of the UI, in sheet order. Icons are shaded in greys, so a tint colours them
// and keeps their light (lit toward the upper left); the coin carries its own gold and is meant
// to be drawn untinted (white).
const std::vector<IconShape>& IconShapes();

}  // namespace hexolo
