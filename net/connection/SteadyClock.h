#pragma once

#include <chrono>

namespace hexolo {

// A monotonic clock for time-outs: it never jumps when the device's wall clock is set.
class SteadyClock {
  public:
    using TimePoint = std::chrono::steady_clock::time_point;
    virtual ~SteadyClock() = default;
    virtual TimePoint Now() const = 0;
};

class SystemSteadyClock : public SteadyClock {
  public:
    TimePoint Now() const override { return std::chrono::steady_clock::now(); }
};

// Moves only when told to; for tests.
class ManualSteadyClock : public SteadyClock {
  public:
    TimePoint Now() const override { return now_; }
    void Advance(std::chrono::steady_clock::duration step) { now_ += step; }

  private:
    TimePoint now_{};
};

}  // namespace hexolo
