#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace hexolo {

class Object;
class ItemCrack;

// The wood cover of one cell: three layers (layer i shows while the count is above i) and a
// debris burst per break.
class CellWood : public Component {
  public:
    std::vector<Object*> WoodObject;
    std::vector<ItemCrack*> CrackObject;  // indexed by the count left after a break

    void SetLayers(int32_t count);
    // Break: after `TimeDelay`, the layers of the new count, the wood sound and its burst.
    void Show(int32_t CountWood, float TimeDelay);

  private:
    Routine Break(int32_t count, float delay);
};

}  // namespace hexolo
