#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/store/KeyValueStore.h"
#include "engine/store/SqliteStore.h"

namespace hexolo {

// Secrets (the ranking password) kept apart from the plain store: its own owner-only file in the
// same format. Secret values are never logged.
class CredentialStore {
  public:
    static std::unique_ptr<CredentialStore> Open(const std::filesystem::path& file,
                                                 StoreOpenReport* report = nullptr);
    explicit CredentialStore(std::unique_ptr<KeyValueStore> backend)
        : backend_(std::move(backend)) {}

    std::optional<std::string> GetSecret(std::string_view name) const;
    void SetSecret(std::string_view name, std::string_view value);
    void DeleteSecret(std::string_view name);

  private:
    std::unique_ptr<KeyValueStore> backend_;
};

}  // namespace hexolo
