#pragma once

#include <csignal>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/KeyValueStore.h"

namespace hexolo::testing {

// A store that passes everything to another one and counts the writes; armed, the process
// kills itself (SIGKILL, as a phone ends an app) right after the chosen write (the n-th, or the
// next of a key) has gone to the store under it. Batches run as the store under it runs them, so
// a kill inside one comes in the middle of its transaction.
class KillingStore : public KeyValueStore {
  public:
    explicit KillingStore(KeyValueStore& inner) : inner_(inner) {}

    // Dies right after the `writes`-th write from now; 0 disarms.
    void KillAfterWrites(int writes) { left_ = writes; }
    // Dies right after the next write of `key`.
    void KillAfterWriting(std::string key) { trap_ = std::move(key); }
    int Writes() const { return writes_; }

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
        inner_.SetInt(key, value);
        Wrote(key);
    }
    void SetFloat(std::string_view key, float value) override {
        inner_.SetFloat(key, value);
        Wrote(key);
    }
    void SetString(std::string_view key, std::string_view value) override {
        inner_.SetString(key, value);
        Wrote(key);
    }
    void SetIntArray(std::string_view key, const std::vector<int>& values) override {
        inner_.SetIntArray(key, values);
        Wrote(key);
    }
    void DeleteKey(std::string_view key) override {
        inner_.DeleteKey(key);
        Wrote(key);
    }
    void DeleteAll() override {
        inner_.DeleteAll();
        Wrote({});
    }
    void WriteBatch(const std::function<void()>& writes) override { inner_.WriteBatch(writes); }

  private:
    void Wrote(std::string_view key) {
        ++writes_;
        if ((left_ > 0 && --left_ == 0) || (!trap_.empty() && key == trap_)) std::raise(SIGKILL);
    }

    KeyValueStore& inner_;
    int writes_ = 0;
    int left_ = 0;
    std::string trap_;
};

}  // namespace hexolo::testing
