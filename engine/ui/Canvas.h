#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace hexolo {

class Object;
class RectTransform;

// The root of a screen-space user interface. Widgets are laid out in reference units
// (a 1080x1920 portrait design) and the canvas scales them to the window:
//   scale = 2^Lerp(log2(screenW / refW), log2(screenH / refH), MatchWidthOrHeight)
// With the default blend of 0.5 a window of the reference's aspect scales exactly, and a wider
// or taller one splits the difference between fitting its width and its height. With Expand the
// scale fits the narrower of the two (min of the ratios), so the whole reference rectangle
// always shows and the canvas grows the other way. The canvas's own rectangle is the whole
// window, in reference units (screen size / scale).
// Its object's world transform maps reference units to screen pixels, so every widget's
// world position is its pivot in pixels.
class Canvas : public Component {
  public:
    float ReferenceWidth = 1080;
    float ReferenceHeight = 1920;
    float MatchWidthOrHeight = 0.5f;  // 0 fits the width, 1 the height
    bool Expand = false;              // fit the narrower dimension; MatchWidthOrHeight unused
    int SortOrder = 0;                // canvases draw in ascending order, ties by scene order

    // Makes a root object with a RectTransform and a Canvas.
    static Canvas* Create(World& world, std::string name = "Canvas");

    float ScaleFactor() const;
    Vec2 ScreenSize() const;  // pixels, from the world
    Vec2 Size() const;        // reference units
    RectTransform* Rect() const;

    // Brings every RectTransform of an active object below the canvas up to date (positions
    // follow anchors after a window resize). Queries do this lazily for their own chain; the
    // renderer and the event system call it once per pass.
    void UpdateLayout() const;
};

}  // namespace hexolo
