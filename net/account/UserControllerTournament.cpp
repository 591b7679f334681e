// UserController's tournament side: score reports through the outbox, the ranking list, the
// ended season's reward and the season countdown.
#include <chrono>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/store/KeyValueStore.h"
#include "net/NetHost.h"
#include "net/account/UserController.h"
#include "net/messages/CPacketHandler.h"
#include "net/tournament/RankController.h"
#include "net/tournament/RankRewards.h"
#include "net/tournament/RankSuccess.h"
#include "net/tournament/SeasonRecords.h"

namespace hexolo {

namespace {

constexpr double kCountdownStep = 1.0;       // seconds
constexpr double kListPacing = 300.0;        // seconds between due list requests
constexpr double kRewardRequestPace = 3600;  // seconds between two claims

}  // namespace

void UserController::StartTournamentRoutines() {
    StartRoutine(CountDown());
    StartRoutine(RequestPacing());
}

// The season's end is a deadline, so each pass only writes the text; a slow frame or a
// suspended app cannot make it lag.
Routine UserController::CountDown() {
    for (;;) {
        co_await WaitSeconds(kCountdownStep);
        if (RankController::Instance != nullptr)
            RankController::Instance->ShowTime(GetTimeRemainTournament());
    }
}

Routine UserController::RequestPacing() {
    for (;;) {
        co_await WaitSeconds(kListPacing);
        tournament_.SetIsRequestEvent(true);
    }
}

// --- Scores ------------------------------------------------------------------------------------

void UserController::UpdateScoreTournament(int32_t score) {
    if (score <= 0 || !IsEnoughLevel()) return;
    // Logged in with no season to play for: there is nothing to count it in.
    if (IsLogined() && !IsEventMyTournament()) return;
    if (!ScoreOutbox(GetWorld().Store()).Add(score)) {
        Log::Error("tournament score outbox full: a score of " + std::to_string(score) +
                   " is not kept");
        return;
    }
    SendOutbox();
}

void UserController::SendOutbox() {
    if (!IsLogined()) {
        // An unanswered report of a lost connection goes again after the next login.
        scoresInFlight_ = 0;
        return;
    }
    if (scoresInFlight_ > 0 || !IsEventMyTournament()) return;
    const std::vector<int> scores = ScoreOutbox(GetWorld().Store()).Scores();
    if (scores.empty()) return;
    const std::chrono::duration<double> since = clock_.Now() - lastScoreReport_;
    if (reportedOnce_ && since.count() < settings_.ScoreReportSpacing) return;
    handler_->RequestUpdateScoreTournament(scores.front());
    scoresInFlight_ = 1;
    reportedOnce_ = true;
    lastScoreReport_ = clock_.Now();
}

void UserController::OnScoreReportAnswered(bool accepted) {
    if (scoresInFlight_ <= 0) return;  // not an answer to a report of ours
    ScoreOutbox outbox(GetWorld().Store());
    const std::vector<int> scores = outbox.Scores();
    --scoresInFlight_;
    if (scores.empty()) return;
    outbox.RemoveOldest();
    if (!accepted) {
        Log::Info("the server refused a tournament score of " + std::to_string(scores.front()));
        return;
    }
    tournament_.AddCurrentScore(scores.front());
    if (RankController::Instance != nullptr) RankController::Instance->UpdateRankMe();
}

// --- The ranking list ----------------------------------------------------------------------------

void UserController::RequestGetListRanks(bool isNow) {
    if (!IsEventMyTournament() || !IsLogined() || !IsEnoughLevel()) return;
    if (!tournament_.IsRequestEvent() && !isNow) return;
    handler_->RequestGetRankTournament();
    tournament_.SetIsRequestEvent(false);
}

void UserController::ProcessGetListRanks(const std::vector<UserRankData>& ranks,
                                         const std::optional<UserRankData>& rankMe) {
    if (ranks.empty() || !rankMe) {
        tournament_.SetIsRequestEvent(true);
        return;
    }
    tournament_.SetListRankData(ranks);
    tournament_.SetMyRankData(*rankMe);
    if (RankController::Instance != nullptr) RankController::Instance->ShowRank(ranks, *rankMe);
}

void UserController::ShowRankLoading() {
    if (RankController::Instance != nullptr) RankController::Instance->ShowLoading();
}

void UserController::HideRankLoading() {
    if (RankController::Instance != nullptr) RankController::Instance->HideLoading();
}

void UserController::RefreshRankName() {
    if (RankController::Instance != nullptr) RankController::Instance->UpdateRankMe();
}

void UserController::RefreshRankAvatar() {
    if (RankController::Instance != nullptr) RankController::Instance->UpdateAvatar();
}

// --- The ended season's reward -------------------------------------------------------------------

bool UserController::IsRequestGetRewardTopTournament() const {
    if (!rewardRequested_) return false;
    const std::chrono::duration<double> since = clock_.Now() - rewardRequestedAt_;
    return since.count() < kRewardRequestPace;
}

void UserController::RequestGetRewardTopOldSeason() {
    const int32_t season = tournament_.MySeasonOldId();
    if (!IsLogined() || IsRequestGetRewardTopTournament() || season < 0) return;
    if (!RankRewards::Pays(tournament_.MyOldRank())) return;
    if (ClaimedSeasons(GetWorld().Store()).Contains(season)) {
        tournament_.ClearSeasonOld();  // paid before; the server's word came again
        return;
    }
    handler_->RequestGetRewardTournament(CCommon::REWARD_ID_TOP_SEASON, season);
    pendingClaimSeason_ = season;
    rewardRequested_ = true;
    rewardRequestedAt_ = clock_.Now();
}

void UserController::ProcessGetRewardTopOldSeason(int32_t rank) {
    const int32_t season = pendingClaimSeason_;
    if (season < 0) {
        Log::Info("a season reward came that no claim asked for; ignored");
        return;
    }
    pendingClaimSeason_ = -1;
    KeyValueStore& store = GetWorld().Store();
    ClaimedSeasons claimed(store);
    if (claimed.Contains(season)) return;
    // The season is settled and its reward paid in one step: a kill leaves both or neither.
    store.WriteBatch([&] {
        claimed.Add(season);
        if (!RankRewards::Pays(rank)) return;
        if (RankSuccess::Instance != nullptr) {
            RankSuccess::Instance->Show(rank);
        } else if (NetHost::Instance != nullptr) {  // no pop-up to tell it: paid all the same
            const RankReward reward = RankRewards::ForRank(rank);
            NetHost::Instance->RewardCoins(reward.Coins, nullptr);
            NetHost::Instance->GrantInfiniteLives(reward.Minutes);
        }
    });
    if (!RankRewards::Pays(rank))
        Log::Info("season " + std::to_string(season) + ": rank " + std::to_string(rank) +
                  " pays nothing");
    tournament_.ClearSeasonOld();
}

void UserController::OnRewardRefused(int32_t rewardId) {
    if (rewardId == CCommon::REWARD_ID_TOP_SEASON) pendingClaimSeason_ = -1;
}

}  // namespace hexolo
