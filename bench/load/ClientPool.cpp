/*
 * Spreads simulated clients over kThreads threads, each with an asio context of its own, logs them
 * in, holds them at a gate and then lets them run the given body. Call SetUp, Run, Join and then
 * Sorted, in that order. A client stays on one thread, so InSetup and Samples need no lock, while
 * loggedIn_ and failed_ are counted across threads.
 */
#include "bench/load/ClientPool.h"

#include <algorithm>

namespace hexolo::bench {

ClientPool::ClientPool(uint16_t port, int clients, Body body)
    : port_(port), clients_(clients), body_(std::move(body)) {
    for (int t = 0; t < kThreads; ++t) threads_.push_back(std::make_unique<Thread>());
}

ClientPool::~ClientPool() {
    for (auto& thread : threads_) {
        // Stopping the context releases a thread whose clients still wait at the gate; after Join
        // there is nothing left to join.
        thread->Context.stop();
        if (thread->Worker.joinable()) thread->Worker.join();
    }
}

double ClientPool::SetUp() {
    const auto start = Clock::now();
    for (int t = 0; t < kThreads; ++t) {
        Thread& thread = *threads_[t];
        // Spawned before the thread starts, since run() returns at once when a context has no
        // work.
        asio::co_spawn(thread.Context, Launch(thread, t), asio::detached);
        thread.Worker = std::thread([&thread] { thread.Context.run(); });
    }
    // Failed logins count too, so a refused client does not keep this waiting.
    while (loggedIn_ + failed_ < clients_)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void ClientPool::Run(const Schedule& times) {
    // Written before the gates open, because clients read it once they are through.
    times_ = times;
    for (auto& thread : threads_) {
        // Posted because a timer must not be cancelled from another thread.
        asio::post(thread->Context, [raw = thread.get()] { raw->Gate.cancel(); });
    }
}

void ClientPool::Join() {
    for (auto& thread : threads_) {
        if (thread->Worker.joinable()) thread->Worker.join();
    }
}

std::vector<float> ClientPool::Sorted(int kind) const {
    std::vector<float> all;
    for (const auto& thread : threads_) {
        all.insert(all.end(), thread->Samples[kind].begin(), thread->Samples[kind].end());
    }
    std::sort(all.begin(), all.end());
    return all;
}

asio::awaitable<void> ClientPool::Launch(Thread& thread, int first) {
    asio::steady_timer pause(thread.Context);
    // With 4 threads and 10 clients, thread 1 would take 1, 5 and 9.
    for (int index = first; index < clients_; index += kThreads) {
        while (thread.InSetup >= kSetupInFlightPerThread) {
            pause.expires_after(std::chrono::milliseconds(1));
            co_await pause.async_wait(asio::use_awaitable);
        }
        ++thread.InSetup;
        asio::co_spawn(thread.Context, RunClient(thread, index), asio::detached);
    }
}

asio::awaitable<void> ClientPool::RunClient(Thread& thread, int index) {
    asio::ip::tcp::socket socket(thread.Context);
    FrameCutter cutter;
    try {
        co_await bench::SetUp(socket, cutter, port_);
    } catch (const std::exception&) {
        --thread.InSetup;
        ++failed_;
        co_return;
    }
    --thread.InSetup;
    ++loggedIn_;
    asio::error_code opened;
    // Cancelling the gate arrives as an error, which would throw without redirect_error.
    co_await thread.Gate.async_wait(asio::redirect_error(asio::use_awaitable, opened));

    Client client{socket, cutter, index, times_, [&](int kind, Clock::time_point sent) {
                      // Judged by sending time, so requests sent before Measure are left out even
                      // if answered later.
                      if (sent >= times_.Measure) {
                          thread.Samples[kind].push_back(MillisecondsSince(sent));
                      }
                  }};
    try {
        // Named first: GCC 12 mishandles temporaries with destructors inside a co_await.
        asio::awaitable<void> work = body_(client);
        co_await std::move(work);
    } catch (const std::exception&) {
        ++failed_;
    }
}

}  // namespace hexolo::bench
