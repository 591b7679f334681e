#pragma once

#include <vector>

#include "engine/render/Material.h"

namespace hexolo {

// One tile colour: a material per slot of the tile mesh (five are used; slot 2 also colours the
// pencil).
struct Materials {
    static constexpr size_t kTileSlots = 5;
    static constexpr size_t kPencilSlot = 2;

    std::vector<MaterialRef> list;
    MaterialRef SymbolInk;  // the colour symbol drawn on the top face (TileSymbols)
};

}  // namespace hexolo
