// The driver's `restart`: the app is closed and opened again on the same store, so the next
// `level` resumes a saved game.
#include "play/GameController.h"
#include "scene/GameScene.h"
#include "sim/JsonWriter.h"
#include "sim/SimDriver.h"

namespace hexolo {

void SimDriver::RegisterRestartCommand() {
    Register("restart", [this](const SimCommand& c, JsonWriter& o) { Restart(c, o); });
}

void SimDriver::Restart(const SimCommand& command, JsonWriter& out) {
    if (!command.Args.empty()) throw SimError{"usage: restart"};
    if (!RestartScene) throw SimError{"this driver cannot rebuild its scene"};
    RestartScene();
    const GameController& game = *scene_.Game;
    out.Key("level").Int(game.CurrentLevel);
    out.Key("resumes").Bool(game.HaveCache());
}

}  // namespace hexolo
