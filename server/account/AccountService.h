#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/account/CredentialSource.h"
#include "server/account/LoginThrottle.h"
#include "server/account/PasswordHasher.h"
#include "server/clock/ServerClock.h"
#include "server/log/ServerLog.h"
#include "server/store/ServerStore.h"

namespace hexolo::server {

struct AccountSettings {
    // Avatar ids from 0 to AvatarCount - 1 are accepted.
    int32_t AvatarCount = 20;
    // The highest level a player may report.
    int32_t MaxLevel = 1000000;
};

// Accounts: registration, login, and the changes a logged-in player makes. Knows nothing of
// connections; every call is blocking (store, hashing) and belongs on a worker thread.
class AccountService {
  public:
    AccountService(ServerStore& store, const PasswordHasher& hasher, CredentialSource& credentials,
                   LoginThrottle& throttle, ServerLog& log, const ServerClock& clock,
                   AccountSettings settings);

    struct NewAccount {
        AccountRecord Account;
        // Handed to the player once; only its hash is stored.
        std::string Password;
    };
    // A new account with a fresh id and password. The requested name is used when it is a
    // valid display name, else a default one. Nothing when the account cannot be stored.
    std::optional<NewAccount> Register(std::string_view requestedName);

    struct LoginOutcome {
        int32_t Result = 0;  // a CCommon::RESULT_ value
        std::optional<AccountRecord> Account;
    };
    LoginOutcome Login(std::string_view userId, std::string_view password,
                       std::string_view address);

    std::optional<AccountRecord> Find(std::string_view userId) {
        return store_.FindAccount(userId);
    }

    // The stored name, or nothing when the name is refused.
    std::optional<std::string> Rename(std::string_view userId, std::string_view name);
    bool SetAvatar(std::string_view userId, int32_t avatarId);
    bool SetLevel(std::string_view userId, int32_t level);
    bool SetCountry(std::string_view userId, std::string_view country);

  private:
    static constexpr int kIdAttempts = 8;

    ServerStore& store_;
    const PasswordHasher& hasher_;
    CredentialSource& credentials_;
    LoginThrottle& throttle_;
    ServerLog& log_;
    const ServerClock& clock_;
    AccountSettings settings_;
};

}  // namespace hexolo::server
