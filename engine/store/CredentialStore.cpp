/*
 * Keeps named secrets in a key-value backend that the store owns, opened through SqliteStore's
 * private mode. Opening yields null when the backend does.
 */
#include "engine/store/CredentialStore.h"

namespace hexolo {

std::unique_ptr<CredentialStore> CredentialStore::Open(const std::filesystem::path& file,
                                                       StoreOpenReport* report) {
    std::unique_ptr<SqliteStore> backend = SqliteStore::OpenPrivate(file, report);
    if (backend == nullptr) return nullptr;
    return std::make_unique<CredentialStore>(std::move(backend));
}

std::optional<std::string> CredentialStore::GetSecret(std::string_view name) const {
    // Asked first because GetString gives its default for a missing key, which would hide that no
    // secret exists.
    if (!backend_->HasKey(name)) return std::nullopt;
    return backend_->GetString(name);
}

void CredentialStore::SetSecret(std::string_view name, std::string_view value) {
    backend_->SetString(name, value);
}

void CredentialStore::DeleteSecret(std::string_view name) {
    backend_->DeleteKey(name);
}

}  // namespace hexolo
