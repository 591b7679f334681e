#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace hexolo {

class Object;

// A glint that sweeps across a button, pauses about TimeWait seconds, and sweeps again; a sweep
// due while a popup covers the button waits another TimeWait.
class FlashButton : public Component {
  public:
    Object* Flash = nullptr;
    Vec3 StartPos{};
    Vec3 EndPos{};
    float TimeEnd = 0.6f;  // sweep time
    float TimeWait = 2.f;  // pause between sweeps, give or take half a second
    float wait = 0;
    float TimePlus = 0;  // time into the current sweep

    void Update(float dt) override;
};

}  // namespace hexolo
