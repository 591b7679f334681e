#include "look/TilePalette.h"

#include <string>

namespace hexolo {

namespace {

Color Shade(const Color& c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

Color Lighten(const Color& c, float amount) {
    return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}

}  // namespace

std::vector<Materials> TilePalette::TileMaterials() {
    // Top, bottom, sides, bevel, edge.
    constexpr std::array<float, Materials::kTileSlots> kShade{1.f, 0.55f, 0.75f, 0.9f, 0.6f};
    std::vector<Materials> all;
    for (size_t id = 0; id < Hex.size(); ++id) {
        const Color base = Color::FromHex(Hex[id]);
        Materials mats;
        for (size_t slot = 0; slot < Materials::kTileSlots; ++slot)
            mats.list.push_back(
                MakeMaterial("Tile" + std::to_string(id) + "_" + std::to_string(slot),
                             Shade(base, kShade[slot])));
        all.push_back(std::move(mats));
    }
    return all;
}

std::vector<Color> TilePalette::HighlightColors() {
    std::vector<Color> colors;
    for (const uint32_t hex : Hex) colors.push_back(Lighten(Color::FromHex(hex), 0.45f));
    return colors;
}

}  // namespace hexolo
