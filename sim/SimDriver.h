#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "sim/SimCommand.h"

namespace hexolo {

class World;
class CellLane;
class ManualWallClock;
class JsonWriter;
struct GameScene;

// Runs driver commands against a built game scene, one command per call, and answers each
// with one JSON text: {"ok":true,...} or {"ok":false,"error":"..."}. A failed command changes
// nothing. Frames are 1/60 s; a manual clock (when given) moves with them.
class SimDriver {
  public:
    static constexpr float FrameTime = 1.f / 60.f;
    static constexpr float MaxWaitSeconds = 30.f;

    // `clock` is null when the wall clock is the system's.
    SimDriver(World& world, GameScene& scene, ManualWallClock* clock);

    // The answer to one input line; nothing for blank lines and comments.
    std::optional<std::string> Execute(std::string_view line);
    bool QuitRequested() const { return quit_; }

    // Runs one frame and moves the manual clock with it.
    void Frame();

    // Set by the owner of the world for `restart`: ends the scene as a closed app would and
    // builds it again on the same store, into the same World and GameScene objects.
    std::function<void()> RestartScene;

  private:
    using Handler = std::function<void(const SimCommand&, JsonWriter&)>;

    void Register(std::string name, Handler handler);
    void Level(const SimCommand& command, JsonWriter& out);
    void Record(const SimCommand& command, JsonWriter& out);
    void Tray(const SimCommand& command, JsonWriter& out);
    void Frames(const SimCommand& command, JsonWriter& out);
    void WaitIdle(const SimCommand& command, JsonWriter& out);
    void Clock(const SimCommand& command, JsonWriter& out);
    void Deal(const SimCommand& command, JsonWriter& out);
    void State(const SimCommand& command, JsonWriter& out);
    void Store(const SimCommand& command, JsonWriter& out);
    void Quit(const SimCommand& command, JsonWriter& out);
    // Window pixels of the cells, tray slots and shown buttons (SimWhereCommand.cpp).
    void Where(const SimCommand& command, JsonWriter& out);
    // Play: pointer events, drags of tray stacks onto cells, remote settings.
    void Pointer(const SimCommand& command, JsonWriter& out);
    void Place(const SimCommand& command, JsonWriter& out);
    void Hover(const SimCommand& command, JsonWriter& out);
    void Remote(const SimCommand& command, JsonWriter& out);
    void RegisterPlayCommands();
    void Restart(const SimCommand& command, JsonWriter& out);
    void RegisterRestartCommand();
    void SendPointer(int phase, const Vec2& screen);
    // Drags tray slot `slot` until the stack hangs over `cell`; false when it could not be picked.
    bool DragOver(int slot, CellLane* cell, Vec2& screen);
    CellLane* CellArg(const SimCommand& command, size_t first) const;
    // Boosters: in-level buttons by their handler's name, taps on cells, swap-mode drags.
    void PressButton(const SimCommand& command, JsonWriter& out);
    void Tap(const SimCommand& command, JsonWriter& out);
    void Swap(const SimCommand& command, JsonWriter& out);
    void RegisterBoosterCommands();
    // Home and result screens: the app's start-up, waiting for a screen, the next load's
    // record, coins for the wallet, and the "screen" part of `state`.
    void StartUp(const SimCommand& command, JsonWriter& out);
    void WaitScreen(const SimCommand& command, JsonWriter& out);
    void NextRecord(const SimCommand& command, JsonWriter& out);
    void Coins(const SimCommand& command, JsonWriter& out);
    void WriteScreen(JsonWriter& out) const;
    std::string ScreenName() const;
    bool LevelSettled() const;
    void RegisterMetaCommands();

    bool Busy() const;
    bool LevelShown() const;
    bool NoticeWaits() const;

    World& world_;
    GameScene& scene_;
    ManualWallClock* clock_;
    double clockCarry_ = 0;
    std::optional<std::string> nextRecord_;
    bool quit_ = false;
    std::map<std::string, Handler> handlers_;
};

// A command's arguments are wrong: answered as {"ok":false,"error":message}.
struct SimError {
    std::string Message;
};

}  // namespace hexolo
