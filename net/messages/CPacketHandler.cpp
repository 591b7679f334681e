/*
 * Builds the requests of the ranking protocol and turns decoded replies into changes of
 * UserController. The constructor fills the dispatch table; from then on OnReceive passes each
 * packet to it, and the handler of the packet's type updates the account or tournament state.
 * Requests leave through a single sender. Some replies steer later requests: a login result may
 * send the level, and an unknown account empties the stored id, so that RequestAutoRegister
 * registers the next time.
 */
#include "net/messages/CPacketHandler.h"

#include <utility>

#include "engine/platform/Log.h"
#include "net/NetHost.h"
#include "net/account/PopupWaiting.h"
#include "net/account/UserController.h"
#include "net/protocol/PacketNames.h"
#include "net/protocol/Utf8.h"

namespace hexolo {

CPacketHandler* CPacketHandler::Instance = nullptr;

// The user is held by reference and must outlive the handler. An empty sender is allowed: requests
// are then dropped until SetSender supplies one.
CPacketHandler::CPacketHandler(UserController& user, Sender send, std::function<void()> onHeartBeat)
    : user_(user), send_(std::move(send)), onHeartBeat_(std::move(onHeartBeat)) {
    // The first handler built keeps Instance. A second one leaves it alone, and the comparison in
    // the destructor stops the second from clearing it.
    if (Instance == nullptr) Instance = this;
    RegisterHandlers();
}

CPacketHandler::~CPacketHandler() {
    if (Instance == this) Instance = nullptr;
}

template <class Message>
void CPacketHandler::Send(const Message& message) {
    // Without a sender the packet is not even built, and the caller is not told.
    if (send_) send_(BuildPacket(message));
}

// The lambdas capture this. Since the class can be neither copied nor assigned, the captured
// pointer keeps naming the object that owns the dispatcher.
void CPacketHandler::RegisterHandlers() {
    PacketDispatcher& d = dispatcher_;
    d.Register(CCommon::MT_HEART_BEAT, [this](CPacket&) {
        if (onHeartBeat_) onHeartBeat_();
    });
    // A reply whose fields would run past the payload buffer is dropped whole.
    const auto dropped = [](CPacket& packet) {
        Log::Error("dropped a malformed " + GetPacketName(packet.Id()));
    };
    d.On<AutoRegisterReply>([this](const auto& m) { ProcessAutoRegister(m); }, dropped);
    d.On<LoginResult>([this](const auto& m) { ProcessLoginResult(m); }, dropped);
    d.On<ReAvatarReply>([this](const auto& m) { ProcessReAvatar(m); }, dropped);
    d.On<RenameReply>([this](const auto& m) { ProcessRename(m); }, dropped);
    d.On<TournamentInfo>([this](const auto& m) { ProcessGetTournamentInfo(m); }, dropped);
    d.On<UpdateScoreTournamentReply>([this](const auto& m) { ProcessUpdateScoreTournament(m); },
                                     dropped);
    d.On<GetRewardTournamentReply>([this](const auto& m) { ProcessGetRewardTournament(m); },
                                   dropped);
    d.On<GetRankTournamentReply>([this](const auto& m) { ProcessGetRankTournament(m); },
                                 [this, dropped](CPacket& packet) {
                                     // RequestGetRankTournament put up the spinner, and
                                     // ProcessGetRankTournament does not run for a malformed
                                     // reply, so the spinner has to come down here.
                                     user_.HideRankLoading();
                                     dropped(packet);
                                 });
    d.On<RewardTournamentInfo>([this](const auto& m) { ProcessRewardTournamentInfo(m); }, dropped);
    d.On<RewardTopInTournament>([this](const auto& m) { ProcessGetOldSeasonInfo(m); }, dropped);
    // Replies the game has no use for, and every other type, are consumed without effect.
}

void CPacketHandler::OnReceive(CPacket& packet) {
    dispatcher_.Dispatch(packet);
}

void CPacketHandler::HideWaiting() {
    if (PopupWaiting::Instance != nullptr) PopupWaiting::Instance->Hide();
}

// --- Requests ----------------------------------------------------------------------------------

void CPacketHandler::RequestLogin(const std::string& UserName, const std::string& Password) {
    LoginRequest request;
    request.UserId = UserName;
    request.Password = Password;
    Send(request);
}

void CPacketHandler::RequestAutoRegister() {
    const std::string userId = user_.UserId();
    const std::string password = user_.UserPassWord();
    // Half a pair cannot log in. After ProcessLoginResult has emptied the id of an unknown
    // account, this test fails even if a password is still stored, and the registration below is
    // sent.
    if (!userId.empty() && !password.empty()) {
        RequestLogin(userId, password);
        return;
    }
    Send(AutoRegisterRequest{userId, user_.UserName()});
}

void CPacketHandler::RequestRename(const std::string& RealName) {
    // The overlay may not exist, in which case the request still goes out. ProcessRename takes the
    // overlay down again.
    if (PopupWaiting::Instance != nullptr) PopupWaiting::Instance->Show();
    Send(RenameRequest{RealName});
}

void CPacketHandler::RequestReAvatar(int32_t AvatarId) {
    if (PopupWaiting::Instance != nullptr) PopupWaiting::Instance->Show();
    Send(ReAvatarRequest{AvatarId});
}

void CPacketHandler::RequestUpdateScore(int32_t Level) {
    UpdateScoreRequest request;
    request.Level = Level;
    Send(request);
}

void CPacketHandler::RequestUpdateScoreTournament(int32_t Score) {
    Send(UpdateScoreTournamentRequest{Score});
}

void CPacketHandler::RequestGetRankTournament() {
    // The spinner stays until a rank reply arrives, well formed or not; both paths of that message
    // type hide it.
    user_.ShowRankLoading();
    Send(GetRankTournamentRequest{});
}

void CPacketHandler::RequestGetRewardTournament(int32_t RewardId, int32_t SeasonId) {
    Send(GetRewardTournamentRequest{RewardId, SeasonId});
}

void CPacketHandler::RequestRecountry(const std::string& Country) {
    Send(RecountryRequest{Country});
}

void CPacketHandler::RequestGetRankScore(const std::string& country) {
    Send(GetRankScoreRequest{country});
}

void CPacketHandler::RequestGetTop3TournamentGlobal(int32_t seasonId) {
    Send(GetTop3TournamentTotalRequest{seasonId});
}

void CPacketHandler::RequestSetUserData(int32_t Score, int32_t Reward1, int32_t Reward2,
                                        int32_t Reward3, int32_t Reward4) {
    Send(SetUserDataRequest{Score, {Reward1, Reward2, Reward3, Reward4}});
}

// --- Handlers ----------------------------------------------------------------------------------

void CPacketHandler::ProcessAutoRegister(const AutoRegisterReply& reply) {
    if (reply.Result != CCommon::RESULT_OK) {
        user_.CloseConnection();
        Log::Error("Lỗi đăng ký");
        return;
    }
    // The name the server chose is not stored: the login result brings it.
    user_.OnRegistered(reply.UserId, reply.Password);
}

void CPacketHandler::ProcessLoginResult(const LoginResult& result) {
    // Name, level and season are stored or sent before LoginSuccess, so whatever it starts finds
    // them up to date. A result from a lost connection still gets this far; only LoginSuccess is
    // held back.
    if (result.Result == CCommon::RESULT_OK) {
        // The length is counted in characters, not bytes. A shorter name leaves the stored one in
        // place and does not fail the login.
        if (CountUtf8Characters(result.UserName) >= UserController::UserNameMinLength)
            user_.SetUserName(result.UserName);
        const int32_t level = user_.CurrentLevel();
        // Any difference, up or down, sends the local level: with 12 here and 9 in the result, 12
        // is sent. Equal levels send nothing.
        if (level != result.Level) RequestUpdateScore(level);
        // Season 0 is a valid id; a negative one leaves the current season as it was.
        if (result.SeasonId >= 0) user_.Tournament().SetCurentMySeasonId(result.SeasonId);
        // A result still queued from a connection lost since logs nobody in: the login loop
        // has already been told to connect again.
        if (user_.LinkUp()) user_.LoginSuccess();
        return;
    }
    if (result.Result == CCommon::RESULT_UNKNOWN_ACCOUNT) {
        // The server does not know the account: the next login registers a new one.
        user_.SetUserId("");
        // Must follow the clearing of the id, so that a login attempt started from here already
        // takes the registration branch.
        user_.LoginFail();
        return;
    }
    // Every remaining code ends here, RESULT_THROTTLED included. The connection is closed before
    // OnLoginRefused receives the code, which lets the controller tell the reasons apart.
    user_.CloseConnection();
    Log::Info("Login failed");
    user_.OnLoginRefused(result.Result);
}

void CPacketHandler::ProcessRename(const RenameReply& reply) {
    // Hidden before the checks, so that a refused rename or a name that is too short also takes
    // the overlay down.
    HideWaiting();
    if (reply.Result != CCommon::RESULT_OK) return;
    // A reply cut short names nobody: it must not erase the player's name.
    if (CountUtf8Characters(reply.UserName) < UserController::UserNameMinLength) return;
    // The name comes from the reply, not from what was asked for, and is stored before the refresh
    // that shows it.
    user_.SetUserName(reply.UserName);
    user_.RefreshName();
}

void CPacketHandler::ProcessReAvatar(const ReAvatarReply& reply) {
    // As with a rename, a refusal must not leave the overlay standing.
    HideWaiting();
    if (reply.Result != CCommon::RESULT_OK) return;
    user_.SetAvatarId(reply.AvatarId);
    user_.RefreshAvatar();
}

void CPacketHandler::ProcessGetTournamentInfo(const TournamentInfo& info) {
    // A negative season id leaves the known tournament and its remaining time untouched.
    if (info.SeasonId < 0) return;
    user_.Tournament().SetTournamentInfo(info.SeasonId, info.TimeRemain);
}

void CPacketHandler::ProcessUpdateScoreTournament(const UpdateScoreTournamentReply& reply) {
    Log::Info("tournament score report: result " + std::to_string(reply.Result));
    // A failed report is passed on too, so the controller hears of each answer and not just of
    // successes.
    user_.OnScoreReportAnswered(reply.Result == CCommon::RESULT_OK);
}

void CPacketHandler::ProcessGetRewardTournament(const GetRewardTournamentReply& reply) {
    if (reply.Result == CCommon::RESULT_FAILED) {
        user_.OnRewardRefused(reply.RewardId);
        return;
    }
    // The rank matters only for the top-season reward; a reply for another reward id changes
    // nothing here.
    if (reply.RewardId == CCommon::REWARD_ID_TOP_SEASON)
        user_.ProcessGetRewardTopOldSeason(reply.Rank);
}

void CPacketHandler::ProcessGetRankTournament(const GetRankTournamentReply& reply) {
    // Comes first because the spinner must go whether or not the player is found among the rows.
    user_.HideRankLoading();
    const std::string me = user_.UserId();
    std::optional<UserRankData> rankMe;
    // An empty id is no account: it matches nobody, however the server fills its rows.
    if (!me.empty()) {
        for (const UserRankData& entry : reply.Ranks) {
            if (entry.UserId != me) continue;
            // The first row with the player's id wins: its score becomes the current one, and the
            // loop stops, so a duplicate further down has no effect.
            user_.Tournament().SetCurrentScore(entry.Score);
            rankMe = entry;
            break;
        }
    }
    if (rankMe) {
        user_.ProcessGetListRanks(reply.Ranks, *rankMe);
    } else {
        // Without a row of the player's own, the controller gets an empty list and no own rank,
        // even if the reply carried other players' rows.
        user_.ProcessGetListRanks({}, std::nullopt);
    }
}

void CPacketHandler::ProcessRewardTournamentInfo(const RewardTournamentInfo& info) {
    Log::Info("tournament reward info: " + std::to_string(info.Values[0]) + " " +
              std::to_string(info.Values[1]) + " " + std::to_string(info.Values[2]) + " " +
              std::to_string(info.Values[3]));
}

void CPacketHandler::ProcessGetOldSeasonInfo(const RewardTopInTournament& info) {
    // A negative id leaves the stored old season and its rank as they are.
    if (info.OldSeasonId < 0) return;
    user_.Tournament().SetSeasonOldId(info.OldSeasonId, info.Rank);
}

}  // namespace hexolo
