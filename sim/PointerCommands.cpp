// Driver commands that play with the finger: raw pointer events, and drags of tray stacks over
// and onto board cells.
#include <string>

#include "board/CellLane.h"
#include "play/GameController.h"
#include "scene/GameScene.h"
#include "sim/Commands.h"
#include "sim/JsonWriter.h"
#include "sim/LevelProbe.h"
#include "sim/SimArgs.h"
#include "sim/SimDriver.h"
#include "sim/SimState.h"

namespace hexolo {

namespace {

// Takes whole numbers only. Integers within these bounds fit a float exactly, so the conversion
// loses nothing.
float Coordinate(const std::string& text, const char* what) {
    return static_cast<float>(SimArgs::Int(text, -100000, 100000, what));
}

// Accepts 0, 1 and 2. The drag uses the slot as an index into the tray without a test of its own,
// so this check has to come first.
int SlotArg(const std::string& text) {
    const auto slot = ParseSimInteger(text);
    if (!slot || *slot < 0 || *slot > 2) throw SimError{"bad slot: " + text};
    return static_cast<int>(*slot);
}

// Sends a single event and runs no frame. A press stays down across commands until an "up" is
// sent, so a script can run frames between the phases.
void Pointer(SimDriver& driver, const SimCommand& command, JsonWriter& /*out*/) {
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
    const Vec2 at{Coordinate(command.Args[1], "x"), Coordinate(command.Args[2], "y")};
    driver.SendPointer(phase, at);
}

void Place(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    if (command.Args.size() != 3) throw SimError{"usage: place S R C"};
    const int slot = SlotArg(command.Args[0]);
    CellLane* cell = LevelProbe::CellArg(driver.Scene(), command, 1);
    GameController& game = *driver.Scene().Game;
    // The count is taken before the drag because picking a stack up is not enough: the drop may be
    // refused. A count going from 7 to 8 means placed; one that stays at 7 means not.
    const int32_t movesBefore = game.CountMove;
    Vec2 screen;
    const bool picked = LevelProbe::DragOver(driver, slot, cell, screen);
    // A failed pick has already been released inside the drag, so a second release is not sent.
    // After a good one, the stack is dropped where the finger ended.
    if (picked) driver.SendPointer(PointerPhase::Up, screen);
    out.Key("placed").Bool(picked && game.CountMove > movesBefore);
}

// Unlike a placement, this leaves the finger down after a good pick, so the stack keeps hanging
// over the cell. The hover state is written after the drag, to show its effect, and a later
// "pointer up" ends it.
void Hover(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    if (command.Args.size() != 3) throw SimError{"usage: hover S R C"};
    const int slot = SlotArg(command.Args[0]);
    CellLane* cell = LevelProbe::CellArg(driver.Scene(), command, 1);
    Vec2 screen;
    out.Key("picked").Bool(LevelProbe::DragOver(driver, slot, cell, screen));
    SimState::WriteHover(out, *driver.Scene().Game);
}

}  // namespace

void RegisterPointerCommands(SimDriver& driver) {
    SimDriver* d = &driver;
    driver.Register("pointer", [d](const SimCommand& c, JsonWriter& o) { Pointer(*d, c, o); });
    driver.Register("place", [d](const SimCommand& c, JsonWriter& o) { Place(*d, c, o); });
    driver.Register("hover", [d](const SimCommand& c, JsonWriter& o) { Hover(*d, c, o); });
}

}  // namespace hexolo
