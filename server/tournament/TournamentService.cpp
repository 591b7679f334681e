/*
 * Turns stored standings into the replies players see: season info, own place, score reports, the
 * rank list and season rewards. The calls work on the season from CurrentSeason, where a negative
 * id means none has begun. Request limits are checked here, while group places, ranks and the
 * single claim per season are settled inside the store's transactions.
 */
#include "server/tournament/TournamentService.h"

#include <algorithm>

namespace hexolo::server {
namespace {

// Rank in the reply is the list index, counted from 0, unlike the standing's own Rank, which
// starts at 1 and is what Place returns.
UserRankData ToRankData(const SeasonStanding& standing, int32_t seasonId, int32_t index) {
    UserRankData entry;
    entry.UserId = standing.UserId;
    entry.RealName = standing.UserName;
    entry.Country = standing.Country;
    entry.Score = standing.Score;
    entry.AvatarId = standing.AvatarId;
    entry.Rank = index;
    entry.SeasonId = seasonId;
    return entry;
}

// RankList uses the size as a limit and also subtracts 1 from it, so it must be at least 1.
TournamentSettings Checked(TournamentSettings settings) {
    settings.Scores.GroupSize =
        std::clamp(settings.Scores.GroupSize, 1, TournamentService::kMaxGroupSize);
    return settings;
}

}  // namespace

TournamentService::TournamentService(ServerStore& store, const ServerClock& clock,
                                     TournamentSettings settings)
    : store_(store),
      clock_(clock),
      settings_(Checked(settings)),
      seasons_(store, clock, settings.Seasons) {}

TournamentInfo TournamentService::Info() {
    const SeasonRecord season = CurrentSeason();
    TournamentInfo info;
    info.SeasonId = season.Id;
    if (season.Id >= 0) {
        // The clock is read again after the season was fetched and may have passed its end, hence
        // the floor of 0.
        info.TimeRemain =
            static_cast<double>(std::max<int64_t>(season.EndsAt - clock_.NowSeconds(), 0));
    }
    return info;
}

SeasonPlace TournamentService::Place(std::string_view userId) {
    const SeasonRecord season = CurrentSeason();
    if (season.Id < 0) return {};
    const std::optional<SeasonStanding> standing = store_.FindStanding(season.Id, userId);
    if (!standing) return {};
    return {standing->GroupId, standing->Score, standing->Rank};
}

// Scores from 0 up to and including the limit go to the store. A failed result can also mean that
// the store refused the report under the window rules.
UpdateScoreTournamentReply TournamentService::ReportScore(std::string_view userId, int32_t score) {
    const SeasonRecord season = CurrentSeason();
    if (season.Id < 0 || score < 0 || score > settings_.MaxScorePerReport) {
        return {CCommon::RESULT_FAILED};
    }
    const ScoreReport report{season.Id, std::string(userId), score, clock_.NowSeconds()};
    const ScoreOutcome outcome = store_.AddSeasonScore(report, settings_.Scores);
    return {outcome.Accepted ? CCommon::RESULT_OK : CCommon::RESULT_FAILED};
}

// A player without a score yet is shown last, with 0 points, in the group they would join; nothing
// is stored for this.
GetRankTournamentReply TournamentService::RankList(const AccountRecord& player) {
    GetRankTournamentReply reply;
    const SeasonRecord season = CurrentSeason();
    if (season.Id < 0) return reply;

    const int32_t size = settings_.Scores.GroupSize;
    std::vector<SeasonStanding> group;
    if (const std::optional<SeasonStanding> mine = store_.FindStanding(season.Id, player.UserId)) {
        group = store_.GroupStandings(season.Id, mine->GroupId, size);
    } else {
        if (const std::optional<int32_t> open = store_.OpenGroup(season.Id, size)) {
            // Leaves room for the player: with a size of 50, at most 49 members are listed before
            // them.
            group = store_.GroupStandings(season.Id, *open, size - 1);
        }
        group.push_back(SeasonStanding{player.UserId, player.UserName, player.Country,
                                       player.AvatarId, 0, season.Id});
    }
    for (const SeasonStanding& standing : group) {
        reply.Ranks.push_back(
            ToRankData(standing, season.Id, static_cast<int32_t>(reply.Ranks.size())));
    }
    return reply;
}

// Season 0 has none before it. Only the latest earlier season the player scored in is looked at,
// so an older unclaimed one is not offered here.
std::optional<RewardTopInTournament> TournamentService::PendingReward(std::string_view userId) {
    const SeasonRecord season = CurrentSeason();
    if (season.Id <= 0) return std::nullopt;
    const std::optional<SeasonStanding> last = store_.LastStandingBefore(userId, season.Id);
    if (!last || last->Rank > settings_.RewardRanks) return std::nullopt;
    if (store_.HasClaimed(last->SeasonId, userId)) return std::nullopt;
    return RewardTopInTournament{last->SeasonId, last->Rank};
}

// The reply starts as failed and turns to OK only once the store has recorded the claim. Before
// the first season the current id is -1, so no season passes the check.
GetRewardTournamentReply TournamentService::ClaimReward(std::string_view userId,
                                                        const GetRewardTournamentRequest& request) {
    GetRewardTournamentReply reply;
    reply.Result = CCommon::RESULT_FAILED;
    reply.RewardId = request.RewardId;
    if (request.RewardId != CCommon::REWARD_ID_TOP_SEASON || request.SeasonId < 0) return reply;
    // Only an ended season has a final rank.
    if (request.SeasonId >= CurrentSeason().Id) return reply;
    // The store works out the rank itself, so the claim does not depend on an earlier
    // PendingReward; a repeated claim gets no rank and stays failed.
    const std::optional<int32_t> rank = store_.ClaimSeasonReward(
        request.SeasonId, userId, settings_.RewardRanks, clock_.NowSeconds());
    if (!rank) return reply;
    reply.Result = CCommon::RESULT_OK;
    reply.Rank = *rank;
    return reply;
}

}  // namespace hexolo::server
