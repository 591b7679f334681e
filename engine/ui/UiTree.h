#pragma once

#include <vector>

#include "engine/ui/UiRect.h"

namespace hexolo {

class Canvas;
class Object;

// One active object of a canvas as the renderer and the hit test see it.
struct UiNode {
    Object* Obj = nullptr;
    float Alpha = 1;  // product of the canvas groups above, itself included
    bool BlocksRaycasts = true;
    bool Clipped = false;  // inside a mask (RectMask, a scroll view's viewport)
    UiRect Clip;
};

// The active objects below the canvas (the canvas itself first) in draw order: parents before
// children, siblings in order. Lays the canvas out first.
std::vector<UiNode> CollectUiNodes(const Canvas& canvas);

}  // namespace hexolo
