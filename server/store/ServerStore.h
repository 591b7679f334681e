#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace hexolo::server {

struct AccountRecord {
    std::string UserId;
    // Argon2id hash in libsodium's string form; the password itself is never stored.
    std::string PasswordHash;
    std::string UserName;
    int32_t AvatarId = 0;
    int32_t Level = 0;
    std::string Country;
};

// One player's place in a season.
struct SeasonStanding {
    std::string UserId;
    std::string UserName;
    std::string Country;
    int32_t AvatarId = 0;
    int32_t Score = 0;
    // 1-based: by score, then by who reached it first, then by id.
    int32_t Rank = 0;
};

// A storage failure (disk full, damaged file). The change it was making did not happen.
class StoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Everything the server keeps. Each call is one transaction: it happens completely or not at
// all, and has happened (durably) when it returns. Failures throw StoreError. Safe to call from
// several threads. Times are seconds since 1970.
//
// The embedded implementation is SQLite; a networked database serves several server processes
// behind one address with the same calls.
class ServerStore {
  public:
    virtual ~ServerStore() = default;

    // Adds a new account; false (nothing stored) when its id is taken.
    virtual bool CreateAccount(const AccountRecord& account, int64_t now) = 0;
    virtual std::optional<AccountRecord> FindAccount(std::string_view userId) = 0;
    virtual void SetUserName(std::string_view userId, std::string_view name) = 0;
    virtual void SetAvatar(std::string_view userId, int32_t avatarId) = 0;
    virtual void SetLevel(std::string_view userId, int32_t level) = 0;
    virtual void SetCountry(std::string_view userId, std::string_view country) = 0;
    virtual void SetPasswordHash(std::string_view userId, std::string_view hash) = 0;

    // Failed logins. A failure counts against the source address and, when userId is not
    // empty, against that account. Failures before forgetBefore are dropped in the same step.
    virtual void RecordLoginFailure(std::string_view userId, std::string_view address, int64_t now,
                                    int64_t forgetBefore) = 0;
    virtual int64_t CountAccountFailures(std::string_view userId, int64_t since) = 0;
    virtual int64_t CountAddressFailures(std::string_view address, int64_t since) = 0;

    // Season scores. Adds points to the player's score in the season (capped at the largest
    // int) and returns the new score.
    virtual int32_t AddSeasonScore(int32_t seasonId, std::string_view userId, int32_t points,
                                   int64_t now) = 0;
    // The first `limit` standings of the season, best first.
    virtual std::vector<SeasonStanding> SeasonTop(int32_t seasonId, int32_t limit) = 0;
    // The player's standing, or nothing when the player has no score in the season.
    virtual std::optional<SeasonStanding> FindStanding(int32_t seasonId,
                                                       std::string_view userId) = 0;
};

}  // namespace hexolo::server
