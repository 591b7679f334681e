/*
 * Passes the removal of an editor cell on to the map editor's grid and keeps the cell's number
 * label up to date.
 */
#include "tools/maps/CellCreate.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/render/WorldLabel.h"
#include "tools/maps/CreateMap.h"

namespace hexolo {

void CellCreate::OnButtonMeInCreate() {
    if (CreateMap::Instance != nullptr) CreateMap::Instance->RemoveCellFromBoard(x, y);
    IsNumber = false;
    NearBomb = 0;
}

void CellCreate::Update(float /*dt*/) {
    if (TextNumberBomb == nullptr) return;
    const bool shown = NearBomb > 0;
    TextNumberBomb->Owner().SetActive(shown);
    // NearBomb 3 with CountNearBomb 1 shows 2.
    if (shown) TextNumberBomb->Text = std::to_string(NearBomb - CountNearBomb);
}

}  // namespace hexolo
