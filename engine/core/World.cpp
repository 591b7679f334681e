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
    auto roots = roots_;
    for (Object* r : roots) MarkDestroyed(r);
    FlushDestroyed();
}

Object* World::CreateObject(std::string name, Object* parent) {
    auto obj = std::shared_ptr<Object>(new Object(*this, std::move(name)));
    Object* raw = obj.get();
    objects_.push_back(std::move(obj));
    roots_.push_back(raw);
    if (parent) raw->SetParent(parent, false);
    return raw;
}

void World::Register(Component* c) {
    c->createdFrame_ = frame_;
    components_.push_back(c);
    unstarted_.push_back(c);
    updaters_.push_back(c);
    fixedUpdaters_.push_back(c);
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
    bool active = root->ActiveInHierarchy();
    std::vector<Object*> stack{root};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (o->destroyPending_) continue;
        o->destroyPending_ = true;
        bool objActive = active && o->ActiveInHierarchy();
        for (auto& cp : o->components_) {
            Component* c = cp.get();
            routines_.StopAllOf(c);
            tweens_.Cancel(c);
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
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (Object* o : batch)
            for (auto& cp : o->components_) {
                Component* c = cp.get();
                if (c->destroyed_) continue;
                c->destroyed_ = true;
                Guarded("OnDestroy", [&] { c->OnDestroy(); });
                routines_.StopAllOf(c);
            }
        for (Object* o : batch) {
            if (!o->parent_ || !o->parent_->destroyPending_) o->DetachFromParent();
        }
        std::erase_if(components_, [](Component* c) { return c && c->destroyed_; });
        for (auto* list : {&unstarted_, &updaters_, &fixedUpdaters_})
            std::erase_if(*list, [](Component* c) { return c->destroyed_; });
        std::erase_if(objects_,
                      [](const std::shared_ptr<Object>& p) { return p->destroyPending_; });
    }
}

Object* World::Find(std::string_view name) const {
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
    dt = std::min(dt, config_.MaxDeltaTime);
    inFrame_ = true;
    ++frame_;
    deltaTime_ = dt;
    time_ += dt;
    routines_.SetFrame(frame_);
    tweens_.SetFrame(frame_);

    // Components made during this frame wait for the next one. Each pass walks its list in
    // creation order and drops those whose call turned out to be the base one, which does
    // nothing; what a call makes is looked at from the next frame.
    auto pass = [&](std::vector<Component*>& list, bool Component::*without, auto&& call) {
        const size_t n = list.size();
        size_t kept = 0;
        for (size_t i = 0; i < n; ++i) {
            Component* c = list[i];
            if (c->destroyed_ || c->*without) continue;
            if (c->started_ && c->createdFrame_ < frame_ && c->IsActiveAndEnabled()) call(c);
            if (!(c->*without)) list[kept++] = c;
        }
        list.erase(list.begin() + static_cast<ptrdiff_t>(kept),
                   list.begin() + static_cast<ptrdiff_t>(n));
    };

    // Only those not started yet are looked at: most components started long ago. Those made
    // by a Start are kept for the next frame.
    const size_t waiting = unstarted_.size();
    size_t kept = 0;
    for (size_t i = 0; i < waiting; ++i) {
        Component* c = unstarted_[i];
        if (c->started_ || c->destroyed_) continue;
        if (c->createdFrame_ < frame_ && c->IsActiveAndEnabled()) {
            c->started_ = true;
            Guarded("Start", [&] { c->Start(); });
            continue;
        }
        unstarted_[kept++] = c;
    }
    unstarted_.erase(unstarted_.begin() + static_cast<ptrdiff_t>(kept),
                     unstarted_.begin() + static_cast<ptrdiff_t>(waiting));

    input_.BeginFrame();

    fixedAccumulator_ += dt;
    const double step = config_.FixedDeltaTime;
    int ticks = 0;
    while (fixedAccumulator_ + 1e-9 >= step && ticks < config_.MaxFixedTicksPerFrame) {
        fixedAccumulator_ -= step;
        ++ticks;
        pass(fixedUpdaters_, &Component::noFixedUpdate_, [&](Component* c) {
            Guarded("FixedUpdate", [&] { c->FixedUpdate(static_cast<float>(step)); });
        });
    }
    if (fixedAccumulator_ >= step) fixedAccumulator_ = std::fmod(fixedAccumulator_, step);

    pass(updaters_, &Component::noUpdate_,
         [&](Component* c) { Guarded("Update", [&] { c->Update(dt); }); });

    routines_.Step(frame_, dt);
    tweens_.Step(frame_, dt);
    input_.EndFrame();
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
    if (quitNotified_) return;
    quitNotified_ = true;
    NotifyLifecycle("OnQuit", &Component::OnQuit);
}

KeyValueStore& World::Store() const {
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
