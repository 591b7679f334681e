/*
 * Owns the objects and drives their components through each frame. Frame runs Start, fixed
 * updates, Update, routines and tweens in that order, then removes destroyed objects and draws.
 * Two lists refer to components: components_ holds the registered ones, and live_, sorted by
 * serial, holds those the frame walks, maintained by Wake and Sleep. Destruction has two phases:
 * marking stops routines and tweens and calls OnDisable, while flushing calls OnDestroy and frees
 * memory. During a frame the flush waits for its end, so pointers held by running callbacks stay
 * valid.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <stdexcept>

#include "engine/platform/Log.h"
#include "engine/platform/UrlOpener.h"

namespace hexolo {

namespace {
// A failing callback is logged and skipped; the frame goes on.
template <class F>
void Guarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(e, what);
    } catch (...) {
        Log::Error(std::string(what) + ": unknown exception");
    }
}
}  // namespace

World::World(WorldConfig config, WorldServices services) : config_(config), services_(services) {}

World::~World() {
    tearingDown_ = true;
    // A copy, because an OnDisable handler may change roots_ during the loop.
    auto roots = roots_;
    for (Object* r : roots) MarkDestroyed(r);
    FlushDestroyed();
}

Object* World::CreateObject(std::string name, Object* parent) {
    auto obj = std::shared_ptr<Object>(new Object(*this, std::move(name)));
    Object* raw = obj.get();
    objects_.push_back(std::move(obj));
    // A new object starts as a root, so that SetParent finds it where DetachFromParent looks; the
    // local pose is kept.
    roots_.push_back(raw);
    if (parent) raw->SetParent(parent, false);
    return raw;
}

void World::Register(Component* c) {
    c->createdFrame_ = frame_;
    c->serial_ = ++serials_;
    components_.push_back(c);
}

namespace {

// The first of `live` (in creation order) made at or after `serial`.
std::vector<Component*>::iterator FirstFrom(std::vector<Component*>& live, uint64_t serial) {
    return std::lower_bound(live.begin(), live.end(), serial,
                            [](const Component* c, uint64_t s) { return c->Serial() < s; });
}

}  // namespace

void World::Wake(Component* c) {
    if (c->live_) return;
    c->live_ = true;
    // Inserted by serial rather than appended, since the binary searches in Sleep and EachLive
    // rely on that order.
    live_.insert(FirstFrom(live_, c->serial_), c);
}

void World::Sleep(Component* c) {
    if (!c->live_) return;
    c->live_ = false;
    const auto at = FirstFrom(live_, c->serial_);
    if (at != live_.end() && *at == c) live_.erase(at);
}

template <class F>
void World::EachLive(F&& call) {
    // In creation order, by serial: a call may wake or put to sleep others, and those that
    // come later are still met, as in a walk over every component.
    size_t i = 0;
    for (uint64_t next = 0;; ++i) {
        // The index holds only while it points at the first serial not below next. Say the walk is
        // at 7 in [2, 7, 9] and the call wakes 4: the list becomes [2, 4, 7, 9], index 2 is 7
        // again, and with next at 8 the search moves on to 9.
        const bool placed = i < live_.size() && live_[i]->serial_ >= next &&
                            (i == 0 || live_[i - 1]->serial_ < next);
        if (!placed) i = static_cast<size_t>(FirstFrom(live_, next) - live_.begin());
        if (i >= live_.size()) return;
        Component* c = live_[i];
        next = c->serial_ + 1;
        // Components made before the first frame carry frame 0 and so take part in frame 1.
        if (c->createdFrame_ < frame_ && c->IsActiveAndEnabled()) call(c);
    }
}

void World::RemoveRoot(Object* o) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), o), roots_.end());
}

void World::Destroy(Object* object) {
    if (!object || object->destroyPending_) return;
    MarkDestroyed(object);
    if (!inFrame_) FlushDestroyed();
}

void World::MarkDestroyed(Object* root) {
    // Read once before any handler runs, as OnDisable might change the activity of the objects
    // below.
    bool active = root->ActiveInHierarchy();
    std::vector<Object*> stack{root};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (o->destroyPending_) continue;
        // Set before the handlers, so a second Destroy of the same object returns early and
        // handles to it already answer null.
        o->destroyPending_ = true;
        bool objActive = active && o->ActiveInHierarchy();
        for (auto& cp : o->components_) {
            Component* c = cp.get();
            routines_.StopAllOf(c);
            tweens_.Cancel(c);
            // The HasAlpha part may lie at another address than the component itself, so its
            // tweens are cancelled separately.
            if (auto* a = dynamic_cast<HasAlpha*>(c)) tweens_.Cancel(a);
            if (objActive && c->enabledNotified_) {
                c->enabledNotified_ = false;
                Guarded("OnDisable", [&] { c->OnDisable(); });
            }
        }
        tweens_.CancelOwnedBy(o);
        pendingDestroy_.push_back(o);
        for (Object* child : o->children_) stack.push_back(child);
    }
}

void World::FlushDestroyed() {
    // OnDestroy may destroy more objects; keep going until nothing is pending.
    while (!pendingDestroy_.empty()) {
        // Handlers may add to pendingDestroy_, so the loops below walk a batch of their own.
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (Object* o : batch)
            for (auto& cp : o->components_) {
                Component* c = cp.get();
                if (c->destroyed_) continue;
                c->destroyed_ = true;
                // GetComponent must not go on returning a remembered pointer to this component.
                o->found_.clear();
                Guarded("OnDestroy", [&] { c->OnDestroy(); });
                // Between marking and this point the component could still start routines, so they
                // are stopped once more.
                routines_.StopAllOf(c);
            }
        for (Object* o : batch) {
            // Only the top of a removed subtree has to leave a list that lives on, its parent's
            // children or the roots; objects below it go together with their parent.
            if (!o->parent_ || !o->parent_->destroyPending_) o->DetachFromParent();
        }
        // Both lists hold bare pointers to components, so they are cleared before objects_ lets go
        // of the objects that own them.
        std::erase_if(components_, [](Component* c) { return c && c->destroyed_; });
        std::erase_if(live_, [](Component* c) { return c->destroyed_; });
        std::erase_if(objects_,
                      [](const std::shared_ptr<Object>& p) { return p->destroyPending_; });
    }
}

Object* World::Find(std::string_view name) const {
    // Pushed in reverse so that the stack yields roots and children in sibling order: an object
    // comes before its children, and they before its next sibling. Inactive objects are found too.
    std::vector<Object*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (o->Name == name && !o->destroyPending_) return o;
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

void World::SetScreenSize(int width, int height) {
    config_.ScreenWidth = std::max(1, width);
    config_.ScreenHeight = std::max(1, height);
}

void World::Frame(float dt) {
    if (!(dt >= 0)) dt = 0;  // also catches NaN
    // After a long stall game time advances by MaxDeltaTime at most, and time_ adds up these
    // limited steps.
    dt = std::min(dt, config_.MaxDeltaTime);
    inFrame_ = true;
    ++frame_;
    deltaTime_ = dt;
    time_ += dt;
    routines_.SetFrame(frame_);
    tweens_.SetFrame(frame_);

    // Only components that may be active are walked (most are on hidden screens), and
    // components made during this frame wait for the next one.
    EachLive([&](Component* c) {
        if (c->started_) return;
        // Set before the call, so a Start that throws is not tried again.
        c->started_ = true;
        Guarded("Start", [&] { c->Start(); });
    });

    input_.BeginFrame();

    fixedAccumulator_ += dt;
    const double step = config_.FixedDeltaTime;
    int ticks = 0;
    // With a step of 0.02 and 0.05 accumulated, two ticks run and 0.01 carries over to the next
    // frame. The small tolerance lets a tick run when rounding leaves the sum just short of a
    // step.
    while (fixedAccumulator_ + 1e-9 >= step && ticks < config_.MaxFixedTicksPerFrame) {
        fixedAccumulator_ -= step;
        ++ticks;
        EachLive([&](Component* c) {
            if (c->started_ && !c->noFixedUpdate_)
                Guarded("FixedUpdate", [&] { c->FixedUpdate(static_cast<float>(step)); });
        });
    }
    // Reached when the tick limit cut the loop short. With a step of 0.02, a limit of 3 and 0.11
    // accumulated, three ticks leave 0.05; the whole steps in it are dropped and 0.01 stays, so
    // the backlog cannot grow from frame to frame.
    if (fixedAccumulator_ >= step) fixedAccumulator_ = std::fmod(fixedAccumulator_, step);

    EachLive([&](Component* c) {
        // The base Update sets noUpdate_, so a component without its own override costs one call
        // and is then passed over.
        if (c->started_ && !c->noUpdate_) Guarded("Update", [&] { c->Update(dt); });
    });

    routines_.Step(frame_, dt);
    tweens_.Step(frame_, dt);
    input_.EndFrame();
    // Before drawing, so that the renderer does not meet objects destroyed in this frame.
    FlushDestroyed();
    inFrame_ = false;
    if (renderer_) renderer_->Draw(*this);
}

void World::NotifyLifecycle(const char* what, void (Component::*notify)()) {
    // A callback may add or remove components: walk a snapshot, skipping the destroyed.
    const std::vector<Component*> listeners = components_;
    for (Component* c : listeners)
        if (c != nullptr && !c->destroyed_ && !c->Owner().IsDestroyed() && c->IsActiveAndEnabled())
            Guarded(what, [&] { (c->*notify)(); });
}

void World::Pause() {
    // Repeated calls notify once until Resume. Frame does not look at paused_, so pausing alone
    // does not hold time still.
    if (paused_) return;
    paused_ = true;
    NotifyLifecycle("OnPause", &Component::OnPause);
}

void World::Resume() {
    if (!paused_) return;
    paused_ = false;
    NotifyLifecycle("OnResume", &Component::OnResume);
}

void World::Quit() {
    // Nothing resets this flag, so OnQuit goes out once in the world's life.
    if (quitNotified_) return;
    quitNotified_ = true;
    NotifyLifecycle("OnQuit", &Component::OnQuit);
}

KeyValueStore& World::Store() const {
    // Services are optional when the world is built, and asking for an absent one throws, here as
    // in Clock, Credentials and Rng. Browser falls back to a LogUrlOpener instead.
    if (!services_.Store) throw std::logic_error("world has no key-value store");
    return *services_.Store;
}

WallClock& World::Clock() const {
    if (!services_.Clock) throw std::logic_error("world has no wall clock");
    return *services_.Clock;
}

CredentialStore& World::Credentials() const {
    if (!services_.Credentials) throw std::logic_error("world has no credential store");
    return *services_.Credentials;
}

UrlOpener& World::Browser() const {
    static LogUrlOpener logOnly;
    return services_.Browser != nullptr ? *services_.Browser : logOnly;
}

Random& World::Rng() const {
    if (!services_.Rng) throw std::logic_error("world has no random source");
    return *services_.Rng;
}

}  // namespace hexolo
