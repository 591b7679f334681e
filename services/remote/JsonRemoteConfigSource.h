#pragma once

#include <filesystem>
#include <mutex>

#include "services/remote/RemoteConfigSource.h"

namespace hexolo {

// The desktop's remote configuration: a JSON object of keys and values (numbers, true/false or
// text) in a file, read on a worker thread at each fetch. No file, an unreadable one or one that
// is not a JSON object is a failed fetch, as being offline would be.
class JsonRemoteConfigSource : public RemoteConfigSource {
  public:
    // An empty path: there is no configuration to fetch.
    explicit JsonRemoteConfigSource(std::filesystem::path file);

    std::future<DependencyStatus> CheckAndFixDependenciesAsync() override;
    std::future<void> SetDefaultsAsync(ConfigDefaults defaults) override;
    std::future<TaskOutcome> FetchAsync(std::chrono::seconds cacheAge) override;
    std::future<bool> ActivateAsync() override;
    FetchInfo Info() const override;
    ConfigValue GetValue(std::string_view key) const override;

    const std::filesystem::path& File() const { return file_; }

  private:
    TaskOutcome Fetch();
    void FetchFailed();

    const std::filesystem::path file_;
    mutable std::mutex mutex_;  // the fetch runs on a worker thread
    ConfigDefaults defaults_;
    ConfigDefaults fetched_;
    ConfigDefaults active_;
    bool fresh_ = false;  // fetched and not yet activated
    FetchInfo info_;
};

}  // namespace hexolo
