#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace hexolo {

class Object;
class WorldLabel;

// The cell of an older grid editor, kept on the map editor's cells: a click on the cell forwards
// its removal to the editor's grid (CreateMap::RemoveCellFromBoard).
class CellCreate : public Component {
  public:
    int32_t x = 0;  // row
    int32_t y = 0;  // column
    bool IsBomb = false;
    bool IsNumber = false;
    Object* ImageButton = nullptr;
    Object* ImageBomb = nullptr;
    WorldLabel* TextNumberBomb = nullptr;
    int32_t NearBomb = 0;
    int32_t CountNearBomb = 0;

    // The cell is removed from the editor's grid; its number goes.
    void OnButtonMeInCreate();
    // The number label shows NearBomb - CountNearBomb while NearBomb is above 0.
    void Update(float dt) override;
};

}  // namespace hexolo
