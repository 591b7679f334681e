#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/anim/Tween.h"

namespace hexolo {
class Component;
}

namespace hexolo {

// Runs value animations once per frame. A tween made during a frame starts counting on the
// next frame, so "t seconds after creation" means after frames adding up to t.
class TweenSystem {
  public:
    // Animates a number from `from` to `to`; `onValue` receives each value. `target` is what
    // Cancel(target) stops it by (any pointer: a component, an object, a label).
    Tween& Value(const void* target, float from, float to, float duration,
                 std::function<void(float)> onValue, Object* owner = nullptr);
    // The same, bound to the component's object.
    Tween& Value(const Component* target, float from, float to, float duration,
                 std::function<void(float)> onValue);
    // Animates an opacity from its value when the tween begins.
    Tween& Alpha(HasAlpha* target, float to, float duration);
    Tween& MoveLocal(Object* target, const Vec3& to, float duration);
    Tween& Move(Object* target, const Vec3& worldTo, float duration);
    Tween& ScaleLocal(Object* target, const Vec3& to, float duration);
    // Interpolates local Euler angles (degrees) from the current ones, so a turn from 350 to
    // 360 goes forward by 10 degrees.
    Tween& RotateLocal(Object* target, const Vec3& eulerTo, float duration);

    // Stops every tween on the target; no completion handlers run. The typed overloads keep a
    // class with several bases from passing the wrong address: such a caller must say which.
    void Cancel(const void* target);
    void Cancel(const Object* target) { Cancel(static_cast<const void*>(target)); }
    void Cancel(const Component* target) { Cancel(static_cast<const void*>(target)); }
    void Cancel(const HasAlpha* target) { Cancel(static_cast<const void*>(target)); }
    // Stops the tweens that animate or are bound to a destroyed object.
    void CancelOwnedBy(const Object* object);
    void Cancel(TweenId id);
    bool IsTweening(const void* target) const;
    bool IsTweening(const Object* t) const { return IsTweening(static_cast<const void*>(t)); }
    bool IsTweening(const Component* t) const { return IsTweening(static_cast<const void*>(t)); }
    bool IsTweening(const HasAlpha* t) const { return IsTweening(static_cast<const void*>(t)); }
    size_t Count() const;

    void Step(uint64_t frame, float dt);
    void SetFrame(uint64_t frame) { frame_ = frame; }

  private:
    Tween& Make(Tween::Kind kind, const void* target, float duration);
    Tween& ObjectTween(Tween::Kind kind, Object* target, const Vec3& to, float duration);
    void Advance(Tween& t, float dt);

    std::deque<std::unique_ptr<Tween>> tweens_;
    TweenId nextId_ = 1;
    uint64_t frame_ = 0;
};

}  // namespace hexolo
