#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace hexolo {

class MeshRenderer;
class Object;

// The soft shadow a stack casts on its plate: shown while the stack's holder holds a tile.
class StackShadow : public Component {
  public:
    // Where it lies on the stack's carrier, just under the plate's top.
    static constexpr Vec3 kRest{0, 0, -0.004f};

    Object* Holder = nullptr;        // the cell's HexaObject
    MeshRenderer* Shadow = nullptr;  // on this object

    void Update(float dt) override;
};

}  // namespace hexolo
