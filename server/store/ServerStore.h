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

// One tournament season: [StartsAt, EndsAt).
struct SeasonRecord {
    int32_t Id = -1;
    int64_t StartsAt = 0;
    int64_t EndsAt = 0;
    bool operator==(const SeasonRecord&) const = default;
};

// One player's place in a season.
struct SeasonStanding {
    std::string UserId;
    std::string UserName;
    std::string Country;
    int32_t AvatarId = 0;
    int32_t Score = 0;
    int32_t SeasonId = -1;
    int32_t GroupId = -1;
    // 1-based within the group: by score, then by who reached it first.
    int32_t Rank = 0;
};

// A score earned in a level, for the season it was reported in.
struct ScoreReport {
    int32_t SeasonId = -1;
    std::string UserId;
    int32_t Points = 0;
    int64_t Now = 0;
};

// What a score report may do.
struct ScoreRules {
    // Players in one group of a season at most.
    int32_t GroupSize = 50;
    // Reports accepted per player within one window; a window opens with the first report
    // after the previous one has passed.
    int64_t MaxReports = 10;
    int64_t WindowSeconds = 60;
};

struct ScoreOutcome {
    // False when the player has used up the reports of the window (nothing changed).
    bool Accepted = false;
    int32_t Score = 0;
    // -1 while the player has no group in the season.
    int32_t GroupId = -1;
};

// A storage failure (disk full, damaged file, lost database connection). The change it was
// making did not happen.
class StoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Everything the server keeps. Each call is one transaction: it happens completely or not at
// all, and has happened (durably) when it returns. Failures throw StoreError. Safe to call from
// several threads, and, for a shared database, from several server processes at once: every
// rule that spans rows (a group's size, a reward paid once, the report window) is kept by the
// database's transactions, not by the process. Times are seconds since 1970. Text is UTF-8.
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

    // Seasons, newest last. The newest season, if any.
    virtual std::optional<SeasonRecord> LatestSeason() = 0;
    // Stores `next` as the newest season, but only while the newest stored season is still
    // the one with id expectedLatest (-1: none yet); false when another server was first.
    virtual bool AppendSeason(int32_t expectedLatest, const SeasonRecord& next) = 0;

    // Adds points (capped at the largest int) to the player's score in the season. A report
    // with points above 0 places a player who has no group yet into the season's newest group,
    // or opens a new group when that one is full. Every report counts against the window.
    virtual ScoreOutcome AddSeasonScore(const ScoreReport& report, const ScoreRules& rules) = 0;
    // The player's standing, or nothing when the player has no group in the season.
    virtual std::optional<SeasonStanding> FindStanding(int32_t seasonId,
                                                       std::string_view userId) = 0;
    // A group of the season, best first, at most limit players.
    virtual std::vector<SeasonStanding> GroupStandings(int32_t seasonId, int32_t groupId,
                                                       int32_t limit) = 0;
    // The season's newest group while it has room for one more of groupSize; nothing when
    // it is full or no one has scored yet.
    virtual std::optional<int32_t> OpenGroup(int32_t seasonId, int32_t groupSize) = 0;
    // The player's standing in the latest season before beforeSeason in which the player has
    // a group.
    virtual std::optional<SeasonStanding> LastStandingBefore(std::string_view userId,
                                                             int32_t beforeSeason) = 0;

    // Season rewards. Records the claim and gives the player's final rank when the player is
    // ranked 1 to maxRank in the season and has not claimed it before; nothing otherwise.
    virtual std::optional<int32_t> ClaimSeasonReward(int32_t seasonId, std::string_view userId,
                                                     int32_t maxRank, int64_t now) = 0;
    virtual bool HasClaimed(int32_t seasonId, std::string_view userId) = 0;
};

}  // namespace hexolo::server
