#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "net/connection/PacketDispatcher.h"
#include "net/protocol/messages/AccountMessages.h"
#include "net/protocol/messages/ScoreMessages.h"
#include "net/protocol/messages/TournamentMessages.h"

namespace hexolo {

class UserController;

// The game's side of every ranking message: one builder per request, which fills a fresh packet
// and sends it at once, and one handler per reply, which changes the account and tournament
// state of UserController and refreshes the screens that show it. Everything here runs on the
// frame loop; a request sent while there is no connection is lost.
class CPacketHandler {
  public:
    using Sender = std::function<void(const CPacket&)>;

    static CPacketHandler* Instance;

    // `send` writes one packet to the connection (the heartbeat's reply goes to onHeartBeat).
    CPacketHandler(UserController& user, Sender send, std::function<void()> onHeartBeat);
    ~CPacketHandler();
    CPacketHandler(const CPacketHandler&) = delete;
    CPacketHandler& operator=(const CPacketHandler&) = delete;

    // Where requests go from now on (tests watch them here).
    void SetSender(Sender send) { send_ = std::move(send); }

    // The dispatcher: one received packet, handled by the handler of its type (none: ignored).
    void OnReceive(CPacket& packet);

    // Requests.
    void RequestLogin(const std::string& UserName, const std::string& Password);
    // A login with the stored pair when both are there, else a registration.
    void RequestAutoRegister();
    // Both show the waiting overlay first.
    void RequestRename(const std::string& RealName);
    void RequestReAvatar(int32_t AvatarId);
    void RequestUpdateScore(int32_t Level);
    void RequestUpdateScoreTournament(int32_t Score);
    // Shows the rank screen's loading spinner first.
    void RequestGetRankTournament();
    void RequestGetRewardTournament(int32_t RewardId, int32_t SeasonId);
    // Part of the protocol; the game does not send them.
    void RequestRecountry(const std::string& Country);
    void RequestGetRankScore(const std::string& country);
    void RequestGetTop3TournamentGlobal(int32_t seasonId);
    void RequestSetUserData(int32_t Score, int32_t Reward1, int32_t Reward2, int32_t Reward3,
                            int32_t Reward4);

    // Handlers.
    void ProcessAutoRegister(const AutoRegisterReply& reply);
    void ProcessLoginResult(const LoginResult& result);
    void ProcessRename(const RenameReply& reply);
    void ProcessReAvatar(const ReAvatarReply& reply);
    void ProcessGetTournamentInfo(const TournamentInfo& info);
    void ProcessUpdateScoreTournament(const UpdateScoreTournamentReply& reply);
    void ProcessGetRewardTournament(const GetRewardTournamentReply& reply);
    void ProcessGetRankTournament(const GetRankTournamentReply& reply);
    void ProcessRewardTournamentInfo(const RewardTournamentInfo& info);
    void ProcessGetOldSeasonInfo(const RewardTopInTournament& info);

  private:
    template <class Message>
    void Send(const Message& message);
    void RegisterHandlers();
    static void HideWaiting();

    UserController& user_;
    Sender send_;
    std::function<void()> onHeartBeat_;
    PacketDispatcher dispatcher_;
};

}  // namespace hexolo
