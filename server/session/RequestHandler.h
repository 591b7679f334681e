#pragma once

#include <vector>

#include "net/protocol/CPacket.h"
#include "server/account/AccountService.h"
#include "server/log/ServerLog.h"
#include "server/session/Request.h"
#include "server/session/SessionState.h"
#include "server/tournament/TournamentService.h"

namespace hexolo::server {

// Answers one client message: the replies to send, in order (often none). Blocking (store,
// hashing), so it runs on a worker thread; it keeps no state of its own beyond the session it
// is given, and several threads may use it at once.
class RequestHandler {
  public:
    RequestHandler(AccountService& accounts, TournamentService& tournament, ServerLog& log);

    // A storage failure is logged and answered as a refusal of the request.
    std::vector<CPacket> Handle(SessionState& session, CPacket& packet);

    // CurrentSeasonId when the store cannot say.
    static constexpr int32_t kSeasonUnknown = -2;
    // The running season's id (-1 before the first); settles a season change with the store.
    int32_t CurrentSeasonId();
    // What a logged-in session is told when a new season has begun: the season, and the
    // reward it may claim from the season that ended. Nothing for a session without a login.
    std::vector<CPacket> SeasonChanged(SessionState& session);

  private:
    using Replies = std::vector<CPacket>;

    Replies On(SessionState& session, const HeartBeat& request);
    Replies On(SessionState& session, const AutoRegisterRequest& request);
    Replies On(SessionState& session, const LoginRequest& request);
    Replies On(SessionState& session, const RenameRequest& request);
    Replies On(SessionState& session, const ReAvatarRequest& request);
    Replies On(SessionState& session, const UpdateScoreRequest& request);
    Replies On(SessionState& session, const RecountryRequest& request);
    Replies On(SessionState& session, const UpdateScoreTournamentRequest& request);
    Replies On(SessionState& session, const GetRewardTournamentRequest& request);
    Replies On(SessionState& session, const GetRankTournamentRequest& request);
    // Messages the game never sends, and unknown ones: no answer.
    template <class Ignored>
    Replies On(SessionState&, const Ignored&) {
        return {};
    }

    // After a registration or a login: the login result, the running season, and the reward
    // of an ended season when one is due.
    Replies LoggedIn(SessionState& session, const AccountRecord& account);
    void AddPendingReward(const std::string& userId, Replies& replies);

    AccountService& accounts_;
    TournamentService& tournament_;
    ServerLog& log_;
};

}  // namespace hexolo::server
