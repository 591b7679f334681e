#pragma once

#include <csignal>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/KeyValueStore.h"

namespace hexolo::testing {

// Another store with a trap: once armed with a key, the process kills itself (SIGKILL, as a phone
// ends an app) right after the next write of that key returns, inside any batch that write is
// part of. For a forked child (RunAndKill) to die between two writes.
class KillingStore : public KeyValueStore {
  public:
    explicit KillingStore(KeyValueStore& inner) : inner_(inner) {}

    void KillAfterWriting(std::string key) { trap_ = std::move(key); }

    bool HasKey(std::string_view key) const override { return inner_.HasKey(key); }
    int GetInt(std::string_view key, int d) const override { return inner_.GetInt(key, d); }
    float GetFloat(std::string_view key, float d) const override { return inner_.GetFloat(key, d); }
    std::string GetString(std::string_view key, std::string_view d) const override {
        return inner_.GetString(key, d);
    }
    std::vector<int> GetIntArray(std::string_view key) const override {
        return inner_.GetIntArray(key);
    }
    void SetInt(std::string_view key, int value) override {
        inner_.SetInt(key, value);
        Trap(key);
    }
    void SetFloat(std::string_view key, float value) override {
        inner_.SetFloat(key, value);
        Trap(key);
    }
    void SetString(std::string_view key, std::string_view value) override {
        inner_.SetString(key, value);
        Trap(key);
    }
    void SetIntArray(std::string_view key, const std::vector<int>& values) override {
        inner_.SetIntArray(key, values);
        Trap(key);
    }
    void DeleteKey(std::string_view key) override { inner_.DeleteKey(key); }
    void DeleteAll() override { inner_.DeleteAll(); }
    void WriteBatch(const std::function<void()>& writes) override { inner_.WriteBatch(writes); }

  private:
    void Trap(std::string_view key) const {
        if (!trap_.empty() && key == trap_) std::raise(SIGKILL);
    }

    KeyValueStore& inner_;
    std::string trap_;
};

}  // namespace hexolo::testing
