/*
 * Turns a raw packet into the matching alternative of the Request variant by switching on the
 * packet's id. Types that carry fields go through Decode(), which lets the message class read
 * itself from the payload; the others are built without touching it.
 */
#include "server/session/Request.h"

namespace hexolo::server {
namespace {

// Each request has a fixed size far below the payload buffer, so reading never fails.
template <class Message>
Request Decode(CPacket& packet) {
    // Reading begins at the start of the payload wherever the packet's position was left before.
    packet.SetPos(0);
    return Message::Read(packet);
}

}  // namespace

Request DecodeRequest(CPacket& packet) {
    switch (packet.Id()) {
        case CCommon::MT_HEART_BEAT:
            // Nothing is read for a heartbeat, so payload bytes sent with it are ignored.
            return HeartBeat{};
        case CCommon::MT_AUTO_REGISTER:
            return Decode<AutoRegisterRequest>(packet);
        case CCommon::MT_LOGIN:
            return Decode<LoginRequest>(packet);
        case CCommon::MT_RENAME:
            return Decode<RenameRequest>(packet);
        case CCommon::REPLACE_AVATAR:
            return Decode<ReAvatarRequest>(packet);
        case CCommon::MT_UPDATE_SCORE:
            return Decode<UpdateScoreRequest>(packet);
        case CCommon::MT_RECOUNTRY:
            return Decode<RecountryRequest>(packet);
        case CCommon::MT_UPDATE_SCORE_TOURNAMENT:
            return Decode<UpdateScoreTournamentRequest>(packet);
        case CCommon::MT_GET_REWARD_IN_TOURNAMENT:
            return Decode<GetRewardTournamentRequest>(packet);
        case CCommon::MT_GET_RANK_TOURNAMENT:
            return GetRankTournamentRequest{};
        case CCommon::MT_GET_RANK_SCORE:
            return Decode<GetRankScoreRequest>(packet);
        case CCommon::MT_GET_TOP_3_TOURNAMENT_TOTAL:
            return Decode<GetTop3TournamentTotalRequest>(packet);
        case CCommon::MT_SET_USER_DATA:
            return Decode<SetUserDataRequest>(packet);
        default:
            // The id is kept, and the variant always holds a value, so the caller needs no error
            // path for unknown types.
            return UnhandledRequest{packet.Id()};
    }
}

}  // namespace hexolo::server
