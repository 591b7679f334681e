#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "services/remote/RemoteConfigSource.h"

namespace hexolo {

struct RemoteSetting;

// Reads the remote configuration once per start: checks the services, registers the local
// defaults, fetches, activates, and applies the five tuning values to the ad controller and the
// store (read again at the next start). Every step waits on the frame loop for the source's
// answer; nothing blocks the frame. Services unavailable or a failed fetch leave the stored
// values in force.
class RemoteConfigController : public Component {
  public:
    enum class Stage {
        Idle,
        Checking,
        Unavailable,
        Configuring,
        Fetching,
        Activating,
        Applied,
        NotApplied
    };

    static RemoteConfigController* Instance;
    // False until the services are available; analytics sends nothing before.
    static bool isServicesReady;

    explicit RemoteConfigController(std::unique_ptr<RemoteConfigSource> source);
    ~RemoteConfigController() override;

    void Start() override;
    void Update(float dt) override;

    // Fetches again (once the services are available and no fetch is under way).
    void FetchRemote();
    // A value set by hand (the driver's `remote`), applied as a fetched one and kept over later
    // fetches of this run. False for an unknown key or a value that cannot be used.
    bool Override(std::string_view key, std::string_view text);

    Stage CurrentStage() const { return stage_; }
    static std::string_view StageName(Stage stage);
    // Checking, configuring, fetching or activating.
    bool Busy() const;
    // Blocks until the step under way has its answer (at most `limit`), for tools that must
    // know it is in before they run the next frame; the game never calls it. False on timeout.
    bool WaitForAnswer(std::chrono::milliseconds limit) const;
    // The five values in force, in the order of the settings table.
    std::array<int32_t, 5> Values() const;
    RemoteConfigSource& Source() const { return *source_; }

  private:
    void OnChecked(DependencyStatus status);
    void FetchDataAsync();
    void OnFetched(TaskOutcome outcome);
    void ApplyActivated();
    // Applies one value; false (and the value in force stays) when it cannot be used.
    bool Apply(const RemoteSetting& setting, const ConfigValue& value);
    int32_t InForce(const RemoteSetting& setting) const;

    // Declared before the futures: a pending step ends before its source does.
    std::unique_ptr<RemoteConfigSource> source_;
    Stage stage_ = Stage::Idle;
    std::map<std::string, std::string, std::less<>> overrides_;
    std::future<DependencyStatus> check_;
    std::future<void> defaults_;
    std::future<TaskOutcome> fetch_;
    std::future<bool> activate_;
};

}  // namespace hexolo
