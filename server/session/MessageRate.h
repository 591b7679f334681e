#pragma once

#include <algorithm>
#include <chrono>

namespace hexolo::server {

// A token bucket: Burst messages at once, then PerSecond on average.
class MessageRate {
  public:
    using Clock = std::chrono::steady_clock;

    MessageRate(double perSecond, double burst, Clock::time_point now)
        : perSecond_(perSecond), burst_(burst), tokens_(burst), last_(now) {}

    // Takes one token; false when the bucket is empty.
    bool Allow(Clock::time_point now) {
        const std::chrono::duration<double> elapsed = now - last_;
        last_ = now;
        tokens_ = std::min(burst_, tokens_ + std::max(elapsed.count(), 0.0) * perSecond_);
        if (tokens_ < 1.0) return false;
        tokens_ -= 1.0;
        return true;
    }

  private:
    double perSecond_;
    double burst_;
    double tokens_;
    Clock::time_point last_;
};

}  // namespace hexolo::server
