/*
 * Creates tweens, advances them once per frame and drops the finished ones. A factory method fills
 * in a tween and returns it for chained setup; Step later hands it to Advance, which works out the
 * progress, and Apply writes the value to the target or callback. Stopping a tween only sets its
 * finished flag, and Step does the erasing, so handlers may create or cancel tweens while a step
 * is running.
 */
#include "engine/anim/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace hexolo {

namespace {
// The same angle as `to`, moved by whole turns to within half a turn of `from`.
float NearestAngle(float from, float to) {
    // fmod leaves d strictly between -360 and 360, so one correction brings it into (-180, 180].
    // From 350 to 0, d is -350, becomes 10, and the result is 360.
    float d = std::fmod(to - from, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    return from + d;
}
}  // namespace

// Advance calls this once the delay has passed, so a delayed tween starts from wherever its target
// is by then.
void Tween::CaptureFrom() {
    switch (kind_) {
        case Kind::Value:
            break;
        case Kind::Alpha:
            from_.x = alpha_->GetAlpha();
            break;
        case Kind::LocalPosition:
            from_ = object_->LocalPosition();
            break;
        case Kind::Position:
            from_ = object_->Position();
            break;
        case Kind::LocalScale:
            from_ = object_->LocalScale();
            break;
        case Kind::LocalRotation:
            from_ = object_->LocalEulerAngles();
            // The end angles are rewritten too, so each axis turns the short way on its own.
            to_ = {NearestAngle(from_.x, to_.x), NearestAngle(from_.y, to_.y),
                   NearestAngle(from_.z, to_.z)};
            break;
    }
    fromSet_ = true;
}

// Value and alpha tweens carry their number in x alone. Step handlers run last and so see the
// target already updated.
void Tween::Apply(float e) {
    Vec3 v = Lerp(from_, to_, e);
    switch (kind_) {
        case Kind::Value:
            if (onValue_) onValue_(v.x);
            if (onStep_) onStep_(v.x);
            return;
        case Kind::Alpha:
            alpha_->SetAlpha(v.x);
            if (onStep_) onStep_(v.x);
            return;
        case Kind::LocalPosition:
            object_->SetLocalPosition(v);
            break;
        case Kind::Position:
            object_->SetPosition(v);
            break;
        case Kind::LocalScale:
            object_->SetLocalScale(v);
            break;
        case Kind::LocalRotation:
            object_->SetLocalEulerAngles(v);
            break;
    }
    if (onStep_) onStep_(e);
}

// Each tween has its own heap allocation, so the returned reference survives growth of the
// container, but not the erasure at the end of the Step in which the tween finishes.
Tween& TweenSystem::Make(Tween::Kind kind, const void* target, float duration) {
    auto t = std::make_unique<Tween>();
    t->id_ = nextId_++;
    t->kind_ = kind;
    t->target_ = target;
    t->duration_ = duration;
    t->createdFrame_ = frame_;
    tweens_.push_back(std::move(t));
    return *tweens_.back();
}

Tween& TweenSystem::Value(const Component* target, float from, float to, float duration,
                          std::function<void(float)> onValue) {
    // Binding to the owning object lets CancelOwnedBy stop the tween; a null component leaves it
    // unbound.
    return Value(static_cast<const void*>(target), from, to, duration, std::move(onValue),
                 target ? &target->Owner() : nullptr);
}

Tween& TweenSystem::Value(const void* target, float from, float to, float duration,
                          std::function<void(float)> onValue, Object* owner) {
    Tween& t = Make(Tween::Kind::Value, target, duration);
    if (owner) t.owner_ = owner;
    t.from_.x = from;
    t.to_.x = to;
    t.fromSet_ = true;
    t.onValue_ = std::move(onValue);
    return t;
}

Tween& TweenSystem::Alpha(HasAlpha* target, float to, float duration) {
    Tween& t = Make(Tween::Kind::Alpha, target, duration);
    t.alpha_ = target;
    // Only a target that is also a Component gets an owner here. Any other has to be bound or
    // cancelled before it dies, since the tween keeps a raw pointer.
    if (auto* c = dynamic_cast<Component*>(target)) t.owner_ = &c->Owner();
    t.to_.x = to;
    return t;
}

Tween& TweenSystem::ObjectTween(Tween::Kind kind, Object* target, const Vec3& to,
                                float duration) {
    Tween& t = Make(kind, target, duration);
    t.object_ = target;
    t.to_ = to;
    return t;
}

Tween& TweenSystem::MoveLocal(Object* target, const Vec3& to, float duration) {
    return ObjectTween(Tween::Kind::LocalPosition, target, to, duration);
}

Tween& TweenSystem::Move(Object* target, const Vec3& worldTo, float duration) {
    return ObjectTween(Tween::Kind::Position, target, worldTo, duration);
}

Tween& TweenSystem::ScaleLocal(Object* target, const Vec3& to, float duration) {
    return ObjectTween(Tween::Kind::LocalScale, target, to, duration);
}

Tween& TweenSystem::RotateLocal(Object* target, const Vec3& eulerTo, float duration) {
    return ObjectTween(Tween::Kind::LocalRotation, target, eulerTo, duration);
}

// Marks every match, as several tweens may share a target. The address must equal the one given at
// creation.
void TweenSystem::Cancel(const void* target) {
    for (auto& t : tweens_)
        if (t->target_ == target) t->finished_ = true;
}

void TweenSystem::CancelOwnedBy(const Object* object) {
    for (auto& t : tweens_)
        if (t->object_ == object || t->owner_ == object || t->target_ == object)
            t->finished_ = true;
}

void TweenSystem::Cancel(TweenId id) {
    for (auto& t : tweens_)
        if (t->id_ == id) t->finished_ = true;
}

bool TweenSystem::IsTweening(const void* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](auto& t) { return !t->finished_ && t->target_ == target; });
}

