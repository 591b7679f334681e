#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>

namespace hexolo {

using RoutineId = uint64_t;

// A delayed sequence of steps on the frame loop, written as a coroutine:
//
//   Routine ShowLater() { co_await WaitSeconds(1.5); Show(); co_await NextFrame(); Hide(); }
//   StartRoutine(ShowLater());
//
// Write routines as member functions or free functions taking what they need by value:
// a lambda coroutine's captures die with the lambda object.
class Routine {
  public:
    enum class WaitKind { None, Seconds, Frame };

    struct promise_type {
        WaitKind Wait = WaitKind::None;
        double WaitSeconds = 0;
        double Waited = 0;
        uint64_t SuspendFrame = 0;  // stamped by the scheduler
        bool Done = false;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            Done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    // Hands the coroutine frame over to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

  private:
    Handle handle_{};
};

// Resumes on the first frame at which at least `seconds` of frame time have passed.
struct WaitSeconds {
    double seconds;
    explicit WaitSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        p.Wait = Routine::WaitKind::Seconds;
        p.WaitSeconds = seconds;
        p.Waited = 0;
    }
    void await_resume() const noexcept {}
};

// Resumes on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        p.Wait = Routine::WaitKind::Frame;
    }
    void await_resume() const noexcept {}
};

}  // namespace hexolo
