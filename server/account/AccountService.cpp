/*
 * Creates accounts, checks logins and stores a player's own changes, with the store as the only
 * place where account state lives. Registration draws credentials, hashes the password and then
 * asks the store to accept a new id. Login passes through the throttle, the account lookup and the
 * hash check in that order, and feeds failures back to the throttle. The setters check their value
 * first, so a refused one never reaches the store.
 */
#include "server/account/AccountService.h"

#include "net/protocol/CCommon.h"
#include "net/protocol/Utf8.h"
#include "server/account/NameRules.h"

namespace hexolo::server {

AccountService::AccountService(ServerStore& store, const PasswordHasher& hasher,
                               CredentialSource& credentials, LoginThrottle& throttle,
                               ServerLog& log, const ServerClock& clock, AccountSettings settings)
    : store_(store),
      hasher_(hasher),
      credentials_(credentials),
      throttle_(throttle),
      log_(log),
      clock_(clock),
      settings_(settings) {}

// The password is hashed once, before the id loop, because hashing is slow and does not depend on
// the id. A refused name does not fail the registration. The plain password leaves only in the
// returned value.
std::optional<AccountService::NewAccount> AccountService::Register(std::string_view requestedName) {
    NewAccount created;
    created.Password = credentials_.NewPassword();
    std::optional<std::string> hash = hasher_.Hash(created.Password);
    if (!hash) {
        log_.Error("registration failed: cannot hash a password");
        return std::nullopt;
    }
    AccountRecord& account = created.Account;
    account.PasswordHash = std::move(*hash);
    account.UserName = IsValidDisplayName(requestedName) ? std::string(requestedName)
                                                         : credentials_.NewDefaultName();
    // The store decides whether an id is free: when it refuses the account, only the id is drawn
    // again, while the name and hash are kept.
    for (int attempt = 0; attempt < kIdAttempts; ++attempt) {
        account.UserId = credentials_.NewUserId();
        if (store_.CreateAccount(account, clock_.NowSeconds())) {
            log_.Info("registered account " + account.UserId);
            return created;
        }
    }
    log_.Error("registration failed: no free account id");
    return std::nullopt;
}

AccountService::LoginOutcome AccountService::Login(std::string_view requestedId,
                                                   std::string_view password,
                                                   std::string_view address) {
    // Issued ids are ASCII: an id that is not even UTF-8 names no account, and is kept away
    // from the store, which holds text only.
    const std::string_view userId = IsValidUtf8(requestedId) ? requestedId : std::string_view{};
    // This comes before the lookup and the hash, so a blocked login costs neither and is not
    // recorded as a further failure.
    if (throttle_.IsBlocked(userId, address)) {
        log_.Info("login refused without checking (too many failures): account " +
                  LogSafe(requestedId) + " from " + std::string(address));
        return {CCommon::RESULT_THROTTLED, std::nullopt};
    }
    std::optional<AccountRecord> account = store_.FindAccount(userId);
    if (!account) {
        // The empty id charges the failure to the address alone, as there is no account to count
        // it against.
        throttle_.RecordFailure({}, address);
        return {CCommon::RESULT_UNKNOWN_ACCOUNT, std::nullopt};
    }
    if (!hasher_.Verify(account->PasswordHash, password)) {
        throttle_.RecordFailure(account->UserId, address);
        log_.Info("failed login: account " + account->UserId + " from " + std::string(address));
        return {CCommon::RESULT_FAILED, std::nullopt};
    }
    // Only a login that has just passed Verify gets here, with the plain password still at hand to
    // hash again. If hashing fails, the old hash stays and the login still succeeds.
    if (hasher_.NeedsRehash(account->PasswordHash)) {
        // The configured cost changed since this hash was made; bring it up to date.
        if (std::optional<std::string> fresh = hasher_.Hash(password)) {
            store_.SetPasswordHash(account->UserId, *fresh);
            account->PasswordHash = std::move(*fresh);
        }
    }
    return {CCommon::RESULT_OK, std::move(account)};
}

std::optional<std::string> AccountService::Rename(std::string_view userId, std::string_view name) {
    if (!IsValidDisplayName(name)) return std::nullopt;
    store_.SetUserName(userId, name);
    return std::string(name);
}

bool AccountService::SetAvatar(std::string_view userId, int32_t avatarId) {
    // With 20 avatars, 19 is accepted and 20 is refused.
    if (avatarId < 0 || avatarId >= settings_.AvatarCount) return false;
    store_.SetAvatar(userId, avatarId);
    return true;
}

bool AccountService::SetLevel(std::string_view userId, int32_t level) {
    // Unlike the avatar count, MaxLevel is itself an accepted value.
    if (level < 0 || level > settings_.MaxLevel) return false;
    store_.SetLevel(userId, level);
    return true;
}

bool AccountService::SetCountry(std::string_view userId, std::string_view country) {
    // The length is counted in bytes, not characters.
    if (country.empty() || country.size() > static_cast<size_t>(CCommon::COUNTRY_LENGTH) ||
        !IsValidUtf8(country)) {
        return false;
    }
    store_.SetCountry(userId, country);
    return true;
}

}  // namespace hexolo::server
