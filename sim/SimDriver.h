#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Vector.h"
#include "sim/SimCommand.h"
#include "tools/ToolScene.h"

namespace hexolo {

class World;
class Object;
class Button;
class ManualWallClock;
class JsonWriter;
class KillPointStore;
struct GameScene;

// Runs driver commands against a built game scene, one command per call, and answers each
// with one JSON text: {"ok":true,...} or {"ok":false,"error":"..."}. A failed command changes
// nothing. Frames are 1/60 s; a manual clock (when given) moves with them.
//
// The commands live in one file per subsystem (sim/*Commands.cpp); each registers its commands,
// the buttons `button` can press and its sections of the `state` answer (sim/Commands.h).
class SimDriver {
  public:
    static constexpr float FrameTime = 1.f / 60.f;
    static constexpr float MaxWaitSeconds = 30.f;
    using Handler = std::function<void(const SimCommand&, JsonWriter&)>;

    // `clock` is null when the wall clock is the system's.
    SimDriver(World& world, GameScene& scene, ManualWallClock* clock);

    // The answer to one input line; nothing for blank lines and comments.
    std::optional<std::string> Execute(std::string_view line);
    bool QuitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }

    // Runs one frame and moves the manual clock with it.
    void Frame();
    // Runs frames until `done` holds or the wait limit is reached; the number of frames run.
    int RunUntil(const std::function<bool()>& done);
    static int MaxWaitFrames();
    // One pointer event at screen pixel `at` (y up), then one frame.
    void SendPointer(PointerPhase phase, Vec2 at);

    // Set by the owner of the world for `restart`: ends the scene as a closed app would and
    // builds it again on the same store, into the same World and GameScene objects.
    std::function<void()> RestartScene;
    // Set by the owner of the world for `tool`: ends the scene and builds the developer tool's
    // scene in its place, into the same World and GameScene objects.
    std::function<void(ToolKind)> OpenTool;
    // Set by the owner when its store can play a kill (`kill-after`); `restart` revives it.
    KillPointStore* KillPoint = nullptr;

    // --- For the command files ---------------------------------------------------------------
    void Register(std::string name, Handler handler);
    // A button `button HANDLER` presses: the first object called `objectName` with a button,
    // at or below `root()` (asked at press time; null when the screen does not exist).
    void AddButton(std::string handler, std::function<Object*()> root, std::string objectName);
    // The button of `handler`; null when its screen has none; throws for an unknown handler.
    Button* FindButton(std::string_view handler) const;
    // A section of the `state` answer; sections are written in the order they were added.
    void AddState(std::function<void(JsonWriter&)> section);
    void WriteState(JsonWriter& out) const;

    World& GetWorld() const { return world_; }
    GameScene& Scene() const { return scene_; }
    ManualWallClock* Clock() const { return clock_; }
    // The record the next `level` or `start` builds from, once.
    std::optional<std::string>& PendingRecord() { return nextRecord_; }

  private:
    struct ButtonEntry {
        std::function<Object*()> Root;
        std::string ObjectName;
    };

    World& world_;
    GameScene& scene_;
    ManualWallClock* clock_;
    double clockCarry_ = 0;
    std::optional<std::string> nextRecord_;
    bool quit_ = false;
    std::map<std::string, Handler, std::less<>> handlers_;
    std::map<std::string, ButtonEntry, std::less<>> buttons_;
    std::vector<std::function<void(JsonWriter&)>> stateSections_;
};

}  // namespace hexolo
