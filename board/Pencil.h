#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"

namespace hexolo {

class Object;
class MeshRenderer;

// The pencil a cleared run sends to the score bar: it rises out of the cell, flies to the bar
// growing and turning, and on arrival refreshes the score.
class Pencil : public Component {
  public:
    static constexpr float RiseTime = 0.285f;  // TimeActionFree x 0.95
    static constexpr float RiseHeight = 0.04f;
    static constexpr float FlyTime = 0.7f;
    static constexpr float FlyScale = 16.8f;
    static constexpr Vec3 FlyRotation{0, -90, -90};

    MeshRenderer* AllPen = nullptr;
    int32_t ColorId = 0;
    Handle<Object> Parent;  // the stack's holder it rose from

    void ShowEffect1(Object* parent, int32_t colorId, float TimeDelay);
    void DoneEffect1();
    void DoneEffect2();
};

}  // namespace hexolo