size_t TweenSystem::Count() const {
    return std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->finished_; });
}

// Moves one tween on by dt: first through its delay, then through as many legs as the time covers.
void TweenSystem::Advance(Tween& t, float dt) {
    if (t.delay_ > 0) {
        t.delay_ -= dt;
        if (t.delay_ > 0) return;
        // With 0.1 s of delay left and a dt of 0.25, the animation starts 0.15 s in.
        dt = -t.delay_;  // the overshoot counts toward the animation
        t.delay_ = 0;
    }
    if (!t.started_) {
        t.started_ = true;
        if (!t.fromSet_) t.CaptureFrom();
    }
    // A custom curve takes precedence over the named ease.
    auto eased = [&](float p) { return t.curve_ ? t.curve_(p) : ApplyEase(t.ease_, p); };
    // Jumps straight to the end. This also guards the division below and keeps an endless
    // ping-pong of zero length from spinning in the loop.
    if (t.duration_ <= 0) {
        t.Apply(eased(1));
        t.finished_ = true;
        if (t.onComplete_) t.onComplete_();
        return;
    }
    t.elapsed_ += dt;
    while (!t.finished_ && t.elapsed_ >= t.duration_) {
        if (!t.pingPong_) {
            t.Apply(eased(1));
            // Set before the completion handler runs, so IsTweening no longer counts this tween
            // inside it.
            t.finished_ = true;
            if (t.onComplete_) t.onComplete_();
            return;
        }
        // The remainder carries into the next leg, so long frames lose no time. With a duration of
        // 1 and 2.5 elapsed, two legs are used up and the tween stands halfway through a forward
        // leg.
        t.elapsed_ -= t.duration_;
        // A loop is counted only when a backward leg ends, so the last value applied is the start.
        // A count that is not positive is never decremented.
        if (t.reversed_ && t.loops_ > 0 && --t.loops_ == 0) {
            t.Apply(eased(0));
            t.finished_ = true;
            if (t.onComplete_) t.onComplete_();
            return;
        }
        t.reversed_ = !t.reversed_;
    }
    if (t.finished_) return;
    float p = Clamp01(t.elapsed_ / t.duration_);
    t.Apply(eased(t.reversed_ ? 1 - p : p));
}

void TweenSystem::Step(uint64_t frame, float dt) {
    frame_ = frame;
    // Fixed before the loop, so tweens added by handlers wait for a later step.
    size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        Tween& t = *tweens_[i];
        // Also skips tweens cancelled by an earlier handler in this same step.
        if (t.finished_ || t.createdFrame_ >= frame) continue;
        Advance(t, dt);
    }
    std::erase_if(tweens_, [](auto& t) { return t->finished_; });
}

}  // namespace hexolo
