#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace hexolo {

class MeshRenderer;
class Object;

// The colour symbol on a stack's top tile: one mark per cell, moved onto whichever tile is on
// top of the cell's holder and given that tile's symbol, shown while TileSymbols::Shown.
class StackSymbol : public Component {
  public:
    Object* Holder = nullptr;  // the cell's HexaObject

    void Update(float dt) override;

  private:
    // The mark hangs on a tile, which may be pooled or destroyed with it.
    MeshRenderer* MarkOn(Object* tile);
    void Hide();

    std::weak_ptr<Object> mark_;
};

}  // namespace hexolo
