#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/KeyValueStore.h"

namespace hexolo {

// A store in front of another: every read goes to it, and every write goes through Write()
// with its key (empty for DeleteAll), which a subclass overrides to watch or hold back writes
// (a kill played by a test or a driver). Batches go to the store underneath as they are.
class ForwardingStore : public KeyValueStore {
  public:
    explicit ForwardingStore(KeyValueStore& inner) : inner_(inner) {}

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
        Write(key, [&] { inner_.SetInt(key, value); });
    }
    void SetFloat(std::string_view key, float value) override {
        Write(key, [&] { inner_.SetFloat(key, value); });
    }
    void SetString(std::string_view key, std::string_view value) override {
        Write(key, [&] { inner_.SetString(key, value); });
    }
    void SetIntArray(std::string_view key, const std::vector<int>& values) override {
        Write(key, [&] { inner_.SetIntArray(key, values); });
    }
    void DeleteKey(std::string_view key) override {
        Write(key, [&] { inner_.DeleteKey(key); });
    }
    void DeleteAll() override {
        Write({}, [&] { inner_.DeleteAll(); });
    }
    void WriteBatch(const std::function<void()>& writes) override { inner_.WriteBatch(writes); }

  protected:
    // One write (of `key`) to the store underneath; here it simply runs.
    virtual void Write(std::string_view /*key*/, const std::function<void()>& write) { write(); }
    KeyValueStore& Inner() const { return inner_; }

  private:
    KeyValueStore& inner_;
};

}  // namespace hexolo
