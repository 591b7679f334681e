#pragma once

#include <cstdint>
#include <functional>

#include "engine/anim/Ease.h"
#include "engine/math/Vector.h"

namespace hexolo {

class Object;

// Something whose opacity can be animated (canvas groups, images, labels).
class HasAlpha {
  public:
    virtual ~HasAlpha() = default;
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

using TweenId = uint64_t;

// One running value animation. Configure it right after creating it through TweenSystem;
// the setters return the tween so calls chain.
class Tween {
  public:
    enum class Kind { Value, Alpha, LocalPosition, Position, LocalScale, LocalRotation };

    Tween& SetDelay(float seconds) {
        delay_ = seconds;
        return *this;
    }
    Tween& SetEase(Ease ease) {
        ease_ = ease;
        curve_ = nullptr;
        return *this;
    }
    Tween& SetEaseCurve(EaseCurve curve) {
        curve_ = std::move(curve);
        return *this;
    }
    // Forward and back again, `loops` times (a negative count loops for ever, and then the
    // completion handler never runs).
    Tween& SetLoopPingPong(int loops = -1) {
        pingPong_ = true;
        loops_ = loops;
        return *this;
    }
    // Called after every step with the current value (value and alpha tweens) or eased
    // progress (position, scale and rotation tweens).
    Tween& OnStep(std::function<void(float)> fn) {
        onStep_ = std::move(fn);
        return *this;
    }
    Tween& OnComplete(std::function<void()> fn) {
        onComplete_ = std::move(fn);
        return *this;
    }

    // Stops the tween when this object is destroyed (position, scale and rotation tweens are
    // bound to their target already).
    Tween& BindTo(Object* owner) {
        owner_ = owner;
        return *this;
    }

    TweenId Id() const { return id_; }
    const void* Target() const { return target_; }
    Kind GetKind() const { return kind_; }
    float Duration() const { return duration_; }

  private:
    friend class TweenSystem;
    // Applies the value at eased progress e.
    void Apply(float e);
    void CaptureFrom();

    TweenId id_ = 0;
    Kind kind_ = Kind::Value;
    const void* target_ = nullptr;
    Object* object_ = nullptr;
    Object* owner_ = nullptr;
    HasAlpha* alpha_ = nullptr;
    Vec3 from_, to_;
    bool fromSet_ = false;  // value tweens know their start; the others read it when they begin
    float duration_ = 0;
    float delay_ = 0;
    float elapsed_ = 0;
    Ease ease_ = Ease::Linear;
    EaseCurve curve_;
    bool pingPong_ = false;
    int loops_ = 0;
    bool reversed_ = false;
    bool started_ = false;
    bool finished_ = false;
    uint64_t createdFrame_ = 0;
    std::function<void(float)> onValue_;
    std::function<void(float)> onStep_;
    std::function<void()> onComplete_;
};

}  // namespace hexolo
