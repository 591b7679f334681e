/*
 * Moves a content rectangle under a view through pointer drags, inertia, elastic pull-back and
 * direct calls. Limits are worked out in the view's local space, by comparing the content's bounds
 * with the view's rectangle, and the resulting shift is converted through pixel scales into the
 * content's anchored units. A press records the starting points, drags place the content relative
 * to them, and a release only ends the drag. Update samples the velocity while dragging and uses
 * it up afterwards. Position changes go through SetContentPosition, which raises OnValueChanged.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace hexolo {

namespace {

// Pixels per local unit of an object's space.
float PixelScale(const Object& o) {
    // The length of the transformed x axis is unaffected by rotation and stands for both axes. A
    // collapsed object counts as scale 1, because callers divide by the result.
    float s = o.LocalToWorld().Column(0).XY().Length();
    return s > 1e-6f ? s : 1;
}

// The content's rectangle in the view's local space, grown to the view's size (about the
// content's pivot) when it is smaller, as a list shorter than its view rests at its pivot side.
UiRect ContentBounds(const RectTransform& view, const RectTransform& content) {
    auto corners = content.ScreenCorners();
    Vec2 lo = view.ScreenToLocal(corners[0]), hi = lo;
    for (Vec2 c : corners) {
        Vec2 p = view.ScreenToLocal(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    UiRect v = view.Rect();
    Vec2 pivot = content.Pivot;
    // With a view 100 high, content 60 high and pivot y 1, the excess of 40 all goes below: the
    // top edge stays and the bounds reach the view's height.
    float excessX = v.Width - (hi.x - lo.x), excessY = v.Height - (hi.y - lo.y);
    if (excessX > 0) {
        lo.x -= excessX * pivot.x;
        hi.x += excessX * (1 - pivot.x);
    }
    if (excessY > 0) {
        lo.y -= excessY * pivot.y;
        hi.y += excessY * (1 - pivot.y);
    }
    return UiRect::FromMinMax(lo, hi);
}

// Damps a stretch past the edge so that it grows ever more slowly and stays below the view's size.
// A stretch of 100 in a view of 200 gives 100 * 0.55 / 200 = 0.275, then (1 - 1 / 1.275) * 200,
// about 43.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    float sign = overStretch < 0 ? -1.f : 1.f;
    return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * sign;
}

// Critically damped spring step towards target, with a polynomial in place of the exponential
// decay. The caller keeps velocity between steps.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // A step that would pass the target ends on it with no velocity, so the pull-back does not
    // swing.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

// Pixels per local unit of the space the content's anchored position lives in.
float ContentSpaceScale(const RectTransform& content) {
    // Anchored positions are measured in the parent's units, so the content's own scale must not
    // count unless it has no parent.
    const Object& c = content.Owner();
    return PixelScale(c.Parent() ? *c.Parent() : c);
}

float Axis(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void SetAxis(Vec2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    return Viewport ? Viewport : Owner().GetComponent<RectTransform>();
}

Vec2 ScrollRect::ContentPosition() const {
    return Content ? Content->AnchoredPosition() : Vec2{};
}

void ScrollRect::SetContentPosition(Vec2 p) {
    if (!Content) return;
    // Setting the same position again raises no event.
    if (Content->AnchoredPosition() == p) return;
    Content->SetAnchoredPosition(p);
    OnValueChanged.Invoke(p);
}

Vec2 ScrollRect::ScreenDeltaToView(Vec2 screenDelta) const {
    return Content ? screenDelta / ContentSpaceScale(*Content) : screenDelta;
}

Vec2 ScrollRect::ViewToContent(Vec2 viewDelta) const {
    const RectTransform* view = ViewRect();
    if (!Content || !view) return viewDelta;
    // Goes through pixels: with 3 pixels per view unit and 1.5 per content unit, 10 view units are
    // 30 pixels, or 20 content units.
    return viewDelta * (PixelScale(view->Owner()) / ContentSpaceScale(*Content));
}

// Returns the correction to add to a trial position, zero when it is within range; the content
// itself is not moved. Unrestricted movement and disabled axes need no correction.
Vec2 ScrollRect::ContentOffsetAtRest(Vec2 position) const {
    const RectTransform* view = ViewRect();
    if (!Content || !view || MovementType == Movement::Unrestricted) return {};
    // Bounds at the trial position: shift today's bounds by the difference, converted to view
    // units through the pixel scales of the two spaces.
    Vec2 shift = position - ContentPosition();
    shift = shift * (ContentSpaceScale(*Content) / PixelScale(view->Owner()));
    UiRect b = ContentBounds(*view, *Content);
    b.X += shift.x;
    b.Y += shift.y;
    UiRect v = view->Rect();
    Vec2 offset{};
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !Horizontal) || (axis == 1 && !Vertical)) continue;
        float bMin = Axis(b.Min(), axis), bMax = Axis(b.Max(), axis);
        float vMin = Axis(v.Min(), axis), vMax = Axis(v.Max(), axis);
        // The bounds are at least as large as the view, so a gap can open at one end only. Bounds
        // of 20 to 180 over a view of 0 to 100 give -20.
        if (bMin > vMin)
            SetAxis(offset, axis, vMin - bMin);
        else if (bMax < vMax)
            SetAxis(offset, axis, vMax - bMax);
    }
    return ViewToContent(offset);
}

Vec2 ScrollRect::ScrollRange() const {
    const RectTransform* view = ViewRect();
    if (!Content || !view) return {};
    UiRect b = ContentBounds(*view, *Content);
    UiRect v = view->Rect();
    return {std::max(0.f, b.Width - v.Width), std::max(0.f, b.Height - v.Height)};
}

Vec2 ScrollRect::NormalizedPosition() const {
    const RectTransform* view = ViewRect();
    if (!Content || !view) return {};
    UiRect b = ContentBounds(*view, *Content);
    UiRect v = view->Rect();
    Vec2 n{};
    for (int axis = 0; axis < 2; ++axis) {
        float range = Axis(b.Size(), axis) - Axis(v.Size(), axis);
        float fromMin = Axis(v.Min(), axis) - Axis(b.Min(), axis);
        // Content that fits the view has no range to divide by, so the result is just one end or
        // the other.
        if (range <= 0.001f)
            SetAxis(n, axis, fromMin > 0.001f ? 1.f : 0.f);
        else
            SetAxis(n, axis, fromMin / range);
    }
    return n;
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
    const RectTransform* view = ViewRect();
    if (!Content || !view) return;
    UiRect b = ContentBounds(*view, *Content);
    UiRect v = view->Rect();
    Vec2 delta{};
    for (int axis = 0; axis < 2; ++axis) {
        float range = Axis(b.Size(), axis) - Axis(v.Size(), axis);
        // At 1 with a range of 200, the bounds start 200 before the view's lower edge, which lines
        // up the two upper edges. Values outside 0 to 1 are not clamped.
        float wantMin = Axis(v.Min(), axis) - Axis(n, axis) * range;
        SetAxis(delta, axis, wantMin - Axis(b.Min(), axis));
    }
    StopMovement();
    SetContentPosition(ContentPosition() + ViewToContent(delta));
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    // The current x is passed back in because the setter places both axes.
    SetNormalizedPosition({NormalizedPosition().x, y});
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition({x, NormalizedPosition().y});
}

Vec2 ScrollRect::GetSnapToPositionToBringChildIntoView(const RectTransform& child) const {
    const RectTransform* view = ViewRect();
    // Both transforms are synced before their local positions are read. The content is not moved;
    // the result is for the caller to apply.
    if (view) view->Sync();
    child.Sync();
    Vec2 viewLocal = view ? view->Owner().LocalPosition().XY() : Vec2{};
    Vec2 childLocal = child.Owner().LocalPosition().XY();
    return -(viewLocal + childLocal);
}

void ScrollRect::ScrollToChild(const RectTransform& child) {
    const RectTransform* view = ViewRect();
    if (!Content || !view) return;
    auto corners = child.ScreenCorners();
    Vec2 lo = view->ScreenToLocal(corners[0]), hi = lo;
    for (Vec2 c : corners) {
        Vec2 p = view->ScreenToLocal(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    UiRect v = view->Rect();
    Vec2 delta{};
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !Horizontal) || (axis == 1 && !Vertical)) continue;
        float cMin = Axis(lo, axis), cMax = Axis(hi, axis);
        float vMin = Axis(v.Min(), axis), vMax = Axis(v.Max(), axis);
        if (cMax > vMax) SetAxis(delta, axis, vMax - cMax);
        // Tested second so that the lower edge wins when the child is larger than the view. A
        // child at 120 to 160 in a view of 0 to 100 moves by -60 and ends at 60 to 100.
        if (cMin + Axis(delta, axis) < vMin) SetAxis(delta, axis, vMin - cMin);
    }
    StopMovement();
    Vec2 p = ContentPosition() + ViewToContent(delta);
    SetContentPosition(p + ContentOffsetAtRest(p));
}

// Pressing stops any glide at once, but the drag and its event begin only with the first pointer
// move.
void ScrollRect::OnUiPointerDown(const PointerEvent& e) {
    pointerStart_ = e.Position;
    contentStart_ = ContentPosition();
    lastContent_ = contentStart_;
    velocity_ = {};
}

void ScrollRect::OnUiPointerDrag(const PointerEvent& e) {
    if (!Content) return;
    if (!dragging_) {
        dragging_ = true;
        OnBeginDrag.Invoke();
    }
    Vec2 delta = ScreenDeltaToView(e.Position - pointerStart_);
    if (!Horizontal) delta.x = 0;
    if (!Vertical) delta.y = 0;
    // Working from the press position rather than the last frame keeps the damping from building
    // up, and the content returns exactly when the pointer does.
    Vec2 p = contentStart_ + delta;
    Vec2 offset = ContentOffsetAtRest(p);
    if (MovementType == Movement::Clamped) {
        p = p + offset;
    } else if (MovementType == Movement::Elastic) {
        const RectTransform* view = ViewRect();
        Vec2 size = view ? view->Size() : Vec2{};
        // Adding the offset gives the edge position; taking off the damped offset leaves the
        // content past that edge by the smaller amount.
        if (offset.x != 0) p.x = p.x + offset.x - RubberDelta(offset.x, size.x);
        if (offset.y != 0) p.y = p.y + offset.y - RubberDelta(offset.y, size.y);
    }
    SetContentPosition(p);
}

void ScrollRect::OnUiPointerUp(const PointerEvent&) {
    EndDrag();
}

void ScrollRect::OnUiPointerCancel() {
    EndDrag();
}

void ScrollRect::EndDrag() {
    // A press released without a drag raises no OnEndDrag.
    if (!dragging_) return;
    dragging_ = false;
    OnEndDrag.Invoke();
}

void ScrollRect::Update(float dt) {
    if (!Content || dt <= 0) return;
    Vec2 p = ContentPosition();
    if (dragging_) {
        // The release keeps a smoothed velocity of the last frames of the drag.
        if (Inertia) {
            Vec2 now = (p - lastContent_) / dt;
            // Each frame moves the velocity part of the way to the latest speed: a sixth at 60
            // frames per second, all of it from 0.1 seconds up.
            velocity_ = velocity_ + (now - velocity_) * std::min(1.f, dt * 10);
        }
        lastContent_ = p;
        return;
    }
    Vec2 offset = ContentOffsetAtRest(p);
    if (offset == Vec2{} && velocity_ == Vec2{}) {
        lastContent_ = p;
        return;
    }
    for (int axis = 0; axis < 2; ++axis) {
        float v = Axis(velocity_, axis);
        float pos = Axis(p, axis);
        float off = Axis(offset, axis);
        if (MovementType == Movement::Elastic && off != 0) {
            // Past an edge the spring takes over the release velocity and replaces inertia on that
            // axis.
            pos = SmoothDamp(pos, pos + off, v, Elasticity, dt);
            if (std::fabs(v) < 1) v = 0;
        } else if (Inertia) {
            // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a
            // speed of 1000 is about 367 after half a second, however many frames that takes.
            v *= std::pow(DecelerationRate, dt);
            if (std::fabs(v) < 1) v = 0;
            pos += v * dt;
        } else {
            v = 0;
        }
        SetAxis(velocity_, axis, v);
        SetAxis(p, axis, pos);
    }
    // The offset is worked out again because the earlier one belongs to the position before this
    // step.
    if (MovementType == Movement::Clamped) p = p + ContentOffsetAtRest(p);
    SetContentPosition(p);
    lastContent_ = p;
}

}  // namespace hexolo
