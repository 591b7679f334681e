#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace hexolo {

class Object;
class Canvas;
class RectTransform;

// An aid for screen recordings: a pointer that follows the mouse and shows a pressed look for a
// moment on each press. The pointer shows from the first press on (there is no position before).
class CreativeContrller : public Component {
  public:
    static constexpr float ClickTime = 0.1f;

    // The pointer, a widget anchored at the canvas centre; its two looks.
    RectTransform* Hand = nullptr;
    Object* Normal = nullptr;
    Object* Click = nullptr;
    ::hexolo::Canvas* Canvas = nullptr;

    void Update(float dt) override;

  private:
    Routine ShowClick();
    bool wasPressed_ = false;
};

}  // namespace hexolo
