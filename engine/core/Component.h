#pragma once

#include <cstdint>

#include "engine/core/Routine.h"

namespace hexolo {

class Object;
class World;

// Behaviour attached to an object. The world calls Start once before the first Update,
// Update every frame and FixedUpdate at the fixed rate, while the component is enabled and
// its object is active in the hierarchy.
class Component {
  public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& Owner() const { return *owner_; }
    World& GetWorld() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Runs the routine until its first wait; it then resumes from the frame loop.
    // The routine stops when this component is destroyed or its object deactivated.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    virtual void Start() {}
    // Not overridden, they tell the world so, which then stops calling them.
    virtual void Update(float /*dt*/) { noUpdate_ = true; }
    virtual void FixedUpdate(float /*dt*/) { noFixedUpdate_ = true; }
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The app's lifecycle (World::Pause, Resume, Quit): leaving the foreground, coming back, and
    // quitting. Heard by components that are enabled on active objects.
    virtual void OnPause() {}
    virtual void OnResume() {}
    virtual void OnQuit() {}

    // Creation order within its world.
    uint64_t Serial() const { return serial_; }

  protected:
    Component() = default;

  private:
    friend class Object;
    friend class World;
    Object* owner_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool destroyed_ = false;
    bool enabledNotified_ = false;  // OnEnable has run without a matching OnDisable
    bool noUpdate_ = false, noFixedUpdate_ = false;
    bool live_ = false;    // in the world's list of those its frames walk
    uint64_t serial_ = 0;  // creation order
    uint64_t createdFrame_ = 0;
};

}  // namespace hexolo
