#pragma once

#include <cstdint>
#include <string_view>

#include "net/protocol/messages/TournamentMessages.h"
#include "server/clock/ServerClock.h"
#include "server/store/ServerStore.h"
#include "server/tournament/SeasonSchedule.h"

namespace hexolo::server {

struct TournamentSettings {
    SeasonSettings Seasons;
    // The largest score one report may add.
    int32_t MaxScorePerReport = 100000;
    // Entries in a ranking list.
    int32_t ListSize = 50;
};

// The seasonal tournament as far as it goes today: seasons from a fixed schedule, scores
// added up per season in the store, and one ranking list for all players of a season. Every
// player takes part in the running season. Knows nothing of connections.
class TournamentService {
  public:
    TournamentService(ServerStore& store, const ServerClock& clock, TournamentSettings settings);

    SeasonSchedule::Season CurrentSeason() const;
    TournamentInfo Info() const;
    // The player's score in the running season (0 without one).
    int32_t CurrentScore(std::string_view userId);
    UpdateScoreTournamentReply ReportScore(std::string_view userId, int32_t score);
    // The season's best players with the player among them: the player takes the last row
    // when ranked below the list (a player without a score yet shows with 0).
    GetRankTournamentReply RankList(const AccountRecord& player);
    // No finished season's reward is claimable yet: always refused.
    GetRewardTournamentReply ClaimReward(std::string_view userId,
                                         const GetRewardTournamentRequest& request);

  private:
    ServerStore& store_;
    const ServerClock& clock_;
    TournamentSettings settings_;
    SeasonSchedule schedule_;
};

}  // namespace hexolo::server
