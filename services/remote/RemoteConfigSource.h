#pragma once

#include <chrono>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace hexolo {

// Whether the analytics and remote-configuration services can run on this device.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableMissing,
    UnavailableOther
};
std::string_view DependencyStatusName(DependencyStatus status);

// How an asynchronous step ended.
enum class TaskOutcome { Completed, Canceled, Faulted };

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { None, Throttled, Error };

struct FetchInfo {
    LastFetchStatus LastStatus = LastFetchStatus::Pending;
    FetchFailureReason Reason = FetchFailureReason::None;
    std::string FetchTime;         // of the last successful fetch
    std::string ThrottledEndTime;  // when throttled
};

// Where a value comes from: the fetched configuration, the registered defaults, or nowhere.
enum class ValueSource { Static, Default, Remote };

// One configuration value, held as text as the service keeps it ("30.9", "true").
struct ConfigValue {
    ValueSource Source = ValueSource::Static;
    std::string Text;

    // A value defined nowhere reads as 0 and false; text that is no number or no truth value
    // reads as nothing.
    std::optional<double> Number() const;
    std::optional<bool> Boolean() const;
};

using ConfigDefaults = std::map<std::string, std::string, std::less<>>;

// A remote-configuration service: the dependency check, defaults, fetch, activation and typed
// reads. Every step answers through a future that may complete on another thread; the caller
// polls it from the frame loop and never waits on it there.
class RemoteConfigSource {
  public:
    virtual ~RemoteConfigSource() = default;

    virtual std::future<DependencyStatus> CheckAndFixDependenciesAsync() = 0;
    virtual std::future<void> SetDefaultsAsync(ConfigDefaults defaults) = 0;
    // Fetches the configuration unless the cached one is younger than `cacheAge`.
    virtual std::future<TaskOutcome> FetchAsync(std::chrono::seconds cacheAge) = 0;
    // Makes the fetched values the ones read; answers whether anything changed.
    virtual std::future<bool> ActivateAsync() = 0;
    virtual FetchInfo Info() const = 0;
    virtual ConfigValue GetValue(std::string_view key) const = 0;
};

}  // namespace hexolo
