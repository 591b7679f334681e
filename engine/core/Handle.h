#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace hexolo {

// A reference to an object, or to a component on one, that something else may destroy. Get()
// answers null once the object is gone or marked for destruction, so whoever keeps a handle
// never touches a destroyed target. It owns nothing.
template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}             // NOLINT: a null handle reads like a null pointer
    Handle(T* target) { Reset(target); }  // NOLINT: taking a handle is as easy as a pointer

    Handle& operator=(T* target) {
        Reset(target);
        return *this;
    }

    void Reset(T* target = nullptr) {
        // Here rather than on the class, so that a handle may name a type not yet complete.
        static_assert(std::is_same_v<std::remove_const_t<T>, Object> ||
                          std::is_base_of_v<Component, std::remove_const_t<T>>,
                      "a handle refers to an object or a component");
        target_ = target;
        object_ = target != nullptr ? OwnerOf(*target).Weak() : std::weak_ptr<Object>();
    }

    // The target while its object exists and is not being destroyed; null otherwise.
    T* Get() const {
        if (target_ == nullptr || object_.expired()) return nullptr;
        // The object is alive, so the target (it or one of its components) is too.
        return OwnerOf(*target_).IsDestroyed() ? nullptr : target_;
    }

    explicit operator bool() const { return Get() != nullptr; }
    // Whether the handle (still) refers to `other`; a gone target equals only null.
    friend bool operator==(const Handle& handle, const T* other) { return handle.Get() == other; }

  private:
    static Object& OwnerOf(T& target) {
        if constexpr (std::is_same_v<std::remove_const_t<T>, Object>)
            return const_cast<Object&>(target);
        else
            return target.Owner();
    }

    T* target_ = nullptr;
    std::weak_ptr<Object> object_;
};

}  // namespace hexolo
