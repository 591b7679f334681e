// Driver commands of the level: start a level, a one-off record for it, set or deal the tray,
// wait until nothing moves; and the level's part of `state`.
#include <climits>
#include <string>

#include "board/CellLane.h"
#include "board/catalogue/StackText.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "play/GameController.h"
#include "play/notices/NotificationTarget.h"
#include "play/tray/TrayGenerator.h"
#include "scene/GameScene.h"
#include "sim/Commands.h"
#include "sim/JsonWriter.h"
#include "sim/LevelProbe.h"
#include "sim/SimArgs.h"
#include "sim/SimDriver.h"
#include "sim/SimState.h"

namespace hexolo {

namespace {

void Level(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    SimArgs::Expect(command, 1, 1, "level N");
    // The upper limit leaves room for level + 1 in an int32_t.
    const auto level =
        static_cast<int32_t>(SimArgs::Int(command.Args[0], 0, INT32_MAX - 1, "level"));
    const GameScene& scene = driver.Scene();
    GameController& game = *scene.Game;
    const auto catalogue = game.LevelRecordSource;
    // A pending record stands in for the level source during this one ShowLevel call, repeated
    // attempts included, and is then used up. The text is copied into the lambda before the reset.
    if (auto& record = driver.PendingRecord()) {
        game.LevelRecordSource = [text = *record](int32_t) { return text; };
        record.reset();
    }
    game.ShowLevel(level);
    // Put back before the failure check below, so the throw does not leave the one-off record
    // installed.
    game.LevelRecordSource = catalogue;
    // A load that gave up went back to the home screen: nothing to wait for, and an error.
    if (game.CountErrorLoadMap >= GameController::MaxLoadAttempts)
        throw SimError{"level " + std::to_string(level) + " could not be loaded (" +
                       std::to_string(game.CountErrorLoadMap) +
                       " attempts); the home screen is shown"};
    // A load that builds shows the goal notice first; the screen counts once it has gone.
    const auto settled = [&scene] {
        const NotificationTarget* goal = scene.Game->NotifyTarget;
        const bool goalShowing = goal != nullptr && goal->Owner().ActiveSelf();
        // The goal notice has to be gone in either case; after that the wait ends on a visible
        // level or on another notice that is waiting.
        return !goalShowing && (LevelProbe::LevelShown(scene) || LevelProbe::NoticeWaits(scene));
    };
    const int frames = driver.RunUntil(settled);
    out.Key("level").Int(game.CurrentLevel);
    out.Key("frames").Int(frames);
    // The two flags are read afresh after the run and tell which of the conditions ended it.
    out.Key("shown").Bool(LevelProbe::LevelShown(scene));
    out.Key("notice").Bool(LevelProbe::NoticeWaits(scene));
    out.Key("loadErrors").Int(game.CountErrorLoadMap);
}

void Record(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    SimArgs::Expect(command, 1, 1, "record TEXT");
    // Replaces an earlier record that has not been used yet. The text waits here until the next
    // level or start command takes it.
    driver.PendingRecord() = command.Args[0];
    out.Key("record").String(command.Args[0]);
}

void Tray(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    SimArgs::Expect(command, 1, 2, "tray S TEXT");
    GameController& game = *driver.Scene().Game;
    // The size is cast to a signed type before 1 is taken off: an empty tray then gives an upper
    // limit of -1, where unsigned arithmetic would wrap round to a huge slot number.
    const auto slotIndex = static_cast<size_t>(SimArgs::Int(
        command.Args[0], 0, static_cast<long long>(game.BottomCell.size()) - 1, "slot"));
    // TEXT may be left out; the parser then gets empty text.
    const std::string text = command.Args.size() > 1 ? command.Args[1] : std::string();
    const auto runs = ParseStackText(text);
    if (!runs) throw SimError{"bad stack text: " + text};
    // Each colour needs both a place in the generator's table and a material in the game. All runs
    // are checked before the slot is touched, so a refused command leaves the tray as it was.
    for (const DataHexa& run : *runs)
        if (run.ColorId >= TrayGenerator::ColourTableSize ||
            static_cast<size_t>(run.ColorId) >= game.ListCellMaterial.size())
            throw SimError{"no tile colour " + std::to_string(run.ColorId)};
    CellLane* slot = game.BottomCell[slotIndex];
    game.ClearCell(*slot);
    // Cancelled before the positions are reset, since a tween still running on the object would
    // move it away again on a later frame.
    driver.GetWorld().Tweens().Cancel(slot->MoveObject);
    slot->MoveObject->SetLocalPosition({});
    slot->HexaObject->SetLocalPosition({});
    // The runs have to be in place before ShowSpawn, so that the slot shows the new stack and not
    // the old data.
    slot->DataCell = *runs;
    slot->ShowSpawn();
    SimState::WriteTray(out, game);
}

void Deal(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    SimArgs::Expect(command, 0, 0, "deal");
    GameController& game = *driver.Scene().Game;
    // As the refresh does: the old stacks' tiles are parked before the new ones are built.
    for (CellLane* slot : game.BottomCell)
        if (slot != nullptr) game.ClearCell(*slot);
    // The data for the slots is created first and shown second; the other way round, the tray
    // would show what was there before the deal.
    game.CreateNextDataBottomCell();
    game.ShowBottomCell();
    SimState::WriteTray(out, game);
}

void WaitIdle(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    SimArgs::Expect(command, 0, 0, "wait-idle");
    const int frames = driver.RunUntil([&driver] { return !LevelProbe::Busy(driver); });
    out.Key("frames").Int(frames);
    // Busy is asked again after the run, so "idle" reports how things stand at the end even if the
    // wait stopped for another reason.
    out.Key("idle").Bool(!LevelProbe::Busy(driver));
}

}  // namespace

void RegisterLevelCommands(SimDriver& driver) {
    // Held by the lambdas below, which look up the scene and its game on each call instead of
    // keeping references from registration.
    SimDriver* d = &driver;
    driver.Register("level", [d](const SimCommand& c, JsonWriter& o) { Level(*d, c, o); });
    driver.Register("record", [d](const SimCommand& c, JsonWriter& o) { Record(*d, c, o); });
    driver.Register("tray", [d](const SimCommand& c, JsonWriter& o) { Tray(*d, c, o); });
    driver.Register("deal", [d](const SimCommand& c, JsonWriter& o) { Deal(*d, c, o); });
    driver.Register("wait-idle", [d](const SimCommand& c, JsonWriter& o) { WaitIdle(*d, c, o); });
    driver.AddState([d](JsonWriter& o) { SimState::WriteLevel(o, *d->Scene().Game); });
}

}  // namespace hexolo
