#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "net/protocol/messages/TournamentMessages.h"
#include "server/clock/ServerClock.h"
#include "server/store/ServerStore.h"
#include "server/tournament/LevelTargets.h"
#include "server/tournament/SeasonTracker.h"

namespace hexolo::server {

struct TournamentSettings {
    SeasonSettings Seasons;
    // The largest score one report may add.
    int32_t MaxScorePerReport = DefaultMaxScorePerReport();
    // Group size (at most kMaxGroupSize: a list shows one group) and the report window.
    ScoreRules Scores;
    // Ranks 1 to RewardRanks of an ended season may claim its reward.
    int32_t RewardRanks = 20;
};

// The player's place in the running season, for the login result.
struct SeasonPlace {
    int32_t GroupId = -1;
    int32_t Score = 0;
    int32_t Rank = 0;
};

// The seasonal tournament: seasons one after another (SeasonTracker), scores attributed to the
// running season, players placed into groups when they first score, one group's ranking per
// list, and the top ranks of an ended season claiming their reward once. Knows nothing of
// connections; every call may use the store, so it belongs on a worker thread.
class TournamentService {
  public:
    // Entries of a ranking list at most, as the game shows them.
    static constexpr int32_t kMaxGroupSize = 50;

    TournamentService(ServerStore& store, const ServerClock& clock, TournamentSettings settings);

    SeasonRecord CurrentSeason() { return seasons_.Current(); }
    // The running season and the seconds it has left (id -1 before the first).
    TournamentInfo Info();
    SeasonPlace Place(std::string_view userId);
    // Refused (result 0) outside a season, for a negative score or one above the bound, and
    // when the player has used up the reports of the window.
    UpdateScoreTournamentReply ReportScore(std::string_view userId, int32_t score);
    // The player's group, best first; a player who has not scored yet sees the group that a
    // first score would join (when it has room) with the player last, at 0.
    GetRankTournamentReply RankList(const AccountRecord& player);
    // The latest ended season the player scored in, when the player finished it in the
    // reward ranks and has not claimed it.
    std::optional<RewardTopInTournament> PendingReward(std::string_view userId);
    // The top-season reward of an ended season: the final rank once, then result 0.
    GetRewardTournamentReply ClaimReward(std::string_view userId,
                                         const GetRewardTournamentRequest& request);

  private:
    ServerStore& store_;
    const ServerClock& clock_;
    TournamentSettings settings_;
    SeasonTracker seasons_;
};

}  // namespace hexolo::server
