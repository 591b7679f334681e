#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace hexolo::server {

// Wall-clock seconds since 1970 (UTC), for seasons and the login-failure window.
class ServerClock {
  public:
    virtual ~ServerClock() = default;
    virtual int64_t NowSeconds() const = 0;
};

class SystemServerClock : public ServerClock {
  public:
    int64_t NowSeconds() const override {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
};

// Moves only when told to; for tests. Read from worker threads, so atomic.
class ManualServerClock : public ServerClock {
  public:
    explicit ManualServerClock(int64_t now) : now_(now) {}
    int64_t NowSeconds() const override { return now_; }
    void Set(int64_t now) { now_ = now; }
    void Advance(int64_t seconds) { now_ += seconds; }

  private:
    std::atomic<int64_t> now_;
};

}  // namespace hexolo::server
