/*
 * Owns the coroutine frames of started routines and resumes them as their waits end. Start runs a
 * routine at once up to its first wait, and Step later checks the waits once per frame. Stopping
 * only marks an entry. Sweep destroys the marked and finished ones, but not while a routine is
 * running, since that routine may be the one that asked for the stop.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace hexolo {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrows the exception in flight to learn its type; it goes no further than the log.
        throw;
    } catch (const std::exception& e) {
        Log::Exception(e, "routine");
    } catch (...) {
        Log::Error("routine: unknown exception");
    }
    Done = true;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e.Handle) e.Handle.destroy();
}

RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    // An empty routine has no frame to run, and 0 is never given out as an id because nextId_
    // starts at 1.
    if (!h) return 0;
    RoutineId id = nextId_++;
    entries_.push_back({h, owner, id});
    // Index, not reference: the routine may start others and grow the list.
    size_t index = entries_.size() - 1;
    Resume(entries_[index]);
    Sweep();
    return id;
}

void RoutineScheduler::Resume(Entry& e) {
    Routine::Handle h = e.Handle;
    RoutineId id = e.Id;
    // Clears the wait that has just ended; the next co_await sets its own.
    h.promise().Wait = Routine::WaitKind::None;
    e.Running = true;
    ++depth_;
    h.resume();
    --depth_;
    // Waits count from the frame after the one in which they began.
    h.promise().SuspendFrame = frame_;
    // The entry may have moved while the routine ran.
    for (auto& x : entries_)
        if (x.Id == id) {
            x.Running = false;
            break;
        }
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : entries_)
        if (e.Id == id) e.Stopped = true;
    Sweep();
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    for (auto& e : entries_)
        if (e.Owner == owner) e.Stopped = true;
    Sweep();
}

void RoutineScheduler::Step(uint64_t frame, float dt) {
    frame_ = frame;
    // Routines started during the step land past n and are left for the next frame.
    size_t n = entries_.size();
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.Stopped || e.Running) continue;
        auto& p = e.Handle.promise();
        // A routine that began waiting in this frame's Update is passed over here, so NextFrame
        // really means the following frame.
        if (p.Done || p.SuspendFrame == frame) continue;
        bool ready = false;
        if (p.Wait == Routine::WaitKind::Frame) {
            ready = true;
        } else if (p.Wait == Routine::WaitKind::Seconds) {
            // With frames of 0.2 s, a wait of 0.5 s reaches 0.2, 0.4 and then 0.6, and resumes on
            // the third.
            p.Waited += dt;
            // A little slack so that frame times adding up to the wait in decimal count as reached.
            ready = p.Waited + 1e-6 >= p.WaitSeconds;
        }
        if (ready) Resume(entries_[i]);
    }
    Sweep();
}

void RoutineScheduler::Sweep() {
    // Inside a resumed routine, destroying frames or shifting entries would pull them from under
    // the callers; the outermost Start, Step or Stop sweeps afterwards.
    if (depth_ > 0) return;
    auto dead = [](const Entry& e) { return !e.Running && (e.Stopped || e.Handle.promise().Done); };
    for (auto& e : entries_)
        if (dead(e)) {
            e.Handle.destroy();
            e.Handle = {};
        }
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.Handle; }),
        entries_.end());
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (auto& e : entries_)
        if (!e.Stopped && !e.Handle.promise().Done) ++n;
    return n;
}

}  // namespace hexolo
