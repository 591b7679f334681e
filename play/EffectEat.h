#pragma once

#include <cstdint>

#include "board/CellLane.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace hexolo {

class MeshRenderer;

// The glowing mark on a stack that the dragged stack would clear: full size at once, then it
// swells to 1.6 times over TimeEnd seconds.
class EffectEat : public Component {
  public:
    bool Scale = true;
    float timePlus = 0;
    MeshRenderer* Sprite = nullptr;
    float TimeEnd = 0.3f;
    int32_t ColorId = -1;  // the colour of the run it marks (its tint is ListColorEat[ColorId])
    // The cell whose clear it shows; the mark for the hovered cell sits on the held stack.
    Handle<CellLane> Cell;

    void OnEnable() override;
    void Update(float dt) override;
};

}  // namespace hexolo
