/*
 * Holds the tables of driver commands, buttons and state sections, and runs one input line at a
 * time against a live scene. The constructor has the command files register themselves; after that
 * Execute parses a line, finds its handler and turns the fields it wrote, or the exception it
 * threw, into one JSON answer. Handlers that need time to pass use Frame, directly or through
 * RunUntil and SendPointer, which keeps the manual clock in step with the world.
 */
#include "sim/SimDriver.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Button.h"
#include "sim/Commands.h"
#include "sim/JsonWriter.h"
#include "sim/SimArgs.h"

namespace hexolo {

namespace {

// The first object named `name` with a button, searching `root` and everything below it.
Button* FindButtonBelow(Object* root, std::string_view name) {
    if (root == nullptr) return nullptr;
    if (root->Name == name)
        if (Button* button = root->GetComponent<Button>()) return button;
    // Reached also when this object has the right name but no Button, so the name alone does not
    // end the search.
    for (Object* child : root->Children())
        if (Button* button = FindButtonBelow(child, name)) return button;
    return nullptr;
}

}  // namespace

SimDriver::SimDriver(World& world, GameScene& scene, ManualWallClock* clock)
    : world_(world), scene_(scene), clock_(clock) {
    RegisterAllCommands(*this);
}

void SimDriver::Register(std::string name, Handler handler) {
    // Registering a name again replaces the earlier handler without an error.
    handlers_[std::move(name)] = std::move(handler);
}

void SimDriver::AddButton(std::string handler, std::function<Object*()> root,
                          std::string objectName) {
    buttons_[std::move(handler)] = ButtonEntry{std::move(root), std::move(objectName)};
}

Button* SimDriver::FindButton(std::string_view handler) const {
    const auto entry = buttons_.find(handler);
    if (entry == buttons_.end()) throw SimError{"unknown button: " + std::string(handler)};
    return FindButtonBelow(entry->second.Root(), entry->second.ObjectName);
}

void SimDriver::AddState(std::function<void(JsonWriter&)> section) {
    stateSections_.push_back(std::move(section));
}

void SimDriver::WriteState(JsonWriter& out) const {
    for (const auto& section : stateSections_) section(out);
}

std::optional<std::string> SimDriver::Execute(std::string_view line) {
    std::string error;
    const auto command = ParseSimCommand(line, &error);
    JsonWriter out;
    out.BeginObject();
    try {
        if (!command) {
            // No command and no error text means a blank line or a comment, which gets no answer
            // at all.
            if (error.empty()) return std::nullopt;
            throw SimError{error};
        }
        const auto handler = handlers_.find(command->Name);
        if (handler == handlers_.end()) throw SimError{"unknown command: " + command->Name};
        // Handlers check every argument before they change anything, then write their fields
        // after "ok".
        JsonWriter fields;
        // The handler writes into its own object, so if it throws halfway, its partial fields are
        // dropped and the error answer in `out` stays well formed.
        fields.BeginObject();
        handler->second(*command, fields);
        fields.EndObject();
        const std::string& body = fields.Text();
        // An empty object is the two characters "{}". Anything longer loses its opening brace and
        // is joined on: {"frames":5} becomes {"ok":true,"frames":5}.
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
    // The clock is moved in whole seconds, so the fraction is carried over: with steps of 1/60 s
    // it moves by one second about every 60 frames, and the remainder stays in the carry.
    const double whole = std::floor(clockCarry_);
    if (whole >= 1) {
        clock_->AdvanceSeconds(static_cast<int64_t>(whole));
        clockCarry_ -= whole;
    }
}

int SimDriver::MaxWaitFrames() {
    // 30 s at 1/60 s a frame is 1800 frames; rounding keeps a float quotient just below that from
    // being cut to 1799.
    return static_cast<int>(std::lround(MaxWaitSeconds / FrameTime));
}

int SimDriver::RunUntil(const std::function<bool()>& done) {
    int frames = 0;
    // The condition is tested before the first frame, so one that already holds costs 0 frames.
    // Reaching the limit is not reported as a failure: callers must test the condition again to
    // know.
    while (!done() && frames < MaxWaitFrames()) {
        Frame();
        ++frames;
    }
    return frames;
}

// The event is queued first so that the frame that follows can handle it; two events sent in a row
// therefore fall in separate frames.
void SimDriver::SendPointer(PointerPhase phase, Vec2 at) {
    world_.GetInput().QueuePointer({phase, at});
    Frame();
}

void RegisterAllCommands(SimDriver& driver) {
    RegisterAppCommands(driver);
    RegisterHomeCommands(driver);
    RegisterLevelCommands(driver);
    RegisterPointerCommands(driver);
    RegisterBoosterCommands(driver);
    RegisterWalletCommands(driver);
    RegisterAdCommands(driver);
    RegisterRemoteCommands(driver);
    RegisterWhereCommand(driver);
    RegisterToolCommands(driver);
    RegisterDailyCommands(driver);
    RegisterWheelCommands(driver);
    RegisterStreakCommands(driver);
    RegisterServicesCommands(driver);
    RegisterDrawingCommands(driver);
    RegisterCollectionCommands(driver);
    RegisterNetCommands(driver);
    RegisterCheckCommand(driver);
    RegisterBotCommands(driver);
    RegisterSettingsCommands(driver);
}

}  // namespace hexolo
