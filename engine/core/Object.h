#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix.h"

namespace hexolo {

enum class Space { Self, World };

// A scene object: a named node with a transform, children and components. Objects are made
// and owned by the World; Destroy() takes effect at the end of the frame.
class Object : public std::enable_shared_from_this<Object> {
  public:
    std::string Name;

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    World& GetWorld() const { return *world_; }
    std::weak_ptr<Object> Weak() { return weak_from_this(); }
    bool IsDestroyed() const { return destroyPending_; }

    // Hierarchy.
    Object* Parent() const { return parent_; }
    const std::vector<Object*>& Children() const { return children_; }
    // With worldPositionStays the world pose is kept; otherwise the local pose is.
    void SetParent(Object* parent, bool worldPositionStays = true);
    Object* FindChild(std::string_view name) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsChildOf(const Object* ancestor) const;

    // Activity.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Local transform.
    const Vec3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p) { localPosition_ = p; }
    const Quat& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& q) { localRotation_ = q.Normalized(); }
    Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vec3& deg) { localRotation_ = Quat::Euler(deg); }
    const Vec3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s) { localScale_ = s; }

    // World transform.
    Mat4 LocalToWorld() const;
    Mat4 WorldToLocal() const { return LocalToWorld().InverseAffine(); }
    Vec3 Position() const;
    void SetPosition(const Vec3& world);
    Quat Rotation() const;
    void SetRotation(const Quat& world);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    Vec3 LossyScale() const;
    Vec3 TransformPoint(const Vec3& local) const { return LocalToWorld().MultiplyPoint(local); }
    Vec3 InverseTransformPoint(const Vec3& world) const {
        return WorldToLocal().MultiplyPoint(world);
    }
    Vec3 TransformDirection(const Vec3& local) const { return Rotation().Rotate(local); }
    Vec3 InverseTransformDirection(const Vec3& world) const {
        return Rotation().Inverse().Rotate(world);
    }
    Vec3 Up() const { return TransformDirection(Vec3::Up()); }
    Vec3 Right() const { return TransformDirection(Vec3::Right()); }
    Vec3 Forward() const { return TransformDirection(Vec3::Forward()); }
    // Turns the object by degrees about an axis given in its own or in world space.
    void Rotate(const Vec3& axis, float degrees, Space space = Space::Self);
    // Turns the object about a world-space point and axis, moving it around the point.
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        // The renderer and the UI ask the same few types of every object each frame; a found
        // answer (or none) is kept until a component is added or the object goes.
        const void* key = &kTypeKey<T>;
        for (const Found& f : found_)
            if (f.Key == key) return static_cast<T*>(f.Component);
        T* result = nullptr;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) {
                result = t;
                break;
            }
        found_.push_back({key, result});
        return result;
    }
    // Searches this object and its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const {
        if (T* t = GetComponent<T>()) return t;
        for (Object* c : children_)
            if (T* t = c->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  private:
    friend class World;
    template <class T>
    static constexpr char kTypeKey = 0;  // one address per type
    struct Found {
        const void* Key;
        void* Component;
    };
    Object(World& world, std::string name) : Name(std::move(name)), world_(&world) {}
    void Attach(std::unique_ptr<Component> c);
    void DetachFromParent();
    void PropagateActive(bool wasActive);

    World* world_;
    mutable std::vector<Found> found_;  // GetComponent's answers
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    // Kept by PropagateActive: asked of every component in every frame.
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_ = Vec3::One();
};

}  // namespace hexolo
