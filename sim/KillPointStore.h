#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/KeyValueStore.h"

namespace hexolo {

// A store in front of another that plays a kill of the app between two write units (a write
// made outside a batch, or a whole batch). Armed with n, it lets the next n units through and
// drops every write after them, as a process killed at that moment would lose them; reads see
// what landed. Revive() is the app starting again on what was written.
class KillPointStore : public KeyValueStore {
  public:
    explicit KillPointStore(KeyValueStore& inner) : inner_(inner) {}

    // The kill comes after `units` more write units; 0 kills at once. Once killed, the store
    // stays dead until Revive().
    void KillAfter(int units) {
        if (!Killed()) unitsLeft_ = units;
    }
    void Revive() { unitsLeft_.reset(); }
    bool Killed() const { return unitsLeft_ && *unitsLeft_ <= 0; }
    // Units that have landed so far.
    long long UnitsWritten() const { return unitsWritten_; }

    bool HasKey(std::string_view key) const override { return inner_.HasKey(key); }
    int GetInt(std::string_view key, int defaultValue = 0) const override {
        return inner_.GetInt(key, defaultValue);
    }
    float GetFloat(std::string_view key, float defaultValue = 0.f) const override {
        return inner_.GetFloat(key, defaultValue);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override {
        return inner_.GetString(key, defaultValue);
    }
    std::vector<int> GetIntArray(std::string_view key) const override {
        return inner_.GetIntArray(key);
    }
    void SetInt(std::string_view key, int value) override {
        Write([&] { inner_.SetInt(key, value); });
    }
    void SetFloat(std::string_view key, float value) override {
        Write([&] { inner_.SetFloat(key, value); });
    }
    void SetString(std::string_view key, std::string_view value) override {
        Write([&] { inner_.SetString(key, value); });
    }
    void SetIntArray(std::string_view key, const std::vector<int>& values) override {
        Write([&] { inner_.SetIntArray(key, values); });
    }
    void DeleteKey(std::string_view key) override {
        Write([&] { inner_.DeleteKey(key); });
    }
    void DeleteAll() override {
        Write([&] { inner_.DeleteAll(); });
    }
    void WriteBatch(const std::function<void()>& writes) override;

  private:
    // One write: on its own it is a unit; inside a batch it goes with the batch.
    void Write(const std::function<void()>& write);

    KeyValueStore& inner_;
    std::optional<int> unitsLeft_;
    long long unitsWritten_ = 0;
    int batchDepth_ = 0;
    bool dropBatch_ = false;
};

}  // namespace hexolo
