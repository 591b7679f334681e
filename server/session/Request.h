#pragma once

#include <cstdint>
#include <variant>

#include "net/protocol/CPacket.h"
#include "net/protocol/messages/AccountMessages.h"
#include "net/protocol/messages/ScoreMessages.h"
#include "net/protocol/messages/TournamentMessages.h"

namespace hexolo::server {

// A message type the server does not answer.
struct UnhandledRequest {
    int32_t Id = 0;
};

using Request =
    std::variant<HeartBeat, AutoRegisterRequest, LoginRequest, RenameRequest, ReAvatarRequest,
                 UpdateScoreRequest, RecountryRequest, UpdateScoreTournamentRequest,
                 GetRewardTournamentRequest, GetRankTournamentRequest, GetRankScoreRequest,
                 GetTop3TournamentTotalRequest, SetUserDataRequest, UnhandledRequest>;

// The request a client's packet carries. Fields missing from a short payload read 0 and
// empty; a type the server does not know gives UnhandledRequest.
Request DecodeRequest(CPacket& packet);

}  // namespace hexolo::server
