#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Material.h"

namespace hexolo {

// The nine tile colours: Paul Tol's "muted" qualitative scheme, chosen to stay distinct under
// the common forms of colour blindness. Index = colour id.
struct TilePalette {
    static constexpr std::array<uint32_t, 9> Hex{
        0xCC6677,  // rose
        0x332288,  // indigo
        0xDDCC77,  // sand
        0x117733,  // green
        0x88CCEE,  // cyan
        0x882255,  // wine
        0x44AA99,  // teal
        0x999933,  // olive
        0xAA4499,  // purple
    };
    // Top, bottom, sides, bevel, edge of the tile mesh.
    static constexpr size_t TileSlots = 5;

    // A material per slot of the tile mesh for colour `id`, in shades of the colour (top
    // brightest).
    static std::vector<MaterialRef> TileSlotMaterials(size_t id);
    // The colour of colour id's symbol: dark on the light tiles, white on the rest.
    static Color SymbolInk(size_t id);
    // The highlight tint of a cell under a dragged stack of each colour.
    static std::vector<Color> HighlightColors();
};

}  // namespace hexolo
