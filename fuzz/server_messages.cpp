// The server's request decoder and handler on arbitrary frames from one client connection,
// against a fresh in-memory store. Every reply must fit its frame and read back as the
// message it claims to be.
#include <cstdint>
#include <cstdlib>

#include "net/protocol/FrameCutter.h"
#include "net/protocol/messages/AccountMessages.h"
#include "net/protocol/messages/TournamentMessages.h"
#include "server/session/RequestHandler.h"
#include "server/store/SqliteServerStore.h"

namespace {

using namespace hexolo;
using namespace hexolo::server;

void Require(bool condition) {
    if (!condition) std::abort();
}

// Counted, so that a registration followed by a login can be written into a seed.
class CountingCredentials : public CredentialSource {
  public:
    std::string NewUserId() override { return "user" + std::to_string(next_++); }
    std::string NewPassword() override { return "pass" + std::to_string(next_++); }
    std::string NewDefaultName() override { return "Player0000"; }

  private:
    int next_ = 100000;
};

void CheckReply(CPacket reply) {
    Require(!reply.Overflow());
    Require(reply.Length() <= CCommon::MAX_BUFFER_LENGTH);
    CPacket received;
    Require(received.Assign(reply.Id(), reply.PacketBuffer()));
    switch (reply.Id()) {
        case CCommon::MT_LOGIN_RESULT: {
            const auto result = ReadMessage<LoginResult>(received);
            Require(result && result->Result >= 0 && result->Result <= 3);
            break;
        }
        case CCommon::MT_GET_RANK_TOURNAMENT:
            Require(ReadMessage<GetRankTournamentReply>(received).has_value());
            break;
        case CCommon::MT_AUTO_REGISTER:
            Require(ReadMessage<AutoRegisterReply>(received).has_value());
            break;
        case CCommon::MT_GET_REWARD_IN_TOURNAMENT: {
            // A reward is paid only with a rank among the top 20.
            const auto reply = ReadMessage<GetRewardTournamentReply>(received);
            Require(reply && (reply->Result == 0 || (reply->Rank >= 1 && reply->Rank <= 20)));
            break;
        }
        case CCommon::MT_REWARD_TOP_IN_TOURNAMENT: {
            const auto reward = ReadMessage<RewardTopInTournament>(received);
            Require(reward && reward->OldSeasonId >= 0 && reward->Rank >= 1 && reward->Rank <= 20);
            break;
        }
        default:
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const PasswordHasher hasher(HashCost::Minimum());
    SqliteServerStore store(":memory:");
    ManualServerClock clock(1704067200 + 86400);
    ServerLog log;
    log.SetEcho(false);
    CountingCredentials credentials;
    LoginThrottle throttle(store, clock, ThrottleSettings{3, 3600});
    AccountService accounts(store, hasher, credentials, throttle, log, clock, {});
    TournamentService tournament(store, clock, {});
    RequestHandler handler(accounts, tournament, log);
    SessionState session{"192.0.2.1", std::nullopt, false};

    FrameCutter cutter;
    for (size_t fed = 0; fed < size && !cutter.Broken(); fed += 4096) {
        cutter.Feed(std::span(data + fed, std::min<size_t>(4096, size - fed)));
        while (std::optional<CPacket> packet = cutter.Next()) {
            for (const CPacket& reply : handler.Handle(session, *packet)) CheckReply(reply);
            clock.Advance(1);
        }
    }
    return 0;
}
