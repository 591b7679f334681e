/*
 * Derives the tile materials, symbol inks and highlight tints from the one Hex table, so changing
 * an entry there changes all three together. A colour id of 9 or more makes Hex.at throw.
 */
#include "look/TilePalette.h"

#include <string>

namespace hexolo {

namespace {

Color Shade(const Color& c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

// Moves each channel part of the way to 1: 0.2 lightened by 0.45 becomes 0.56, and no channel
// passes 1.
Color Lighten(const Color& c, float amount) {
    return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}

}  // namespace

std::vector<MaterialRef> TilePalette::TileSlotMaterials(size_t id) {
    constexpr std::array<float, TileSlots> kShade{1.f, 0.55f, 0.75f, 0.9f, 0.6f};
    const Color base = Color::FromHex(Hex.at(id));
    std::vector<MaterialRef> slots;
    for (size_t slot = 0; slot < TileSlots; ++slot)
        slots.push_back(MakeMaterial("Tile" + std::to_string(id) + "_" + std::to_string(slot),
                                     Shade(base, kShade[slot])));
    return slots;
}

Color TilePalette::SymbolInk(size_t id) {
    const Color c = Color::FromHex(Hex.at(id));
    // Green weighs most and blue least, to match perceived brightness.
    const float luminance = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
    return luminance > 0.5f ? Color::FromHex(0x1E2433) : Color::White();
}

std::vector<Color> TilePalette::HighlightColors() {
    std::vector<Color> colors;
    for (const uint32_t hex : Hex) colors.push_back(Lighten(Color::FromHex(hex), 0.45f));
    return colors;
}

}  // namespace hexolo
