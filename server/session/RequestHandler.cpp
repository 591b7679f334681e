/*
 * Answers decoded client requests by calling the account and tournament services and packing their
 * results into reply packets. Handle() decodes a packet and dispatches it to the On() overload for
 * its type, which reads or updates the login held in the session. Registration and login share
 * LoggedIn(), so both end with the same series of replies. Store failures are turned into refusals
 * in Handle(), while the season methods, which are called outside it, catch their own.
 */
#include "server/session/RequestHandler.h"

#include "net/protocol/PacketNames.h"

namespace hexolo::server {
namespace {

// The comma fold runs left to right, so packets are sent in argument order.
template <class... Messages>
std::vector<CPacket> Packets(const Messages&... messages) {
    std::vector<CPacket> packets;
    (packets.push_back(BuildPacket(messages)), ...);
    return packets;
}

// What a request gets when the store failed while answering it.
std::vector<CPacket> Refusal(const Request& request) {
    // The refusals are default-built replies, the same ones On() gives when no one is logged in.
    // Requests without a branch here, such as a score update or a heartbeat, get nothing.
    return std::visit(
        [](const auto& message) -> std::vector<CPacket> {
            using Message = std::decay_t<decltype(message)>;
            if constexpr (std::is_same_v<Message, AutoRegisterRequest>) {
                return Packets(AutoRegisterReply{});
            } else if constexpr (std::is_same_v<Message, LoginRequest>) {
                return Packets(LoginResult{});
            } else if constexpr (std::is_same_v<Message, RenameRequest>) {
                return Packets(RenameReply{});
            } else if constexpr (std::is_same_v<Message, ReAvatarRequest>) {
                return Packets(ReAvatarReply{});
            } else if constexpr (std::is_same_v<Message, UpdateScoreTournamentRequest>) {
                return Packets(UpdateScoreTournamentReply{});
            } else if constexpr (std::is_same_v<Message, GetRewardTournamentRequest>) {
                GetRewardTournamentReply reply;
                // The id is echoed so that the refusal names the reward that was claimed.
                reply.RewardId = message.RewardId;
                return Packets(reply);
            } else if constexpr (std::is_same_v<Message, GetRankTournamentRequest>) {
                return Packets(GetRankTournamentReply{});
            } else {
                return {};
            }
        },
        request);
}

}  // namespace

RequestHandler::RequestHandler(AccountService& accounts, TournamentService& tournament,
                               ServerLog& log)
    : accounts_(accounts), tournament_(tournament), log_(log) {}

std::vector<CPacket> RequestHandler::Handle(SessionState& session, CPacket& packet) {
    const Request request = DecodeRequest(packet);
    try {
        // Overload resolution picks the handler; a type without its own On(), UnhandledRequest for
        // one, lands in the template that returns no replies. Exceptions other than StoreError
        // pass through to the caller.
        return std::visit([&](const auto& message) { return On(session, message); }, request);
    } catch (const StoreError& error) {
        log_.Error("store failure while answering " + GetPacketName(packet.Id()) + ": " +
                   error.what());
        return Refusal(request);
    }
}

// Binds the session to the account, then builds the login result, the season info and, when one is
// due, the reward, in that order.
RequestHandler::Replies RequestHandler::LoggedIn(SessionState& session,
                                                 const AccountRecord& account) {
    session.UserId = account.UserId;
    const TournamentInfo season = tournament_.Info();
    LoginResult result;
    result.Result = CCommon::RESULT_OK;
    result.UserId = account.UserId;
    result.UserName = account.UserName;
    result.Country = account.Country;
    result.Level = account.Level;
    result.SeasonId = season.SeasonId;
    // Before the first season the id is -1: no place is looked up and the Season slots keep their
    // defaults. Otherwise they hold group, score and rank, in that order.
    if (season.SeasonId >= 0) {
        const SeasonPlace place = tournament_.Place(account.UserId);
        result.Season[0] = place.GroupId;
        result.Season[1] = place.Score;
        result.Season[2] = place.Rank;
    }
    Replies replies = Packets(result, season);
    AddPendingReward(account.UserId, replies);
    return replies;
}

void RequestHandler::AddPendingReward(const std::string& userId, Replies& replies) {
    if (const std::optional<RewardTopInTournament> reward = tournament_.PendingReward(userId)) {
        replies.push_back(BuildPacket(*reward));
    }
}

// The failure is caught here so that the server's season watch goes on to its next check. The -2
// it returns differs from -1, which is a real answer meaning that no season has begun.
int32_t RequestHandler::CurrentSeasonId() {
    try {
        return tournament_.CurrentSeason().Id;
    } catch (const StoreError& error) {
        log_.Error(std::string("store failure while checking the season: ") + error.what());
        return kSeasonUnknown;
    }
}

std::vector<CPacket> RequestHandler::SeasonChanged(SessionState& session) {
    // The reward lookup needs an account, so a connection without a login is told nothing.
    if (!session.UserId) return {};
    try {
        Replies replies = Packets(tournament_.Info());
        AddPendingReward(*session.UserId, replies);
        return replies;
    } catch (const StoreError& error) {
        log_.Error(std::string("store failure while announcing a new season: ") + error.what());
        // Replies already built are dropped too, so the client gets the whole announcement or none
        // of it.
        return {};
    }
}

RequestHandler::Replies RequestHandler::On(SessionState&, const HeartBeat&) {
    return Packets(HeartBeat{});
}

RequestHandler::Replies RequestHandler::On(SessionState& session,
                                           const AutoRegisterRequest& request) {
    // The flag belongs to the connection, not to the login, so a later failed login does not allow
    // a second registration.
    if (session.Registered) return Packets(AutoRegisterReply{});
    std::optional<AccountService::NewAccount> created = accounts_.Register(request.UserName);
    if (!created) return Packets(AutoRegisterReply{});
    // Set once the account exists, before the steps that may still throw, so a store failure in
    // LoggedIn() does not open the way to another account.
    session.Registered = true;
    const AccountRecord& account = created->Account;
    AutoRegisterReply reply{CCommon::RESULT_OK, account.UserId, created->Password,
                            account.UserName};
    Replies replies = Packets(reply);
    // Registering also logs in. With a reward due, the client receives four packets: registration
    // reply, login result, season, reward.
    for (CPacket& packet : LoggedIn(session, account)) replies.push_back(std::move(packet));
    return replies;
}

RequestHandler::Replies RequestHandler::On(SessionState& session, const LoginRequest& request) {
    AccountService::LoginOutcome outcome =
        accounts_.Login(request.UserId, request.Password, session.Address);
    if (outcome.Result != CCommon::RESULT_OK || !outcome.Account) {
        // A failed attempt also ends an earlier login: a session logged in as one account that
        // gives a wrong password for another is left with none.
        session.UserId.reset();
        LoginResult refused;
        refused.Result = outcome.Result;
        return Packets(refused);
    }
    return LoggedIn(session, *outcome.Account);
}

RequestHandler::Replies RequestHandler::On(SessionState& session, const RenameRequest& request) {
    if (!session.UserId) return Packets(RenameReply{});
    // The reply carries the name the service returns, which is the one stored, rather than the
    // text requested.
    std::optional<std::string> stored = accounts_.Rename(*session.UserId, request.UserName);
    if (!stored) return Packets(RenameReply{});
    return Packets(RenameReply{CCommon::RESULT_OK, *stored});
}

RequestHandler::Replies RequestHandler::On(SessionState& session, const ReAvatarRequest& request) {
    // The order of the test matters: UserId is dereferenced only once it is known to be set.
    if (!session.UserId || !accounts_.SetAvatar(*session.UserId, request.AvatarId)) {
        return Packets(ReAvatarReply{});
    }
    return Packets(ReAvatarReply{CCommon::RESULT_OK, request.AvatarId});
}

RequestHandler::Replies RequestHandler::On(SessionState& session,
                                           const UpdateScoreRequest& request) {
    // Neither this nor the country change is answered, so a client without a login gets no sign
    // that its value was ignored.
    if (session.UserId) accounts_.SetLevel(*session.UserId, request.Level);
    return {};
}

RequestHandler::Replies RequestHandler::On(SessionState& session, const RecountryRequest& request) {
    if (session.UserId) accounts_.SetCountry(*session.UserId, request.Country);
    return {};
}

RequestHandler::Replies RequestHandler::On(SessionState& session,
                                           const UpdateScoreTournamentRequest& request) {
    if (!session.UserId) return Packets(UpdateScoreTournamentReply{});
    return Packets(tournament_.ReportScore(*session.UserId, request.Score));
}

RequestHandler::Replies RequestHandler::On(SessionState& session,
                                           const GetRewardTournamentRequest& request) {
    // Goes through Refusal() rather than a plain default reply so that the reward id is echoed
    // here as well.
    if (!session.UserId) return Refusal(request);
    return Packets(tournament_.ClaimReward(*session.UserId, request));
}

RequestHandler::Replies RequestHandler::On(SessionState& session, const GetRankTournamentRequest&) {
    if (!session.UserId) return Packets(GetRankTournamentReply{});
    // The ranking needs the whole account record, not just its id; an account that is no longer
    // found is answered like a missing login.
    const std::optional<AccountRecord> account = accounts_.Find(*session.UserId);
    if (!account) return Packets(GetRankTournamentReply{});
    return Packets(tournament_.RankList(*account));
}

}  // namespace hexolo::server
