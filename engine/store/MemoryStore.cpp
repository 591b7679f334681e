/*
 * Looks up, replaces and removes typed entries in one ordered map. The typed getters go through
 * Find, which yields a pointer or null, and then copy the value out or fall back to the default.
 * The setters go through Put, so a key has one entry whatever type was written last.
 */
#include "engine/store/MemoryStore.h"

namespace hexolo {

template <typename T>
const T* MemoryStore::Find(std::string_view key) const {
    const auto found = entries_.find(key);
    // get_if gives null when the entry holds another type, so the getters treat a mismatch like an
    // absent key: after SetFloat with 2.5, GetInt returns its default.
    return found == entries_.end() ? nullptr : std::get_if<T>(&found->second);
}

bool MemoryStore::HasKey(std::string_view key) const {
    return entries_.contains(key);
}

int MemoryStore::GetInt(std::string_view key, int defaultValue) const {
    const int* value = Find<int>(key);
    return value != nullptr ? *value : defaultValue;
}

float MemoryStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = Find<float>(key);
    return value != nullptr ? *value : defaultValue;
}

std::string MemoryStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = Find<std::string>(key);
    return value != nullptr ? *value : std::string(defaultValue);
}

std::vector<int> MemoryStore::GetIntArray(std::string_view key) const {
    const std::vector<int>* value = Find<std::vector<int>>(key);
    return value != nullptr ? *value : std::vector<int>{};
}

void MemoryStore::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

void MemoryStore::SetIntArray(std::string_view key, const std::vector<int>& values) {
    Put(key, values);
}

void MemoryStore::DeleteKey(std::string_view key) {
    const auto found = entries_.find(key);
    if (found != entries_.end()) entries_.erase(found);
}

void MemoryStore::Put(std::string_view key, StoreValue value) {
    const auto found = entries_.find(key);
    if (found != entries_.end()) {
        // Replaces the whole variant, so the entry may change type here.
        found->second = std::move(value);
    } else {
        entries_.emplace(std::string(key), std::move(value));
    }
}

}  // namespace hexolo
