/*
 * Serves settings from a local JSON file in the steps of a remote service. A fetch parses the file
 * on a worker thread into fetched_, ActivateAsync copies that to active_, and GetValue reads
 * active_ before the defaults. Fetched values therefore stay invisible until activation. The mutex
 * guards the maps, the fresh flag and the fetch info that both threads use.
 */
#include "services/remote/JsonRemoteConfigSource.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/platform/WallClock.h"

namespace hexolo {

namespace {

// Wraps a known value in a future that is already complete, so callers can treat it like real
// asynchronous work.
template <class T>
std::future<T> Ready(T value) {
    std::promise<T> promise;
    promise.set_value(std::move(value));
    return promise.get_future();
}

// The service's text form of a JSON value; nothing for values that are no setting.
std::optional<std::string> SettingText(const nlohmann::json& value) {
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    // Numbers keep their JSON form: 30 becomes "30" and 0.5 becomes "0.5".
    if (value.is_number()) return value.dump();
    if (value.is_string()) return value.get<std::string>();
    return std::nullopt;
}

}  // namespace

JsonRemoteConfigSource::JsonRemoteConfigSource(std::filesystem::path file)
    : file_(std::move(file)) {}

std::future<DependencyStatus> JsonRemoteConfigSource::CheckAndFixDependenciesAsync() {
    return Ready(DependencyStatus::Available);
}

std::future<void> JsonRemoteConfigSource::SetDefaultsAsync(ConfigDefaults defaults) {
    {
        std::lock_guard lock(mutex_);
        defaults_ = std::move(defaults);
    }
    std::promise<void> promise;
    promise.set_value();
    return promise.get_future();
}

// The destructor of a future from std::async waits for the task, so dropping the result blocks
// until the read ends. The task uses `this`, which must live that long.
std::future<TaskOutcome> JsonRemoteConfigSource::FetchAsync(std::chrono::seconds /*cacheAge*/) {
    // A file read can stall (a network drive); it never runs on the frame loop.
    return std::async(std::launch::async, [this] { return Fetch(); });
}

// Takes the lock itself, so it must be called without it. Values from an earlier fetch and their
// time are kept.
void JsonRemoteConfigSource::FetchFailed() {
    std::lock_guard lock(mutex_);
    info_.LastStatus = LastFetchStatus::Failure;
    info_.Reason = FetchFailureReason::Error;
}

TaskOutcome JsonRemoteConfigSource::Fetch() {
    if (file_.empty()) {
        Log::Info("remote settings: no configuration file is set");
        FetchFailed();
        return TaskOutcome::Faulted;
    }
    std::ifstream in(file_);
    if (!in) {
        Log::Info("remote settings: cannot read " + file_.string());
        FetchFailed();
        return TaskOutcome::Faulted;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The false turns parse exceptions off; malformed text comes back as a discarded value, tested
    // next.
    const nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Log::Error("remote settings: " + file_.string() + " is not a JSON object");
        FetchFailed();
        return TaskOutcome::Faulted;
    }
    ConfigDefaults values;
    // One unusable entry does not fail the fetch: {"a": 30, "b": null} yields just "a".
    for (const auto& [key, value] : document.items()) {
        if (std::optional<std::string> setting = SettingText(value))
            values[key] = std::move(*setting);
        else
            Log::Error("remote settings: '" + key + "' holds no number, truth value or text");
    }
    // Locked only now that reading and parsing are done, so GetValue on another thread does not
    // wait for the file.
    std::lock_guard lock(mutex_);
    fetched_ = std::move(values);
    fresh_ = true;
    info_.LastStatus = LastFetchStatus::Success;
    info_.Reason = FetchFailureReason::None;
    info_.FetchTime = FormatDateTime(SystemWallClock().Now());
    return TaskOutcome::Completed;
}

std::future<bool> JsonRemoteConfigSource::ActivateAsync() {
    std::lock_guard lock(mutex_);
    // True only when a new fetch differs from what is active; fetching identical values again
    // gives false.
    const bool changed = fresh_ && fetched_ != active_;
    if (fresh_) active_ = fetched_;
    fresh_ = false;
    return Ready(changed);
}

FetchInfo JsonRemoteConfigSource::Info() const {
    std::lock_guard lock(mutex_);
    return info_;
}

ConfigValue JsonRemoteConfigSource::GetValue(std::string_view key) const {
    std::lock_guard lock(mutex_);
    if (const auto it = active_.find(key); it != active_.end())
        return {ValueSource::Remote, it->second};
    if (const auto it = defaults_.find(key); it != defaults_.end())
        return {ValueSource::Default, it->second};
    return {};
}

}  // namespace hexolo
