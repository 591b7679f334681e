// Driver commands that play: raw pointer events, drags of tray stacks over and onto board
// cells, and remote settings.
#include <climits>

#include "board/CellHexa.h"
#include "board/CellLane.h"
#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "play/GameController.h"
#include "scene/GameScene.h"
#include "services/ads/PluginController.h"
#include "sim/JsonWriter.h"
#include "sim/SimDriver.h"
#include "sim/SimState.h"

namespace hexolo {

namespace {

constexpr int kSettleFrames = 10;  // the lifted tiles glide under the finger in 0.1 s

// Accepts whole numbers up to 100000 either way, a range that a float holds exactly. Anything else
// throws with `what` naming the argument, so an x of 100001 gives "bad x: 100001".
float NumberArg(const std::string& text, const char* what) {
    const auto value = ParseSimInteger(text);
    if (!value || *value < -100000 || *value > 100000)
        throw SimError{std::string("bad ") + what + ": " + text};
    return static_cast<float>(*value);
}

}  // namespace

void SimDriver::RegisterPlayCommands() {
    Register("pointer", [this](const SimCommand& c, JsonWriter& o) { Pointer(c, o); });
    Register("place", [this](const SimCommand& c, JsonWriter& o) { Place(c, o); });
    Register("hover", [this](const SimCommand& c, JsonWriter& o) { Hover(c, o); });
    Register("remote", [this](const SimCommand& c, JsonWriter& o) { Remote(c, o); });
}

// Queues one event and runs one frame, so a press, a drag and a release sent in turn fall in
// separate frames and callers can read the game's reaction right after the call. `phase` is cast
// straight back to PointerPhase and must be one of its values.
void SimDriver::SendPointer(int phase, const Vec2& screen) {
    world_.GetInput().QueuePointer({static_cast<PointerPhase>(phase), screen});
    Frame();
}

// The phase and both coordinates are checked before anything is sent, so a bad argument leaves the
// game as it was.
void SimDriver::Pointer(const SimCommand& command, JsonWriter& /*out*/) {
    if (command.Args.size() != 3) throw SimError{"usage: pointer down|drag|up X Y"};
    const std::string& kind = command.Args[0];
    PointerPhase phase;
    if (kind == "down")
        phase = PointerPhase::Down;
    else if (kind == "drag")
        phase = PointerPhase::Drag;
    else if (kind == "up")
        phase = PointerPhase::Up;
    else
        throw SimError{"bad pointer phase: " + kind};
    const Vec2 at{NumberArg(command.Args[1], "x"), NumberArg(command.Args[2], "y")};
    SendPointer(static_cast<int>(phase), at);
}

// Reads the row at `first` and the column right after it: `place 0 2 3` calls this with 1 and gets
// row 2, column 3. The caller must have checked the argument count. The result is never null,
// since a hole in the map throws like a cell off the board.
CellLane* SimDriver::CellArg(const SimCommand& command, size_t first) const {
    const GameController& game = *scene_.Game;
    const auto row = ParseSimInteger(command.Args[first]);
    const auto col = ParseSimInteger(command.Args[first + 1]);
    // The order matters: the row must be known to be in range before its own length can bound the
    // column, and both before the entry is read.
    if (!row || !col || *row < 0 || *col < 0 ||
        *row >= static_cast<long long>(game.ListCellMap.size()) ||
        *col >= static_cast<long long>(game.ListCellMap[static_cast<size_t>(*row)].size()) ||
        game.ListCellMap[static_cast<size_t>(*row)][static_cast<size_t>(*col)] == nullptr)
        throw SimError{"no cell at " + command.Args[first] + " " + command.Args[first + 1]};
    return game.ListCellMap[static_cast<size_t>(*row)][static_cast<size_t>(*col)];
}

// Presses on the tray slot and drags its stack over `cell`. On true the finger is still down at
// `screen`, and the caller decides whether to release it; on false it has been lifted again.
// `slot` indexes BottomCell unchecked, so callers limit it to 0..2 first.
bool SimDriver::DragOver(int slot, CellLane* cell, Vec2& screen) {
    GameController& game = *scene_.Game;
    Camera* cam = world_.MainCamera();
    if (cam == nullptr) throw SimError{"no camera"};
    CellLane* tray = game.BottomCell[static_cast<size_t>(slot)];
    const Vec3 slotScreen = cam->WorldToScreenPoint(tray->Owner().Position());
    screen = {slotScreen.x, slotScreen.y};
    SendPointer(static_cast<int>(PointerPhase::Down), screen);
    // The press counts only if the game started a drag and chose this very slot.
    if (!game.IsDragLane || game.selectId != slot) {
        SendPointer(static_cast<int>(PointerPhase::Up), screen);  // lift the finger again
        return false;
    }
    // Aim the carrier, let the tiles settle under it, then correct by where the probe (the
    // bottom tile, raised 0.3) actually hangs.
    const Vec3 target = cell->Owner().Position();
    // The aim starts at the cell and is shifted by the error left after each pass. If the target x
    // is 2 and the probe settles at 1.8, the aim moves to 2.2 for the next pass; later errors add
    // to that shifted aim.
    Vec3 aim = target;
    for (int pass = 0; pass < 3; ++pass) {
        // Turns the carrier's wanted place into the finger's: with an aim y of 1, a spaceTouchY of
        // 2 and the camera at y 0.5, the finger goes to y -0.5.
        const Vec3 w{aim.x, aim.y - game.spaceTouchY + cam->Owner().Position().y, 0};
        const Vec3 s = cam->WorldToScreenPoint(w);
        screen = {s.x, s.y};
        SendPointer(static_cast<int>(PointerPhase::Drag), screen);
        // These frames carry no new pointer event. Measuring the probe before the tiles have
        // caught up would take their lag for an aiming error.
        for (int i = 0; i < kSettleFrames; ++i) Frame();
        // Without tiles there is no probe to measure, so the uncorrected position stands.
        if (tray->ListHexaObject.empty()) break;
        const Vec3 probe = tray->ListHexaObject[0]->Owner().Position() + Vec3{0, 0.3f, 0};
        aim = aim + Vec3{target.x - probe.x, target.y - probe.y, 0};
    }
    // Repeats the last position now that the tiles are at rest, so the game handles one more drag
    // with the probe where it settled before the caller releases or reads the marks.
    SendPointer(static_cast<int>(PointerPhase::Drag), screen);
    return true;
}

// Answers false, not an error, when the stack could not be picked up or the drop was not counted.
// CountMove is read before the drag and again after the release's single frame, so only a move
// counted by then gives true.
void SimDriver::Place(const SimCommand& command, JsonWriter& out) {
    if (command.Args.size() != 3) throw SimError{"usage: place S R C"};
    const auto slot = ParseSimInteger(command.Args[0]);
    if (!slot || *slot < 0 || *slot > 2) throw SimError{"bad slot: " + command.Args[0]};
    CellLane* cell = CellArg(command, 1);
    GameController& game = *scene_.Game;
    const int32_t movesBefore = game.CountMove;
    Vec2 screen;
    const bool picked = DragOver(static_cast<int>(*slot), cell, screen);
    if (picked) SendPointer(static_cast<int>(PointerPhase::Up), screen);
    out.Key("placed").Bool(picked && game.CountMove > movesBefore);
}

// Leaves the finger down after a successful pick, so the drag goes on into the next command; a
// `pointer up X Y` ends it. The marks are written even when nothing was picked.
void SimDriver::Hover(const SimCommand& command, JsonWriter& out) {
    if (command.Args.size() != 3) throw SimError{"usage: hover S R C"};
    const auto slot = ParseSimInteger(command.Args[0]);
    if (!slot || *slot < 0 || *slot > 2) throw SimError{"bad slot: " + command.Args[0]};
    CellLane* cell = CellArg(command, 1);
    Vec2 screen;
    out.Key("picked").Bool(DragOver(static_cast<int>(*slot), cell, screen));
    SimState::WriteHover(out, *scene_.Game);
}

void SimDriver::Remote(const SimCommand& command, JsonWriter& out) {
    if (command.Args.size() != 2) throw SimError{"usage: remote KEY VALUE"};
    PluginController* plugin = PluginController::Instance;
    if (plugin == nullptr) throw SimError{"no ad and configuration controller"};
    const std::string& key = command.Args[0];
    const auto value = ParseSimInteger(command.Args[1]);
    // Checked before the cast, as a value such as 3000000000 does not fit 32 bits.
    if (!value || *value < INT32_MIN || *value > INT32_MAX)
        throw SimError{"bad value: " + command.Args[1]};
    const auto v = static_cast<int32_t>(*value);
    if (key == "algorithm_type")
        plugin->algorithm_type = v;
    else if (key == "next_game")
        plugin->next_game = v;
    else if (key == "time_watchads")
        plugin->time_watchads = v;
    else if (key == "ads_break")
        plugin->ads_break = v;
    else if (key == "ads_resume")
        plugin->ads_resume = v;
    else
        throw SimError{"unknown remote setting: " + key};
    out.Key("key").String(key).Key("value").Int(v);
}

}  // namespace hexolo
