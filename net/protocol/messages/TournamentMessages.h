#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "net/protocol/messages/Message.h"

namespace hexolo {

// One leaderboard entry.
struct UserRankData {
    std::string UserId;
    std::string RealName;
    std::string Country;
    int32_t Score = 0;
    int32_t AvatarId = 0;
    // Zero-based position in the received list.
    int32_t Rank = 0;
    int32_t GameLevel = 0;
    int32_t SeasonId = 0;

    int32_t GetRank() const { return Rank + 1; }
    bool operator==(const UserRankData&) const = default;
};

// 5004, server to client: the running season.
struct TournamentInfo {
    static constexpr int32_t Id = CCommon::MT_GET_TOURNAMENT_INFO;
    int32_t SeasonId = -1;
    double TimeRemain = 0.0;  // seconds
    std::array<int32_t, 3> Unused{};
    void Write(CPacket& packet) const;
    static TournamentInfo Read(CPacket& packet);
};

// 5005, client to server: a score earned in a level of the season.
struct UpdateScoreTournamentRequest {
    static constexpr int32_t Id = CCommon::MT_UPDATE_SCORE_TOURNAMENT;
    int32_t Score = 0;
    void Write(CPacket& packet) const;
    static UpdateScoreTournamentRequest Read(CPacket& packet);
};

// 5005, server to client.
struct UpdateScoreTournamentReply {
    static constexpr int32_t Id = CCommon::MT_UPDATE_SCORE_TOURNAMENT;
    int32_t Result = CCommon::RESULT_FAILED;
    void Write(CPacket& packet) const;
    static UpdateScoreTournamentReply Read(CPacket& packet);
};

// 5006, client to server: claim a reward of a season.
struct GetRewardTournamentRequest {
    static constexpr int32_t Id = CCommon::MT_GET_REWARD_IN_TOURNAMENT;
    int32_t RewardId = 0;
    int32_t SeasonId = 0;
    void Write(CPacket& packet) const;
    static GetRewardTournamentRequest Read(CPacket& packet);
};

// 5006, server to client.
struct GetRewardTournamentReply {
    static constexpr int32_t Id = CCommon::MT_GET_REWARD_IN_TOURNAMENT;
    int32_t Result = CCommon::RESULT_FAILED;
    int32_t RewardId = 0;
    int32_t Unused = 0;
    int32_t Rank = 0;
    void Write(CPacket& packet) const;
    static GetRewardTournamentReply Read(CPacket& packet);
};

// 5007, client to server: the player's ranking list. No payload.
struct GetRankTournamentRequest {
    static constexpr int32_t Id = CCommon::MT_GET_RANK_TOURNAMENT;
    void Write(CPacket&) const {}
    static GetRankTournamentRequest Read(CPacket&) { return {}; }
};

// 5007, server to client: count, the entries (37 bytes each), then their avatar ids. A
// negative count reads as an empty list; a count whose entries would not fit into the payload
// buffer makes the message malformed (ReadMessage gives nothing).
struct GetRankTournamentReply {
    static constexpr int32_t Id = CCommon::MT_GET_RANK_TOURNAMENT;
    std::vector<UserRankData> Ranks;
    void Write(CPacket& packet) const;
    static GetRankTournamentReply Read(CPacket& packet);
};

// 5008, server to client: four values the game does not use.
struct RewardTournamentInfo {
    static constexpr int32_t Id = CCommon::MT_REWARD_TOURNAMENT_INFO;
    std::array<int32_t, 4> Values{};
    void Write(CPacket& packet) const;
    static RewardTournamentInfo Read(CPacket& packet);
};

// 5009, server to client: a finished season in which the player may claim a reward.
struct RewardTopInTournament {
    static constexpr int32_t Id = CCommon::MT_REWARD_TOP_IN_TOURNAMENT;
    int32_t OldSeasonId = -1;
    int32_t Rank = 0;  // 1-based
    void Write(CPacket& packet) const;
    static RewardTopInTournament Read(CPacket& packet);
};

// 5010, client to server. Not sent by the game.
struct GetTop3TournamentTotalRequest {
    static constexpr int32_t Id = CCommon::MT_GET_TOP_3_TOURNAMENT_TOTAL;
    int32_t SeasonId = 0;
    void Write(CPacket& packet) const;
    static GetTop3TournamentTotalRequest Read(CPacket& packet);
};

}  // namespace hexolo
