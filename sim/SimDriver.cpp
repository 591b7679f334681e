#include "sim/SimDriver.h"

#include <climits>
#include <cmath>

#include "board/CellHexa.h"
#include "board/CellLane.h"
#include "board/Pencil.h"
#include "board/catalogue/StackText.h"
#include "engine/core/World.h"
#include "engine/platform/WallClock.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/CanvasGroup.h"
#include "play/GameController.h"
#include "play/notices/NotificationNewBooster.h"
#include "play/notices/NotificationTarget.h"
#include "play/tray/TrayGenerator.h"
#include "scene/GameScene.h"
#include "sim/JsonWriter.h"
#include "sim/SimState.h"

namespace hexolo {

namespace {

void ExpectArgs(const SimCommand& command, size_t min, size_t max, const char* usage) {
    if (command.Args.size() < min || command.Args.size() > max)
        throw SimError{std::string("usage: ") + usage};
}

long long IntArg(const std::string& text, long long min, long long max, const char* what) {
    const auto value = ParseSimInteger(text);
    if (!value || *value < min || *value > max)
        throw SimError{std::string("bad ") + what + ": " + text};
    return *value;
}

int MaxWaitFrames() {
    return static_cast<int>(std::lround(SimDriver::MaxWaitSeconds / SimDriver::FrameTime));
}

}  // namespace

SimDriver::SimDriver(World& world, GameScene& scene, ManualWallClock* clock)
    : world_(world), scene_(scene), clock_(clock) {
    Register("level", [this](const SimCommand& c, JsonWriter& o) { Level(c, o); });
    Register("record", [this](const SimCommand& c, JsonWriter& o) { Record(c, o); });
    Register("tray", [this](const SimCommand& c, JsonWriter& o) { Tray(c, o); });
    Register("frames", [this](const SimCommand& c, JsonWriter& o) { Frames(c, o); });
    Register("wait-idle", [this](const SimCommand& c, JsonWriter& o) { WaitIdle(c, o); });
    Register("clock", [this](const SimCommand& c, JsonWriter& o) { Clock(c, o); });
    Register("deal", [this](const SimCommand& c, JsonWriter& o) { Deal(c, o); });
    Register("state", [this](const SimCommand& c, JsonWriter& o) { State(c, o); });
    Register("store", [this](const SimCommand& c, JsonWriter& o) { Store(c, o); });
    Register("quit", [this](const SimCommand& c, JsonWriter& o) { Quit(c, o); });
    Register("where", [this](const SimCommand& c, JsonWriter& o) { Where(c, o); });
    RegisterPlayCommands();
    RegisterBoosterCommands();
    RegisterRestartCommand();
    RegisterMetaCommands();
}

void SimDriver::Register(std::string name, Handler handler) {
    handlers_[std::move(name)] = std::move(handler);
}

std::optional<std::string> SimDriver::Execute(std::string_view line) {
    std::string error;
    const auto command = ParseSimCommand(line, &error);
    JsonWriter out;
    out.BeginObject();
    try {
        if (!command) {
            if (error.empty()) return std::nullopt;
            throw SimError{error};
        }
        const auto handler = handlers_.find(command->Name);
        if (handler == handlers_.end()) throw SimError{"unknown command: " + command->Name};
        // Handlers check every argument before they change anything, then write their fields
        // after "ok".
        JsonWriter fields;
        fields.BeginObject();
        handler->second(*command, fields);
        fields.EndObject();
        const std::string& body = fields.Text();
        return body.size() > 2 ? "{\"ok\":true," + body.substr(1) : std::string("{\"ok\":true}");
    } catch (const SimError& failure) {
        out.Key("ok").Bool(false).Key("error").String(failure.Message);
    } catch (const std::exception& failure) {
        out.Key("ok").Bool(false).Key("error").String(failure.what());
    }
    out.EndObject();
    return out.Text();
}

void SimDriver::Frame() {
    world_.Frame(FrameTime);
    if (clock_ == nullptr) return;
    clockCarry_ += FrameTime;
    const double whole = std::floor(clockCarry_);
    if (whole >= 1) {
        clock_->AdvanceSeconds(static_cast<int64_t>(whole));
        clockCarry_ -= whole;
    }
}

bool SimDriver::LevelShown() const {
    const CanvasGroup* group = scene_.Game->Group;
    return group != nullptr && group->Owner().ActiveInHierarchy() && group->Alpha >= 1.f;
}

bool SimDriver::NoticeWaits() const {
    const NotificationNewBooster* notice = scene_.Game->NotifyNewBooster;
    return notice != nullptr && notice->IsWaiting();
}

bool SimDriver::Busy() const {
    const GameController& game = *scene_.Game;
    for (const auto& weak : game.Pools.ListCellHexa) {
        const auto tile = weak.lock();
        if (tile == nullptr || tile->IsDestroyed()) continue;
        const CellHexa* cell = tile->GetComponent<CellHexa>();
        if (cell != nullptr && !cell->IsIdle()) return true;
    }
    for (const auto& weak : game.Pools.ListPencil) {
        const auto pencil = weak.lock();
        if (pencil != nullptr && !pencil->IsDestroyed() && pencil->ActiveSelf()) return true;
    }
    if (world_.Tweens().IsTweening(game.ParentCell)) return true;
    if (game.HammerObject != nullptr && world_.Tweens().IsTweening(game.HammerObject)) return true;
    for (const CellLane* slot : game.BottomCell)
        if (slot != nullptr && world_.Tweens().IsTweening(slot->MoveObject)) return true;
    return false;
}

void SimDriver::Level(const SimCommand& command, JsonWriter& out) {
    ExpectArgs(command, 1, 1, "level N");
    const auto level = static_cast<int32_t>(IntArg(command.Args[0], 0, INT32_MAX - 1, "level"));
    GameController& game = *scene_.Game;
    const auto catalogue = game.LevelRecordSource;
    if (nextRecord_) {
        game.LevelRecordSource = [record = *nextRecord_](int32_t) { return record; };
        nextRecord_.reset();
    }
    game.ShowLevel(level);
    game.LevelRecordSource = catalogue;
    // A load that gave up shows nothing: there is nothing to wait for.
    const bool gaveUp = game.CountErrorLoadMap >= GameController::MaxLoadAttempts;
    int frames = 0;
    // A load that builds shows the goal notice first; the screen counts once it has gone.
    const auto settled = [this] {
        const NotificationTarget* goal = scene_.Game->NotifyTarget;
        const bool goalShowing = goal != nullptr && goal->Owner().ActiveSelf();
        return !goalShowing && (LevelShown() || NoticeWaits());
    };
    while (!gaveUp && !settled() && frames < MaxWaitFrames()) {
        Frame();
        ++frames;
    }
    out.Key("level").Int(game.CurrentLevel);
    out.Key("frames").Int(frames);
    out.Key("shown").Bool(LevelShown());
    out.Key("notice").Bool(NoticeWaits());
    out.Key("loadErrors").Int(game.CountErrorLoadMap);
}

void SimDriver::Record(const SimCommand& command, JsonWriter& out) {
    ExpectArgs(command, 1, 1, "record TEXT");
    nextRecord_ = command.Args[0];
    out.Key("record").String(*nextRecord_);
}

void SimDriver::Tray(const SimCommand& command, JsonWriter& out) {
    ExpectArgs(command, 1, 2, "tray S TEXT");
    GameController& game = *scene_.Game;
    const auto slotIndex = static_cast<size_t>(
        IntArg(command.Args[0], 0, static_cast<long long>(game.BottomCell.size()) - 1, "slot"));
    const std::string text = command.Args.size() > 1 ? command.Args[1] : std::string();
    const auto runs = ParseStackText(text);
    if (!runs) throw SimError{"bad stack text: " + text};
    for (const DataHexa& run : *runs)
        if (run.ColorId >= TrayGenerator::ColourTableSize ||
            static_cast<size_t>(run.ColorId) >= game.ListCellMaterial.size())
            throw SimError{"no tile colour " + std::to_string(run.ColorId)};
    CellLane* slot = game.BottomCell[slotIndex];
    game.ClearCell(*slot);
    world_.Tweens().Cancel(slot->MoveObject);
    slot->MoveObject->SetLocalPosition({});
    slot->HexaObject->SetLocalPosition({});
    slot->DataCell = *runs;
    slot->ShowSpawn();
    SimState::WriteTray(out, game);
}

void SimDriver::Frames(const SimCommand& command, JsonWriter& out) {
    ExpectArgs(command, 1, 1, "frames N");
    const long long frames = IntArg(command.Args[0], 0, 10'000'000, "frame count");
    for (long long i = 0; i < frames; ++i) Frame();
    out.Key("frames").Int(frames);
}

void SimDriver::WaitIdle(const SimCommand& command, JsonWriter& out) {
    ExpectArgs(command, 0, 0, "wait-idle");
    int frames = 0;
    while (Busy() && frames < MaxWaitFrames()) {
        Frame();
        ++frames;
    }
    out.Key("frames").Int(frames);
    out.Key("idle").Bool(!Busy());
}

void SimDriver::Clock(const SimCommand& command, JsonWriter& out) {
    ExpectArgs(command, 1, 1, "clock +SECONDS | clock \"MM/dd/yyyy HH:mm:ss\"");
    if (clock_ == nullptr) throw SimError{"the wall clock is the system's; start with --now"};
    const std::string& arg = command.Args[0];
    if (!arg.empty() && arg[0] == '+') {
        const long long seconds = IntArg(arg.substr(1), 0, 100LL * 365 * 86400, "seconds");
        clock_->AdvanceSeconds(seconds);
    } else {
        const auto time = ParseDateTime(arg);
        if (!time) throw SimError{"bad date-time: " + arg};
        clock_->Set(*time);
    }
    out.Key("now").String(FormatDateTime(clock_->Now()));
}

void SimDriver::Deal(const SimCommand& command, JsonWriter& out) {
    ExpectArgs(command, 0, 0, "deal");
    // As the refresh does: the old stacks' tiles are parked before the new ones are built.
    for (CellLane* slot : scene_.Game->BottomCell)
        if (slot != nullptr) scene_.Game->ClearCell(*slot);
    scene_.Game->CreateNextDataBottomCell();
    scene_.Game->ShowBottomCell();
    SimState::WriteTray(out, *scene_.Game);
}

void SimDriver::State(const SimCommand& command, JsonWriter& out) {
    ExpectArgs(command, 0, 0, "state");
    WriteScreen(out);
    SimState::WriteLevel(out, *scene_.Game);
}

void SimDriver::Store(const SimCommand& command, JsonWriter& out) {
    ExpectArgs(command, 1, 1, "store KEY");
    const std::string& key = command.Args[0];
    const KeyValueStore& store = world_.Store();
    out.Key("key").String(key).Key("value");
    if (!store.HasKey(key)) {
        out.Null();
        return;
    }
    // A key holds one typed value; reading it as another type gives the default, so two
    // different defaults tell the types apart.
    if (store.GetInt(key, INT_MIN) == store.GetInt(key, INT_MAX)) {
        out.Int(store.GetInt(key));
    } else if (store.GetFloat(key, -1.f) == store.GetFloat(key, 1.f)) {
        out.Float(store.GetFloat(key));
    } else if (store.GetString(key, "\x01") == store.GetString(key, "\x02")) {
        out.String(store.GetString(key));
    } else {
        out.BeginArray();
        for (const int value : store.GetIntArray(key)) out.Int(value);
        out.EndArray();
    }
}

void SimDriver::Quit(const SimCommand& command, JsonWriter& /*out*/) {
    ExpectArgs(command, 0, 0, "quit");
    quit_ = true;
}

}  // namespace hexolo
