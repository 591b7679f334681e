#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/UiRect.h"

namespace hexolo {

class Canvas;
class Object;
class World;

// The layout of one widget inside its parent's rectangle, in reference units:
//   size       = parentSize * (AnchorMax - AnchorMin) + SizeDelta
//   pivot      = anchor reference point + AnchoredPosition, where the reference point is the
//                point Lerp(AnchorMin, AnchorMax, Pivot) of the parent's rectangle.
// The object's local position is kept equal to the pivot relative to the parent's pivot, so the
// object's ordinary transform (including rotation and scale, applied about the pivot) places the
// widget; moving the object (say with a tween) moves its anchored position by the same amount.
// Sibling order is draw order.
class RectTransform : public Component {
  public:
    Vec2 AnchorMin{0.5f, 0.5f};
    Vec2 AnchorMax{0.5f, 0.5f};
    Vec2 Pivot{0.5f, 0.5f};
    Vec2 SizeDelta{100, 100};

    // Makes an object with a RectTransform under `parent`.
    static RectTransform* Create(World& world, std::string name, Object* parent);

    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);
    // Anchors at both corners with zero offsets: fills the parent.
    void Stretch();
    void SetAnchors(Vec2 min, Vec2 max) {
        AnchorMin = min;
        AnchorMax = max;
    }
    // Changes SizeDelta so that the rectangle gets this size with the current anchors.
    void SetSize(Vec2 size);

    // The rectangle in its own local space (reference units, relative to the pivot).
    UiRect Rect() const;
    Vec2 Size() const { return Rect().Size(); }

    // Screen pixels (y up). Corners in order bottom-left, top-left, top-right, bottom-right,
    // after the rotation and scale of this object and its parents.
    std::array<Vec2, 4> ScreenCorners() const;
    // The bounding box of the corners.
    UiRect ScreenRect() const;
    Vec2 ScreenPivot() const;
    bool ContainsScreenPoint(Vec2 screen) const;
    // A screen point in this rectangle's local space (reference units, relative to the pivot).
    Vec2 ScreenToLocal(Vec2 screen) const;

    RectTransform* ParentRect() const;
    Canvas* GetCanvas() const;

    // Recomputes this rectangle (and its parents') from the anchors; queries call it.
    void Sync() const;

  private:
    friend class Canvas;
    void SyncSelf() const;  // assumes the parent is up to date
    UiRect LocalRectNoSync() const;
    mutable Vec2 anchoredPosition_{};
    mutable Vec2 size_{100, 100};
    mutable Vec2 lastLocal_{};
    mutable Vec2 lastAnchorRef_{};
    mutable const Object* lastParent_ = nullptr;  // the parent the last layout was made in
};

}  // namespace hexolo
