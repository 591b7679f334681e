#pragma once

#include <vector>

#include "engine/core/Routine.h"

namespace hexolo {

class Component;

// Owns running routines and resumes them from the frame loop.
class RoutineScheduler {
  public:
    ~RoutineScheduler();

    RoutineId Start(Component* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAllOf(const Component* owner);
    // Resumes every routine whose wait is over; routines started during the step wait for
    // the next one. `frame` is the frame being run and `dt` its length in seconds.
    void Step(uint64_t frame, float dt);
    size_t Count() const;
    // The frame now running; routines started or waiting from here count from the next one.
    void SetFrame(uint64_t frame) { frame_ = frame; }

  private:
    struct Entry {
        Routine::Handle Handle;
        Component* Owner;
        RoutineId Id;
        bool Stopped = false;
        bool Running = false;
    };
    void Resume(Entry& e);
    void Sweep();

    std::vector<Entry> entries_;
    RoutineId nextId_ = 1;
    uint64_t frame_ = 0;
    int depth_ = 0;  // nesting of Resume calls; sweeping waits until it is 0
};

}  // namespace hexolo
