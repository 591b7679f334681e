#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hexolo {

// Troubles of a file backend that the player should hear of, each reported once.
enum class StoreNotice {
    Repaired,           // the file was damaged: what could be read is kept, the rest set aside
    Reset,              // the file could not be read at all: set aside, the store starts empty
    RecentChangesLost,  // the write-ahead log was damaged: the latest changes could not be read
    CannotSave,         // the disk refuses writes: changes are kept in memory and retried
};

// Integer, float, string and integer-array entries by key, written through at once. A key holds
// one typed value; reading it as another type gives the default.
class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.f) const = 0;
    virtual std::string GetString(std::string_view key,
                                  std::string_view defaultValue = {}) const = 0;
    virtual std::vector<int> GetIntArray(std::string_view key) const = 0;  // empty when absent
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void SetIntArray(std::string_view key, const std::vector<int>& values) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Runs `writes` (setters on this store) as one unit: a backend that keeps a file makes all
    // of them land or none, even if the process dies half way. Here they simply run.
    virtual void WriteBatch(const std::function<void()>& writes) { writes(); }
    // What happened to the store since the last call that the player should be told; the frame
    // loop polls it. An in-memory store has nothing to tell.
    virtual std::vector<StoreNotice> TakeNotices() { return {}; }
};

}  // namespace hexolo
