#pragma once

#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/math/Vector.h"

namespace hexolo {

// The full-screen touch surface: every pointer event that no widget takes goes to the level
// controller's PointerDown / PointerDrag / PointerUp, in screen pixels with z = 0.
class TouchController : public Component, public PointerHandler {
  public:
    static TouchController* Instance;

    // Kept for the scene; nothing reads them.
    bool IsTouch = false;
    Vec3 StartTouch;
    int Column = 0;
    float StartTime = 0;

    TouchController();
    ~TouchController() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
};

}  // namespace hexolo
