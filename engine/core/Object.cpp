/*
 * Keeps the scene tree: an object's place under a parent or among the world's roots, its activity,
 * its components and its local transform. World poses are computed on demand by walking up the
 * parents, so moving a parent needs no update below it. Activity is cached instead, so a change of
 * parent or of the object's own flag has to end in PropagateActive. That call also wakes and
 * sleeps components, which keeps the world's frame walk in step with the cache.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/World.h"

namespace hexolo {

Object::~Object() = default;

void Object::SetActive(bool active) {
    if (activeSelf_ == active || destroyPending_) return;
    bool was = ActiveInHierarchy();
    activeSelf_ = active;
    PropagateActive(was);
}

// Tells the components of this subtree that their activity changed, when it did.
void Object::PropagateActive(bool wasActive) {
    // The parent's cached state already accounts for everything above it, so one look up is
    // enough.
    const bool now = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
    if (now == wasActive) return;
    // Every object of the subtree learns its state before any handler runs, so the handlers
    // see the new state wherever they look. Below an object inactive itself nothing changes.
    std::vector<Object*> stack{this};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (o != this && !o->activeSelf_) continue;
        o->activeInHierarchy_ = now;
        for (Object* child : o->children_) stack.push_back(child);
    }
    stack.assign(1, this);
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (o != this && !o->activeSelf_) continue;  // stays inactive either way
        // By index, with the size read anew each time, because OnEnable may add a component here
        // and reallocate the list.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->destroyed_ || !c->enabled_) continue;
            if (now && !c->enabledNotified_) {
                // Set before the handler runs, so that a handler which disables its own component
                // still gets the matching OnDisable.
                c->enabledNotified_ = true;
                world_->Wake(c);
                c->OnEnable();
            } else if (!now && c->enabledNotified_) {
                c->enabledNotified_ = false;
                world_->Sleep(c);
                world_->Routines().StopAllOf(c);
                c->OnDisable();
            }
        }
        for (Object* child : o->children_) stack.push_back(child);
    }
}

void Object::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    // A remembered miss for this type would otherwise hide the new component from GetComponent.
    found_.clear();
    // Registering assigns the serial by which Wake places the component, so it has to come first.
    world_->Register(raw);
    if (ActiveInHierarchy()) world_->Wake(raw);  // on an object being destroyed, until it goes
    if (ActiveInHierarchy() && !destroyPending_) {
        raw->enabledNotified_ = true;
        raw->OnEnable();
    }
}

void Object::DetachFromParent() {
    if (parent_) {
        auto& v = parent_->children_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    } else {
        world_->RemoveRoot(this);
    }
    parent_ = nullptr;
}

void Object::SetParent(Object* parent, bool worldPositionStays) {
    // Refuses a parent from the object's own subtree: the resulting cycle would make the walks up
    // the parents endless.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    bool wasActive = ActiveInHierarchy();
    // The world pose depends on the old parent, so it is read before detaching.
    Vec3 pos = Position();
    Quat rot = Rotation();
    Vec3 lossy = LossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent)
        parent->children_.push_back(this);
    else
        world_->roots_.push_back(this);
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        Vec3 ps = parent ? parent->LossyScale() : Vec3::One();
        // World scale 6 under a parent of scale 2 gives local scale 3. Under a parent scale of 0
        // no quotient exists, and the world value is stored as it is.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {div(lossy.x, ps.x), div(lossy.y, ps.y), div(lossy.z, ps.z)};
    }
    PropagateActive(wasActive);
}

Object* Object::FindChild(std::string_view name) const {
    for (Object* c : children_)
        if (c->Name == name && !c->destroyPending_) return c;
    return nullptr;
}

int Object::SiblingIndex() const {
    const auto& v = parent_ ? parent_->children_ : world_->roots_;
    auto it = std::find(v.begin(), v.end(), this);
    return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

// The index counts places after the object has been taken out: in [A, B, C], moving A to 1 gives
// [B, A, C]. Negative values put it first, and values past the end put it last.
void Object::SetSiblingIndex(int index) {
    auto& v = parent_ ? parent_->children_ : world_->roots_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
}

bool Object::IsChildOf(const Object* ancestor) const {
    for (const Object* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

Mat4 Object::LocalToWorld() const {
    Mat4 m = Mat4::TRS(localPosition_, localRotation_, localScale_);
    // Each parent multiplies from the left, so a point goes through the object's own transform
    // first and the root's last.
    for (const Object* p = parent_; p; p = p->parent_)
        m = Mat4::TRS(p->localPosition_, p->localRotation_, p->localScale_) * m;
    return m;
}

Vec3 Object::Position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Object::SetPosition(const Vec3& world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quat Object::Rotation() const {
    Quat q = localRotation_;
    for (const Object* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return q;
}

void Object::SetRotation(const Quat& world) {
    // Takes the parent's turn out of the world rotation: with the parent at 90 degrees about z, a
    // world rotation of 120 about z is stored as 30.
    localRotation_ = (parent_ ? parent_->Rotation().Inverse() * world : world).Normalized();
}

// Multiplies the scales axis by axis and ignores rotations, so it is only approximate below a
// rotated object whose parent is scaled unevenly.
Vec3 Object::LossyScale() const {
    Vec3 s = localScale_;
    for (const Object* p = parent_; p; p = p->parent_) s = Scale(s, p->localScale_);
    return s;
}

void Object::Rotate(const Vec3& axis, float degrees, Space space) {
    Quat q = Quat::AngleAxis(degrees, axis);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        localRotation_ = (localRotation_ * q).Normalized();
    else
        SetRotation(q * Rotation());
}

void Object::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    Quat q = Quat::AngleAxis(degrees, axis);
    // Turns the offset from the point, then adds the point back: 180 degrees about z around (1, 0,
    // 0) takes (3, 0, 0) to (-1, 0, 0).
    SetPosition(point + q.Rotate(Position() - point));
    SetRotation(q * Rotation());
}

}  // namespace hexolo
