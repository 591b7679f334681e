#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/TweenSystem.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/input/Input.h"
#include "engine/platform/Random.h"
#include "engine/render/VectorSprite.h"

namespace hexolo {

class Camera;
class KeyValueStore;
class WallClock;
class Random;
class CredentialStore;
class UrlOpener;

struct WorldConfig {
    float FixedDeltaTime = 0.02f;    // fixed-rate tick length
    int MaxFixedTicksPerFrame = 5;   // the accumulator drops time beyond this
    float MaxDeltaTime = 1.f / 3.f;  // longer frames (a stall, a debugger) count as this long
    int ScreenWidth = 1080;          // pixels, portrait
    int ScreenHeight = 1920;
};

// What the world hands to game code besides the scene: the store, the wall clock and the
// seeded random sources. Not owned. Rng serves the game's rules (deals, revives, plans) only;
// CosmeticRng serves looks (particles, pauses, flights), so that how long a player waits never
// changes the game. Without a CosmeticRng the world keeps one of its own.
struct WorldServices {
    KeyValueStore* Store = nullptr;
    WallClock* Clock = nullptr;
    Random* Rng = nullptr;
    CredentialStore* Credentials = nullptr;  // secrets, kept apart from the plain store
    UrlOpener* Browser = nullptr;            // when null, addresses go to the log
    Random* CosmeticRng = nullptr;
};

// Draws the scene at the end of a frame; the windowed build provides one.
class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual void Draw(World& world) = 0;
};

// The scene and its frame loop. Frame(dt) runs, in this order: Start of components made
// before this frame, input events, fixed-rate ticks (FixedUpdate), Update, routines, tweens,
// deferred destroys, draw. Objects, components, routines and tweens made during a frame take
// part from the next frame on.
class World {
  public:
    explicit World(WorldConfig config = {}, WorldServices services = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Object* CreateObject(std::string name, Object* parent = nullptr);
    // Marks the object and its subtree; they are removed at the end of the frame (or at
    // once when called outside a frame). Its routines and tweens stop now.
    void Destroy(Object* object);
    void Frame(float dt);

    const std::vector<Object*>& Roots() const { return roots_; }
    Object* Find(std::string_view name) const;  // depth-first by name
    size_t ObjectCount() const { return objects_.size(); }

    double Time() const { return time_; }
    float DeltaTime() const { return deltaTime_; }
    uint64_t FrameCount() const { return frame_; }
    bool InFrame() const { return inFrame_; }
    const WorldConfig& Config() const { return config_; }

    Input& GetInput() { return input_; }
    TweenSystem& Tweens() { return tweens_; }
    RoutineScheduler& Routines() { return routines_; }

    Camera* MainCamera() const { return mainCamera_; }
    void SetMainCamera(Camera* camera) { mainCamera_ = camera; }
    void SetRenderer(Renderer* renderer) { renderer_ = renderer; }

    int ScreenWidth() const { return config_.ScreenWidth; }
    int ScreenHeight() const { return config_.ScreenHeight; }
    void SetScreenSize(int width, int height);

    // The app's lifecycle, from the platform (window minimised, restored or closed) or the
    // driver. Every enabled component on an active object hears it, in creation order; a pause
    // while paused, a resume while running and a second quit are ignored.
    void Pause();
    void Resume();
    void Quit();
    bool Paused() const { return paused_; }
    bool QuitNotified() const { return quitNotified_; }

    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Services; each is asserted present where it is used.
    KeyValueStore& Store() const;
    WallClock& Clock() const;
    Random& Rng() const;
    CredentialStore& Credentials() const;
    UrlOpener& Browser() const;
    Random& CosmeticRng() { return services_.CosmeticRng ? *services_.CosmeticRng : ownCosmetic_; }
    const WorldServices& Services() const { return services_; }

    // Sprites drawn from SVG, registered by the scene, rasterised by the front end.
    VectorSpriteRegistry& VectorSprites() { return vectorSprites_; }
    const VectorSpriteRegistry& VectorSprites() const { return vectorSprites_; }

  private:
    friend class Object;
    friend class Component;
    void Register(Component* c);
    void MarkDestroyed(Object* o);
    // A component comes into live_ or leaves it.
    void Wake(Component* c);
    void Sleep(Component* c);
    template <class F>
    void EachLive(F&& call);
    void FlushDestroyed();
    void RemoveRoot(Object* o);
    void NotifyLifecycle(const char* what, void (Component::*notify)());

    WorldConfig config_;
    WorldServices services_;
    Random ownCosmetic_{0, Random::kCosmeticStream};
    std::vector<std::shared_ptr<Object>> objects_;
    std::vector<Object*> roots_;
    std::vector<Component*> components_;  // creation order; null where destroyed
    // Creation order: every component that is or may be active and enabled (notified of it,
    // or on an object being destroyed); the frame's passes walk these only.
    std::vector<Component*> live_;
    uint64_t serials_ = 0;
    std::vector<Object*> pendingDestroy_;
    RoutineScheduler routines_;
    TweenSystem tweens_;
    Input input_;
    VectorSpriteRegistry vectorSprites_;
    Camera* mainCamera_ = nullptr;
    Renderer* renderer_ = nullptr;
    double time_ = 0;
    double fixedAccumulator_ = 0;
    float deltaTime_ = 0;
    uint64_t frame_ = 0;
    bool inFrame_ = false;
    bool tearingDown_ = false;
    bool paused_ = false;
    bool quitNotified_ = false;
    int targetFrameRate_ = -1;
};

}  // namespace hexolo
