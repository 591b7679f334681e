/*
 * Passes jobs from the posting threads to one worker, in the order they were posted. Post()
 * appends under mutex_ and signals wake_; Run() takes the front job, runs it, and signals idle_
 * once none is left, which is what Drain() waits for.
 */
#include "services/WorkQueue.h"

#include <exception>
#include <utility>

#include "engine/platform/Log.h"

namespace hexolo {

// thread_ is declared last, so the mutex, conditions and flags that Run() uses exist before it
// starts.
WorkQueue::WorkQueue(std::string name, size_t maxQueued)
    : name_(std::move(name)), maxQueued_(maxQueued), thread_([this] { Run(); }) {}

WorkQueue::~WorkQueue() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

bool WorkQueue::Post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (jobs_.size() >= maxQueued_) {
            if (!droppedReported_) Log::Error(name_ + ": the queue is full; work is dropped");
            droppedReported_ = true;
            return false;
        }
        droppedReported_ = false;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
    return true;
}

void WorkQueue::Drain() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !running_; });
}

void WorkQueue::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (jobs_.empty()) break;  // stopping, and everything posted has run
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        running_ = true;
        // Unlocked, so that Post() never waits for a job; running_ tells Drain() about the one
        // already taken off the queue.
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            Log::Exception(e, name_);
        }
        lock.lock();
        running_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
    idle_.notify_all();
}

}  // namespace hexolo
