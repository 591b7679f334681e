#pragma once

#include <string>

#include "server/store/PgPool.h"
#include "server/store/ServerStore.h"

namespace hexolo::server {

// The networked store: PostgreSQL through libpq, for several server processes serving one
// player base. Every rule that spans rows holds across processes: a player's reports are
// serialised on the player's account row, a season's newest group on its row in
// season_groups, a new season on the seasons table, and a reward claim on its primary key.
class PostgresServerStore : public ServerStore {
  public:
    // Connects `connections` times (one per worker thread) and creates or updates the schema,
    // one server at a time. Throws StoreError when it cannot, or when the schema was written
    // by a newer server.
    PostgresServerStore(const std::string& conninfo, size_t connections);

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
    template <class Value>
    void UpdateAccount(std::string_view sql, std::string_view userId, Value value);
    int64_t CountFailures(int kind, std::string_view key, int64_t since);

    PgPool pool_;
};

}  // namespace hexolo::server
