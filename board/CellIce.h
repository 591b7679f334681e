#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace hexolo {

class Object;
class ItemCrack;

// The ice cover of one tile: three looks for ice counts 1-3 and a debris burst per break.
class CellIce : public Component {
  public:
    std::vector<Object*> IceObject;       // looks for counts 1, 2, 3
    std::vector<ItemCrack*> CrackObject;  // indexed by the count left after a break

    // Shows the look of `count` alone (none for 0).
    void SetStage(int32_t count);
    // Break: after `TimeDelay`, the look of the new count, the ice sound and its burst.
    void Show(int32_t CountIce, float TimeDelay);

  private:
    Routine Break(int32_t count, float delay);
};

}  // namespace hexolo
