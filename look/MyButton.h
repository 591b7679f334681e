#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace hexolo {

class Object;

// A button whose label sinks while it is pressed. Sits beside the Button on the same object.
class MyButton : public Component {
  public:
    Object* Text = nullptr;  // the label
    Vec3 PosPressed{0, -8, 0};
    Vec3 PosReleased{};

    void Start() override;
    void SetPressed(bool pressed);
};

}  // namespace hexolo
