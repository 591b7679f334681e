// Driver commands of the app as a whole: frames, the wall clock, the store, pressing a button by
// its handler's name or a key by its name, the `state` report, the app's pause, resume, quit
// and restart, a kill at a chosen store write, and ending the driver.
#include <climits>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/KeyNames.h"
#include "engine/platform/WallClock.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "play/GameController.h"
#include "scene/GameScene.h"
#include "sim/Commands.h"
#include "sim/JsonWriter.h"
#include "sim/KillPointStore.h"
#include "sim/SimArgs.h"
#include "sim/SimDriver.h"

namespace hexolo {

namespace {

void Frames(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    SimArgs::Expect(command, 1, 1, "frames N");
    const long long frames = SimArgs::Int(command.Args[0], 0, 10'000'000, "frame count");
    for (long long i = 0; i < frames; ++i) driver.Frame();
    out.Key("frames").Int(frames);
}

void Clock(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    SimArgs::Expect(command, 1, 1, "clock +SECONDS | clock \"MM/dd/yyyy HH:mm:ss\"");
    ManualWallClock* clock = driver.Clock();
    if (clock == nullptr) throw SimError{"the wall clock is the system's; start with --now"};
    const std::string& arg = command.Args[0];
    if (!arg.empty() && arg[0] == '+') {
        const long long seconds = SimArgs::Int(arg.substr(1), 0, 100LL * 365 * 86400, "seconds");
        // The stored date-time text holds four-digit years: the clock stops before year 10000.
        if (ToSeconds(clock->Now()) + seconds > ToSeconds(ManualWallClock::Latest))
            throw SimError{"the clock cannot pass " + FormatDateTime(ManualWallClock::Latest)};
        clock->AdvanceSeconds(seconds);
    } else {
        const auto time = ParseDateTime(arg);
        if (!time) throw SimError{"bad date-time: " + arg};
        clock->Set(*time);
    }
    out.Key("now").String(FormatDateTime(clock->Now()));
}

void Store(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    SimArgs::Expect(command, 1, 1, "store KEY");
    const std::string& key = command.Args[0];
    const KeyValueStore& store = driver.GetWorld().Store();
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

void PressButton(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    if (command.Args.size() != 1) throw SimError{"usage: button NAME"};
    const std::string& name = command.Args[0];
    Button* button = driver.FindButton(name);
    if (button == nullptr) throw SimError{"no button for " + name};
    if (!button->Owner().ActiveInHierarchy()) throw SimError{"hidden button: " + name};
    if (!button->IsInteractable()) throw SimError{"button not clickable: " + name};
    button->Click();
    driver.Frame();
    out.Key("button").String(name);
}

// The app is closed and opened again on the same store, so the next `level` resumes a saved
// game.
void Restart(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    if (!command.Args.empty()) throw SimError{"usage: restart"};
    if (!driver.RestartScene) throw SimError{"this driver cannot rebuild its scene"};
    // The app starts again on whatever a kill left in the store.
    if (driver.KillPoint != nullptr) driver.KillPoint->Revive();
    driver.RestartScene();
    const GameController& game = *driver.Scene().Game;
    out.Key("level").Int(game.CurrentLevel);
    out.Key("resumes").Bool(game.HaveCache());
}

// The app is killed after the next n store write units: what it writes later is lost until
// `restart`.
void KillAfter(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    SimArgs::Expect(command, 1, 1, "kill-after UNITS");
    if (driver.KillPoint == nullptr) throw SimError{"this driver's store cannot play a kill"};
    const long long units = SimArgs::Int(command.Args[0], 0, 1'000'000, "unit count");
    driver.KillPoint->KillAfter(static_cast<int>(units));
    out.Key("written").Int(driver.KillPoint->UnitsWritten());
}

// A key goes down for one frame and comes up again.
void PressKey(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    SimArgs::Expect(command, 1, 1, "key NAME");
    const Key key = KeyFromName(command.Args[0]);
    if (key == Key::Unknown) throw SimError{"unknown key: " + command.Args[0]};
    Input& input = driver.GetWorld().GetInput();
    input.PressKey(key);
    driver.Frame();
    input.ReleaseKey(key);
    out.Key("key").String(KeyName(key));
}

// The app leaves the foreground, comes back, or quits (its components hear it), then one frame.
void Lifecycle(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    SimArgs::Expect(command, 0, 0, "pause | resume | quit-app");
    World& world = driver.GetWorld();
    if (command.Name == "pause") world.Pause();
    if (command.Name == "resume") world.Resume();
    if (command.Name == "quit-app") {
        world.Quit();
        driver.RequestQuit();
    } else {
        driver.Frame();
    }
    out.Key("paused").Bool(world.Paused());
}

}  // namespace

void RegisterAppCommands(SimDriver& driver) {
    SimDriver* d = &driver;
    driver.Register("frames", [d](const SimCommand& c, JsonWriter& o) { Frames(*d, c, o); });
    driver.Register("clock", [d](const SimCommand& c, JsonWriter& o) { Clock(*d, c, o); });
    driver.Register("store", [d](const SimCommand& c, JsonWriter& o) { Store(*d, c, o); });
    driver.Register("button", [d](const SimCommand& c, JsonWriter& o) { PressButton(*d, c, o); });
    driver.Register("restart", [d](const SimCommand& c, JsonWriter& o) { Restart(*d, c, o); });
    driver.Register("kill-after", [d](const SimCommand& c, JsonWriter& o) { KillAfter(*d, c, o); });
    driver.Register("key", [d](const SimCommand& c, JsonWriter& o) { PressKey(*d, c, o); });
    for (const char* name : {"pause", "resume", "quit-app"})
        driver.Register(name, [d](const SimCommand& c, JsonWriter& o) { Lifecycle(*d, c, o); });
    driver.Register("state", [d](const SimCommand& c, JsonWriter& o) {
        SimArgs::Expect(c, 0, 0, "state");
        d->WriteState(o);
    });
    driver.Register("quit", [d](const SimCommand& c, JsonWriter&) {
        SimArgs::Expect(c, 0, 0, "quit");
        d->RequestQuit();
    });
}

}  // namespace hexolo
