#pragma once

#include "engine/input/Input.h"

namespace hexolo {

// A widget that takes presses. The event system finds it on the hit graphic's object or the
// nearest parent that has one, sends it the press, every drag and the release, all in screen
// pixels. A press that a scroll view takes over gets OnUiPointerCancel instead of an up.
class UiPointerTarget {
  public:
    virtual ~UiPointerTarget() = default;
    virtual void OnUiPointerDown(const PointerEvent&) {}
    virtual void OnUiPointerDrag(const PointerEvent&) {}
    virtual void OnUiPointerUp(const PointerEvent&) {}
    virtual void OnUiPointerCancel() {}
    // Whether a drag past the threshold inside a scroll view hands the press to it.
    virtual bool YieldsDragToScroll() const { return true; }
    // A target that does not respond right now is skipped and the search goes on up.
    virtual bool AcceptsPointer() const { return true; }
};

}  // namespace hexolo
