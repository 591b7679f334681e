#pragma once

#include "engine/core/Component.h"

namespace hexolo {

class MeshRenderer;
class Object;

// The soft shadow a stack casts on its plate: shown while the stack's holder holds a tile.
class StackShadow : public Component {
  public:
    Object* Holder = nullptr;        // the cell's HexaObject
    MeshRenderer* Shadow = nullptr;  // on this object

    void Update(float dt) override;
};

}  // namespace hexolo
