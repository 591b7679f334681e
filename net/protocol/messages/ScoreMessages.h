#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "net/protocol/messages/Message.h"

namespace hexolo {

// 5000, client to server: the player's country. Not sent by the game.
struct RecountryRequest {
    static constexpr int32_t Id = CCommon::MT_RECOUNTRY;
    std::string Country;  // utf8[3]
    void Write(CPacket& packet) const;
    static RecountryRequest Read(CPacket& packet);
};

// 5001, client to server: ranking of a country. Not sent by the game.
struct GetRankScoreRequest {
    static constexpr int32_t Id = CCommon::MT_GET_RANK_SCORE;
    std::string Country;  // ascii[3]
    void Write(CPacket& packet) const;
    static GetRankScoreRequest Read(CPacket& packet);
};

// 5003, client to server: the level the player has reached.
struct UpdateScoreRequest {
    static constexpr int32_t Id = CCommon::MT_UPDATE_SCORE;
    int32_t Zero = 0;
    int32_t Level = 0;
    void Write(CPacket& packet) const;
    static UpdateScoreRequest Read(CPacket& packet);
};

// 6000, client to server. Not sent by the game.
struct SetUserDataRequest {
    static constexpr int32_t Id = CCommon::MT_SET_USER_DATA;
    int32_t Score = 0;
    std::array<int32_t, 4> Rewards{};
    void Write(CPacket& packet) const;
    static SetUserDataRequest Read(CPacket& packet);
};

}  // namespace hexolo
