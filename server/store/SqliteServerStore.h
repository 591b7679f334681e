#pragma once

#include <filesystem>
#include <mutex>

#include "server/store/ServerStore.h"
#include "server/store/SqliteDb.h"

namespace hexolo::server {

// The embedded store: one SQLite file in write-ahead-log mode with full sync, so a change has
// reached the disk when its call returns. Calls are serialised on one connection, which also
// keeps every rule that spans rows; it serves one server process.
class SqliteServerStore : public ServerStore {
  public:
    // Opens or creates the file (":memory:" for a private in-memory database) and brings an
    // older schema up to date. Throws StoreError when it cannot, or when the file was written
    // by a newer server.
    explicit SqliteServerStore(const std::filesystem::path& file);

    bool CreateAccount(const AccountRecord& account, int64_t now) override;
    std::optional<AccountRecord> FindAccount(std::string_view userId) override;
    void SetUserName(std::string_view userId, std::string_view name) override;
    void SetAvatar(std::string_view userId, int32_t avatarId) override;
    void SetLevel(std::string_view userId, int32_t level) override;
    void SetCountry(std::string_view userId, std::string_view country) override;
    void SetPasswordHash(std::string_view userId, std::string_view hash) override;

    void RecordLoginFailure(std::string_view userId, std::string_view address, int64_t now,
                            int64_t forgetBefore) override;
    int64_t CountAccountFailures(std::string_view userId, int64_t since) override;
    int64_t CountAddressFailures(std::string_view address, int64_t since) override;

    std::optional<SeasonRecord> LatestSeason() override;
    bool AppendSeason(int32_t expectedLatest, const SeasonRecord& next) override;

    ScoreOutcome AddSeasonScore(const ScoreReport& report, const ScoreRules& rules) override;
    std::optional<SeasonStanding> FindStanding(int32_t seasonId, std::string_view userId) override;
    std::vector<SeasonStanding> GroupStandings(int32_t seasonId, int32_t groupId,
                                               int32_t limit) override;
    std::optional<int32_t> OpenGroup(int32_t seasonId, int32_t groupSize) override;
    std::optional<SeasonStanding> LastStandingBefore(std::string_view userId,
                                                     int32_t beforeSeason) override;

    std::optional<int32_t> ClaimSeasonReward(int32_t seasonId, std::string_view userId,
                                             int32_t maxRank, int64_t now) override;
    bool HasClaimed(int32_t seasonId, std::string_view userId) override;

  private:
    void Migrate();
    // One UPDATE of a single account column (?1 the value, ?2 the id), in its own transaction.
    template <class Value>
    void UpdateAccount(std::string_view sql, std::string_view userId, Value value);
    int64_t CountFailures(int kind, std::string_view key, int64_t since);
    // With the lock held.
    std::optional<SeasonStanding> StandingLocked(int32_t seasonId, std::string_view userId);
    bool CountReportLocked(std::string_view userId, int64_t now, const ScoreRules& rules);
    int64_t NextReachedOrderLocked();
    // A place in the season's newest group, or in a new one when it is full.
    int32_t TakeGroupSlotLocked(int32_t seasonId, int32_t groupSize);

    std::mutex mutex_;
    SqliteDb db_;
};

}  // namespace hexolo::server
