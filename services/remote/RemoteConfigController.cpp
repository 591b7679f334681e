/*
 * Brings remote settings into the game through a chain of futures: check, defaults, fetch,
 * activate. Start begins the check, and Update polls each future without blocking, takes its
 * answer and starts the next step, with stage_ recording the progress. Once activated, each
 * setting is sanitised and written to the plugin's field and the store. Values forced through
 * Override take precedence over the source's whenever settings are applied.
 */
#include "services/remote/RemoteConfigController.h"

#include <exception>
#include <utility>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/store/KeyValueStore.h"
#include "services/ads/PluginController.h"
#include "services/analytics/AnalyticsController.h"
#include "services/remote/RemoteSettings.h"

namespace hexolo {

RemoteConfigController* RemoteConfigController::Instance = nullptr;
// Static, so it outlives a controller; the constructor and destructor of the registered instance
// reset it.
bool RemoteConfigController::isServicesReady = false;

namespace {

// A future that was never started or whose answer was taken is not valid, so it counts as not
// ready. The zero wait only polls.
template <class T>
bool Ready(const std::future<T>& step) {
    return step.valid() && step.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// The step's answer; a step that threw counts as failed.
template <class T>
std::optional<T> Take(std::future<T>& step, const char* what) {
    // get() leaves the future invalid even when it throws, so Update handles each answer once.
    try {
        return step.get();
    } catch (const std::exception& e) {
        Log::Exception(e, what);
        return std::nullopt;
    }
}

}  // namespace

RemoteConfigController::RemoteConfigController(std::unique_ptr<RemoteConfigSource> source)
    : source_(std::move(source)) {
    // Only the first controller registers; a later one leaves the pointer and the flag alone.
    if (Instance == nullptr) {
        Instance = this;
        isServicesReady = false;
    }
}

RemoteConfigController::~RemoteConfigController() {
    if (Instance != this) return;
    Instance = nullptr;
    isServicesReady = false;
}

std::string_view RemoteConfigController::StageName(Stage stage) {
    switch (stage) {
        case Stage::Idle:
            return "idle";
        case Stage::Checking:
            return "checking";
        case Stage::Unavailable:
            return "unavailable";
        case Stage::Configuring:
            return "configuring";
        case Stage::Fetching:
            return "fetching";
        case Stage::Activating:
            return "activating";
        case Stage::Applied:
            return "applied";
        case Stage::NotApplied:
            return "not-applied";
    }
    return "?";
}

bool RemoteConfigController::Busy() const {
    return stage_ == Stage::Checking || stage_ == Stage::Configuring || stage_ == Stage::Fetching ||
           stage_ == Stage::Activating;
}

// The limit counts for each pending step separately, and steps without a valid future pass at
// once. Nothing is taken here; the next Update does that.
bool RemoteConfigController::WaitForAnswer(std::chrono::milliseconds limit) const {
    const auto answered = [limit](const auto& step) {
        return !step.valid() || step.wait_for(limit) == std::future_status::ready;
    };
    return answered(check_) && answered(defaults_) && answered(fetch_) && answered(activate_);
}

void RemoteConfigController::Start() {
    stage_ = Stage::Checking;
    check_ = source_->CheckAndFixDependenciesAsync();
}

void RemoteConfigController::Update(float /*dt*/) {
    // The tests stand in chain order, so a source that answers at once can pass several steps in
    // one Update.
    if (Ready(check_)) {
        const std::optional<DependencyStatus> status = Take(check_, "remote settings check");
        OnChecked(status.value_or(DependencyStatus::UnavailableOther));
    }
    if (Ready(defaults_)) {
        // Failed defaults are only logged; the fetch still goes ahead.
        try {
            defaults_.get();
        } catch (const std::exception& e) {
            Log::Exception(e, "remote settings defaults");
        }
        Log::Info("RemoteConfig configured and ready!");
        FetchDataAsync();
    }
    if (Ready(fetch_))
        OnFetched(Take(fetch_, "remote settings fetch").value_or(TaskOutcome::Faulted));
    // The answer is dropped: settings are applied even when activation changed nothing or threw.
    if (Ready(activate_)) {
        Take(activate_, "remote settings activation");
        ApplyActivated();
    }
}

void RemoteConfigController::OnChecked(DependencyStatus status) {
    if (status != DependencyStatus::Available) {
        Log::Error("Could not resolve all dependencies: " +
                   std::string(DependencyStatusName(status)));
        stage_ = Stage::Unavailable;
        return;
    }
    // Opens FetchRemote for later calls; after a failed check it stays false and FetchRemote does
    // nothing.
    isServicesReady = true;
    // The local defaults keep a value the service lacks at what the game would use anyway,
    // instead of reading it as 0.
    ConfigDefaults defaults;
    for (const RemoteSetting& setting : RemoteSettings)
        defaults[setting.Key] = std::to_string(setting.Default);
    stage_ = Stage::Configuring;
    defaults_ = source_->SetDefaultsAsync(std::move(defaults));
    if (AnalyticsController::Instance != nullptr) AnalyticsController::Instance->LogEvent("login");
}

void RemoteConfigController::FetchRemote() {
    // A fetch during a running chain would replace a future still in use.
    if (!isServicesReady || Busy()) return;
    FetchDataAsync();
}

void RemoteConfigController::FetchDataAsync() {
    Log::Info("Fetching data...");
    stage_ = Stage::Fetching;
    // A cache age of zero: every start asks the service.
    fetch_ = source_->FetchAsync(std::chrono::seconds(0));
}

void RemoteConfigController::OnFetched(TaskOutcome outcome) {
    if (outcome == TaskOutcome::Canceled)
        Log::Info("Fetch canceled.");
    else if (outcome == TaskOutcome::Faulted)
        Log::Info("Fetch encountered an error.");
    else
        Log::Info("Fetch completed successfully!");
    // The outcome above only picks the log line; the source's last status decides whether to
    // activate.
    const FetchInfo info = source_->Info();
    // Holds for Failure and Pending; only Success replaces it below.
    stage_ = Stage::NotApplied;
    switch (info.LastStatus) {
        case LastFetchStatus::Success:
            stage_ = Stage::Activating;
            activate_ = source_->ActivateAsync();
            break;
        case LastFetchStatus::Failure:
            if (info.Reason == FetchFailureReason::Throttled)
                Log::Info("Fetch throttled until " + info.ThrottledEndTime);
            else
                Log::Info("Fetch failed for unknown reason");
            break;
        case LastFetchStatus::Pending:
            Log::Info("Latest Fetch call still pending.");
            break;
    }
}

void RemoteConfigController::ApplyActivated() {
    Log::Info("Remote data loaded and ready (last fetch time " + source_->Info().FetchTime + ").");
    GetWorld().Store().WriteBatch([this] {
        for (const RemoteSetting& setting : RemoteSettings) {
            // A forced value is applied again after each fetch, so a refresh does not undo an
            // Override.
            const auto forced = overrides_.find(setting.Key);
            Apply(setting, forced != overrides_.end()
                               ? ConfigValue{ValueSource::Remote, forced->second}
                               : source_->GetValue(setting.Key));
        }
    });
    stage_ = Stage::Applied;
}

bool RemoteConfigController::Override(std::string_view key, std::string_view text) {
    const RemoteSetting* setting = FindRemoteSetting(key);
    if (setting == nullptr) return false;
    // Recorded only once Apply accepts it, so a rejected text leaves an earlier override of the
    // same key in place.
    if (!Apply(*setting, ConfigValue{ValueSource::Remote, std::string(text)})) return false;
    overrides_[std::string(key)] = std::string(text);
    return true;
}

// The plugin's live field comes first; without a plugin the stored value is used, or the setting's
// default if there is none.
int32_t RemoteConfigController::InForce(const RemoteSetting& setting) const {
    if (const PluginController* plugin = PluginController::Instance) return plugin->*setting.Field;
    return GetWorld().Store().GetInt(setting.Key, setting.Default);
}

bool RemoteConfigController::Apply(const RemoteSetting& setting, const ConfigValue& value) {
    // Checked before anything is written, so an unusable value leaves both the field and the store
    // as they were.
    const std::optional<int32_t> applied = setting.Sanitize(value);
    if (!applied) {
        Log::Error(std::string("remote settings: ") + setting.Key + " = '" + value.Text +
                   "' is no usable value; " + std::to_string(InForce(setting)) + " stays");
        return false;
    }
    // Both places are updated because InForce reads the field while a plugin exists and the store
    // otherwise.
    if (PluginController* plugin = PluginController::Instance) plugin->*setting.Field = *applied;
    GetWorld().Store().SetInt(setting.Key, *applied);
    Log::Info(std::string(setting.Key) + " = " + std::to_string(*applied));
    return true;
}

std::array<int32_t, 5> RemoteConfigController::Values() const {
    std::array<int32_t, 5> values{};
    // Follows the order of the RemoteSettings table, which must hold at least as many entries as
    // the array.
    for (size_t i = 0; i < values.size(); ++i) values[i] = InForce(RemoteSettings[i]);
    return values;
}

}  // namespace hexolo
