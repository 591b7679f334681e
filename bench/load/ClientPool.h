#pragma once

#include <array>
#include <asio.hpp>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "bench/load/ServerLoad.h"

namespace hexolo::bench {

// When the measured load starts, when its measurement starts (after a warm-up) and ends.
struct Schedule {
    Clock::time_point Start;
    Clock::time_point Measure;
    Clock::time_point End;
};

// Loopback clients of one server on a few threads of their own: each registers and logs in,
// waits at a gate, then runs the benchmark's body, which records round trips (milliseconds)
// of up to two kinds.
class ClientPool {
  public:
    struct Client {
        asio::ip::tcp::socket& Socket;
        FrameCutter& Cutter;
        int Index;
        const Schedule& Times;
        // Adds a round trip of this kind when it started inside the measurement.
        std::function<void(int kind, Clock::time_point sent)> Record;
    };
    using Body = std::function<asio::awaitable<void>(Client&)>;

    ClientPool(uint16_t port, int clients, Body body);
    ~ClientPool();

    // Sets every client up; returns once each is logged in or has failed: seconds taken.
    double SetUp();
    // Opens the gate: the bodies run by the schedule. Join waits for them all.
    void Run(const Schedule& times);
    void Join();

    int LoggedIn() const { return loggedIn_; }
    int Failed() const { return failed_; }
    // Every recorded round trip of a kind, sorted.
    std::vector<float> Sorted(int kind) const;

  private:
    static constexpr int kThreads = 4;
    static constexpr int kSetupInFlightPerThread = 128;
    struct Thread {
        asio::io_context Context{1};
        asio::steady_timer Gate{Context, Clock::time_point::max()};
        int InSetup = 0;
        std::array<std::vector<float>, 2> Samples;
        std::thread Worker;
    };

    asio::awaitable<void> Launch(Thread& thread, int first);
    asio::awaitable<void> RunClient(Thread& thread, int index);

    uint16_t port_;
    int clients_;
    Body body_;
    Schedule times_;
    std::vector<std::unique_ptr<Thread>> threads_;
    std::atomic<int> loggedIn_{0};
    std::atomic<int> failed_{0};
};

}  // namespace hexolo::bench
