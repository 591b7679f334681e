/*
 * Computes widget rectangles on demand and keeps each object's local position in step with them.
 * Queries call Sync, which updates the ancestors from the top down and then this widget through
 * SyncSelf. There, a local position that differs from lastLocal_ is taken as a move made from
 * outside and is folded into the anchored position before the new place is written back. The
 * cached fields are mutable because even const queries refresh them.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace hexolo {

namespace {

Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

Vec2 Lerp2(Vec2 a, Vec2 b, Vec2 t) {
    return {Lerp(a.x, b.x, t.x), Lerp(a.y, b.y, t.y)};
}

}  // namespace

RectTransform* RectTransform::Create(World& world, std::string name, Object* parent) {
    return world.CreateObject(std::move(name), parent)->AddComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRect() const {
    Object* p = Owner().Parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::GetCanvas() const {
    return Owner().GetComponentInParent<Canvas>();
}

void RectTransform::Sync() const {
    // The parent goes first because SyncSelf reads its cached size.
    if (RectTransform* parent = ParentRect()) parent->Sync();
    SyncSelf();
}

void RectTransform::SyncSelf() const {
    Object& o = Owner();
    Vec3 local = o.LocalPosition();
    if (const Canvas* canvas = o.GetComponent<Canvas>()) {
        // The canvas root covers the window and maps reference units to pixels.
        size_ = canvas->Size();
        const_cast<RectTransform*>(this)->Pivot = {0.5f, 0.5f};
        // Only a canvas without a parent is placed at the screen centre and scaled; a nested one
        // keeps its own transform.
        if (!o.Parent()) {
            Vec2 screen = canvas->ScreenSize();
            float s = canvas->ScaleFactor();
            o.SetLocalPosition({screen.x / 2, screen.y / 2, local.z});
            o.SetLocalScale({s, s, 1});
        }
        Vec3 now = o.LocalPosition();
        lastLocal_ = {now.x, now.y};
        lastAnchorRef_ = lastLocal_;
        anchoredPosition_ = {};
        return;
    }
    UiRect parentRect;
    if (const RectTransform* parent = ParentRect()) parentRect = parent->LocalRectNoSync();
    // In a parent 400 wide, anchors 0 and 1 with a SizeDelta of -20 give a width of 380.
    size_ = Mul(parentRect.Size(), AnchorMax - AnchorMin) + SizeDelta;
    // Measured from the parent's pivot: in a parent 400 wide with a centred pivot, anchors at 0
    // give x = -200.
    Vec2 anchorRef = parentRect.Min() + Mul(parentRect.Size(), Lerp2(AnchorMin, AnchorMax, Pivot));
    Vec2 current{local.x, local.y};
    if (o.Parent() != lastParent_) {
        // Re-parented. A changed local position means the world position was kept: the anchored
        // position follows it. An unchanged one keeps the anchored layout, as an instantiated
        // template does.
        if (current != lastLocal_) anchoredPosition_ = current - anchorRef;
        lastParent_ = o.Parent();
    } else if (current != lastLocal_) {
        // Something moved the object since the last layout: a move of the anchored position.
        anchoredPosition_ = current - lastAnchorRef_;
    }
    Vec2 want = anchorRef + anchoredPosition_;
    if (want != current) o.SetLocalPosition({want.x, want.y, local.z});
    // Remembering what was written keeps the next sync from taking this layout's own move for an
    // outside one.
    lastLocal_ = want;
    lastAnchorRef_ = anchorRef;
}

UiRect RectTransform::LocalRectNoSync() const {
    return {-Pivot.x * size_.x, -Pivot.y * size_.y, size_.x, size_.y};
}

Vec2 RectTransform::AnchoredPosition() const {
    Sync();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    // Takes in any outside move first. Otherwise SyncSelf below would notice it and overwrite p.
    Sync();
    anchoredPosition_ = p;
    SyncSelf();
}

void RectTransform::Stretch() {
    AnchorMin = {0, 0};
    AnchorMax = {1, 1};
    SizeDelta = {0, 0};
    SetAnchoredPosition({0, 0});
}

void RectTransform::SetSize(Vec2 size) {
    Vec2 parentSize{};
    if (const RectTransform* parent = ParentRect()) parentSize = parent->Size();
    // In a parent 400 wide with anchors 0.25 and 0.75, the anchors already give 200, so a width of
    // 250 needs a SizeDelta of 50.
    SizeDelta = size - Mul(parentSize, AnchorMax - AnchorMin);
    Sync();
}

UiRect RectTransform::Rect() const {
    Sync();
    return LocalRectNoSync();
}

std::array<Vec2, 4> RectTransform::ScreenCorners() const {
    UiRect r = Rect();
    Mat4 m = Owner().LocalToWorld();
    auto at = [&](float x, float y) { return m.MultiplyPoint({x, y, 0}).XY(); };
    return {at(r.X, r.Y), at(r.X, r.YMax()), at(r.XMax(), r.YMax()), at(r.XMax(), r.Y)};
}

UiRect RectTransform::ScreenRect() const {
    auto c = ScreenCorners();
    // Starts from a real corner, as starting from zero would stretch the box to the screen origin.
    Vec2 lo = c[0], hi = c[0];
    for (Vec2 p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return UiRect::FromMinMax(lo, hi);
}

Vec2 RectTransform::ScreenPivot() const {
    Sync();
    return Owner().Position().XY();
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
    Sync();
    return Owner().InverseTransformPoint({screen.x, screen.y, 0}).XY();
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    UiRect r = Rect();
    Mat4 m = Owner().LocalToWorld();
    // A widget scaled to nothing covers nothing (its inverse would be meaningless).
    if (Cross(m.Column(0).XY(), m.Column(1).XY()) == 0) return false;
    // Testing in local space keeps the hit area exact for a rotated widget, where the bounding box
    // would take in extra corners.
    return r.Contains(Owner().InverseTransformPoint({screen.x, screen.y, 0}).XY());
}

}  // namespace hexolo
