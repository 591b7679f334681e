#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace hexolo {

// Runs jobs one after another on a thread of its own, so that file writes and calls into the
// system never stall the frame loop. Drain() waits until every job posted before it has run; the
// destructor drains and joins. A job that throws is logged and the next one runs.
class WorkQueue {
  public:
    static constexpr size_t DefaultMaxQueued = 4096;

    explicit WorkQueue(std::string name, size_t maxQueued = DefaultMaxQueued);
    ~WorkQueue();
    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;

    // False (and the job is dropped) when maxQueued jobs are already waiting: a stalled disk
    // must not make the game's memory grow without end.
    bool Post(std::function<void()> job);
    void Drain();

  private:
    void Run();

    const std::string name_;
    const size_t maxQueued_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool running_ = false;  // a job is being run
    bool stop_ = false;
    bool droppedReported_ = false;
    std::thread thread_;
};

}  // namespace hexolo
