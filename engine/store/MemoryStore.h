/*
 * Holds the map of typed entries behind the KeyValueStore interface, and adds Put and ForEach,
 * which pass whole StoreValue variants so the caller need not name the type. SqliteStore loads its
 * rows through Put, and its recovery reads salvaged entries back through ForEach.
 */
#pragma once

#include <functional>
#include <map>

#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreValue.h"

namespace hexolo {

// Keeps every entry in memory only; the test backend, and the read view of the file store.
class MemoryStore : public KeyValueStore {
  public:
    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    std::vector<int> GetIntArray(std::string_view key) const override;
    void SetInt(std::string_view key, int value) override { Put(key, value); }
    void SetFloat(std::string_view key, float value) override { Put(key, value); }
    void SetString(std::string_view key, std::string_view value) override;
    void SetIntArray(std::string_view key, const std::vector<int>& values) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override { entries_.clear(); }

    void Put(std::string_view key, StoreValue value);
    // Every entry, in key order.
    void ForEach(const std::function<void(const std::string&, const StoreValue&)>& visit) const {
        // visit must not delete entries from this store, because the loop is walking the same map.
        for (const auto& [key, value] : entries_) visit(key, value);
    }

  private:
    template <typename T>
    const T* Find(std::string_view key) const;

    // std::less<> lets find and contains take a string_view without building a std::string first.
    std::map<std::string, StoreValue, std::less<>> entries_;
};

}  // namespace hexolo
