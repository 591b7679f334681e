#include "server/tournament/TournamentService.h"

#include <algorithm>

namespace hexolo::server {
namespace {

UserRankData ToRankData(const SeasonStanding& standing, int32_t seasonId) {
    UserRankData entry;
    entry.UserId = standing.UserId;
    entry.RealName = standing.UserName;
    entry.Country = standing.Country;
    entry.Score = standing.Score;
    entry.AvatarId = standing.AvatarId;
    entry.SeasonId = seasonId;
    return entry;
}

}  // namespace

TournamentService::TournamentService(ServerStore& store, const ServerClock& clock,
                                     TournamentSettings settings)
    : store_(store), clock_(clock), settings_(settings), schedule_(settings.Seasons) {}

SeasonSchedule::Season TournamentService::CurrentSeason() const {
    return schedule_.At(clock_.NowSeconds());
}

TournamentInfo TournamentService::Info() const {
    const SeasonSchedule::Season season = CurrentSeason();
    TournamentInfo info;
    info.SeasonId = season.Id;
    info.TimeRemain = static_cast<double>(season.SecondsLeft);
    return info;
}

int32_t TournamentService::CurrentScore(std::string_view userId) {
    const SeasonSchedule::Season season = CurrentSeason();
    if (season.Id < 0) return 0;
    const std::optional<SeasonStanding> standing = store_.FindStanding(season.Id, userId);
    return standing ? standing->Score : 0;
}

UpdateScoreTournamentReply TournamentService::ReportScore(std::string_view userId, int32_t score) {
    const SeasonSchedule::Season season = CurrentSeason();
    if (season.Id < 0 || score < 0 || score > settings_.MaxScorePerReport) {
        return {CCommon::RESULT_FAILED};
    }
    store_.AddSeasonScore(season.Id, userId, score, clock_.NowSeconds());
    return {CCommon::RESULT_OK};
}

GetRankTournamentReply TournamentService::RankList(const AccountRecord& player) {
    GetRankTournamentReply reply;
    const SeasonSchedule::Season season = CurrentSeason();
    if (season.Id < 0) return reply;

    const int32_t size = std::max(settings_.ListSize, 1);
    std::vector<SeasonStanding> top = store_.SeasonTop(season.Id, size);
    const bool listed = std::any_of(
        top.begin(), top.end(), [&](const SeasonStanding& s) { return s.UserId == player.UserId; });
    if (!listed) {
        SeasonStanding mine = store_.FindStanding(season.Id, player.UserId)
                                  .value_or(SeasonStanding{player.UserId, player.UserName,
                                                           player.Country, player.AvatarId, 0, 0});
        if (static_cast<int32_t>(top.size()) == size) top.pop_back();
        top.push_back(std::move(mine));
    }
    for (const SeasonStanding& standing : top) {
        reply.Ranks.push_back(ToRankData(standing, season.Id));
        reply.Ranks.back().Rank = static_cast<int32_t>(reply.Ranks.size()) - 1;
    }
    return reply;
}

GetRewardTournamentReply TournamentService::ClaimReward(std::string_view /*userId*/,
                                                        const GetRewardTournamentRequest& request) {
    GetRewardTournamentReply reply;
    reply.Result = CCommon::RESULT_FAILED;
    reply.RewardId = request.RewardId;
    return reply;
}

}  // namespace hexolo::server
