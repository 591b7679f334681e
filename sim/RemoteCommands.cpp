// Driver commands for the remote settings: a value set by hand (applied and stored as a fetched
// one would be), waiting for this start's fetch, and the "remote" part of `state`.
#include <chrono>
#include <string>

#include "services/remote/RemoteConfigController.h"
#include "services/remote/RemoteSettings.h"
#include "sim/Commands.h"
#include "sim/JsonWriter.h"
#include "sim/SimArgs.h"
#include "sim/SimDriver.h"

namespace hexolo {

namespace {

RemoteConfigController& Remote() {
    if (RemoteConfigController::Instance == nullptr)
        throw SimError{"the scene has no remote settings"};
    return *RemoteConfigController::Instance;
}

void SetRemote(const SimCommand& command, JsonWriter& out) {
    SimArgs::Expect(command, 2, 2, "remote KEY VALUE");
    const std::string& key = command.Args[0];
    const RemoteSetting* setting = FindRemoteSetting(key);
    if (setting == nullptr) throw SimError{"unknown remote setting: " + key};
    RemoteConfigController& remote = Remote();
    if (!remote.Override(key, command.Args[1])) throw SimError{"bad value: " + command.Args[1]};
    const size_t index = static_cast<size_t>(setting - RemoteSettings);
    out.Key("key").String(key).Key("value").Int(remote.Values()[index]);
}

void WaitRemote(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    SimArgs::Expect(command, 0, 0, "wait-remote");
    const RemoteConfigController& remote = Remote();
    // The first frame starts the check; then frames until the fetch has ended either way.
    int frames = 0;
    if (remote.CurrentStage() == RemoteConfigController::Stage::Idle) {
        driver.Frame();
        ++frames;
    }
    // Each step's answer is awaited before the frame that takes it, so the frames run do not
    // depend on how fast the worker thread is.
    while (remote.Busy() && frames < SimDriver::MaxWaitFrames()) {
        if (!remote.WaitForAnswer(std::chrono::seconds(10)))
            throw SimError{"the remote settings did not answer"};
        driver.Frame();
        ++frames;
    }
    if (remote.Busy()) throw SimError{"the remote settings are still being fetched"};
    out.Key("remote").String(RemoteConfigController::StageName(remote.CurrentStage()));
    out.Key("frames").Int(frames);
}

void WriteRemote(JsonWriter& out) {
    const RemoteConfigController* remote = RemoteConfigController::Instance;
    if (remote == nullptr) return;
    out.Key("remote").BeginObject();
    const auto values = remote->Values();
    for (size_t i = 0; i < values.size(); ++i) out.Key(RemoteSettings[i].Key).Int(values[i]);
    out.Key("stage").String(RemoteConfigController::StageName(remote->CurrentStage()));
    out.EndObject();
}

}  // namespace

void RegisterRemoteCommands(SimDriver& driver) {
    SimDriver* d = &driver;
    driver.Register("remote", [](const SimCommand& c, JsonWriter& o) { SetRemote(c, o); });
    driver.Register("wait-remote",
                    [d](const SimCommand& c, JsonWriter& o) { WaitRemote(*d, c, o); });
    driver.AddState([](JsonWriter& o) { WriteRemote(o); });
}

}  // namespace hexolo
