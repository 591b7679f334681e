// UserController's tournament side: score reports, the ranking list and the season countdown.
#include "engine/platform/Log.h"
#include "net/account/UserController.h"
#include "net/messages/CPacketHandler.h"

namespace hexolo {

namespace {

constexpr double kCountdownStep = 1.0;  // seconds
constexpr double kListPacing = 300.0;   // seconds between due list requests

}  // namespace

void UserController::StartTournamentRoutines() {
    StartRoutine(CountDown());
    StartRoutine(RequestPacing());
}

Routine UserController::CountDown() {
    for (;;) {
        co_await WaitSeconds(kCountdownStep);
    }
}

Routine UserController::RequestPacing() {
    for (;;) {
        co_await WaitSeconds(kListPacing);
        tournament_.SetIsRequestEvent(true);
    }
}

void UserController::UpdateScoreTournament(int32_t score) {
    if (!IsLogined() || !IsEventMyTournament()) return;
    handler_->RequestUpdateScoreTournament(score);
    tournament_.AddCurrentScore(score);
}

void UserController::RequestGetListRanks(bool isNow) {
    if (!IsEventMyTournament() || !IsLogined() || !IsEnoughLevel()) return;
    if (!tournament_.IsRequestEvent() && !isNow) return;
    handler_->RequestGetRankTournament();
    tournament_.SetIsRequestEvent(false);
}

void UserController::RequestGetRewardTopOldSeason() {}

void UserController::ProcessGetListRanks(const std::vector<UserRankData>& ranks,
                                         const std::optional<UserRankData>& rankMe) {
    if (ranks.empty() || !rankMe) {
        tournament_.SetIsRequestEvent(true);
        return;
    }
    tournament_.SetListRankData(ranks);
    tournament_.SetMyRankData(*rankMe);
}

void UserController::ProcessGetRewardTopOldSeason(int32_t rank) {
    Log::Info("season reward for rank " + std::to_string(rank));
}

void UserController::OnScoreReportAnswered(bool) {}

void UserController::OnRewardRefused(int32_t) {}

void UserController::ShowRankLoading() {}

void UserController::HideRankLoading() {}

void UserController::SendOutbox() {}

void UserController::RefreshRankName() {}

void UserController::RefreshRankAvatar() {}

}  // namespace hexolo
