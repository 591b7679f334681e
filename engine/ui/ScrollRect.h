#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiPointerTarget.h"

namespace hexolo {

class RectTransform;

// A scroll view: the Content rectangle moves inside the Viewport (this object's rectangle
// unless set), which also clips it when drawn. Drags move the content; on release it keeps
// the drag's velocity and slows down (Inertia, DecelerationRate is the fraction of velocity
// left after one second); past an edge it is pulled back elastically (Elasticity is the
// rough time in seconds it takes).
class ScrollRect : public Component, public UiPointerTarget {
  public:
    enum class Movement { Unrestricted, Elastic, Clamped };

    RectTransform* Content = nullptr;
    RectTransform* Viewport = nullptr;
    bool Horizontal = false;
    bool Vertical = true;
    Movement MovementType = Movement::Elastic;
    float Elasticity = 0.1f;
    bool Inertia = true;
    float DecelerationRate = 0.135f;
    bool ClipContent = true;

    // Content position after every change.
    UiEvent<Vec2> OnValueChanged;
    UiEvent<> OnBeginDrag;
    UiEvent<> OnEndDrag;

    RectTransform* ViewRect() const;
    bool IsDragging() const { return dragging_; }
    Vec2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }

    // 0 is the left / bottom end, 1 the right / top end (so a vertical list starts at 1).
    // Setting one stops the movement and places the content at once.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);

    // The content anchored position that brings `child` (anywhere below the content) into the
    // view's top-left/centre the way the game's lists expect: the negated sum of the
    // viewport's and the child's local positions.
    Vec2 GetSnapToPositionToBringChildIntoView(const RectTransform& child) const;
    // Moves the content so that the child's rectangle is inside the view (the least movement;
    // nothing when it already is), clamped to the content's range.
    void ScrollToChild(const RectTransform& child);

    // Content anchored position, and setting it (no clamping).
    Vec2 ContentPosition() const;
    void SetContentPosition(Vec2 p);
    // How far the content can move along each axis (content size minus view size, >= 0).
    Vec2 ScrollRange() const;

    void OnUiPointerDown(const PointerEvent& e) override;
    void OnUiPointerDrag(const PointerEvent& e) override;
    void OnUiPointerUp(const PointerEvent& e) override;
    void OnUiPointerCancel() override;
    bool YieldsDragToScroll() const override { return false; }
    bool AcceptsPointer() const override { return IsActiveAndEnabled() && Content != nullptr; }

    void Update(float dt) override;

  private:
    Vec2 ContentOffsetAtRest(Vec2 position) const;   // how far outside the allowed range
    Vec2 ScreenDeltaToView(Vec2 screenDelta) const;  // into the content's anchored units
    Vec2 ViewToContent(Vec2 viewDelta) const;
    void EndDrag();

    bool dragging_ = false;
    Vec2 pointerStart_{};
    Vec2 contentStart_{};
    Vec2 lastContent_{};
    Vec2 velocity_{};
    Vec2 elasticVelocity_{};
};

}  // namespace hexolo
