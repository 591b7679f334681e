/*
 * Writes and reads the tournament messages: the running season, score updates, reward claims and
 * the ranking list. Each Read takes the fields in exactly the order in which its Write put them.
 * The ranking list is the one message of variable length, so it leads with a count and its reader
 * watches for an overrun while it loops. The other readers do not test for one themselves and
 * leave that to ReadMessage.
 */
#include "net/protocol/messages/TournamentMessages.h"

namespace hexolo {
namespace {

constexpr int32_t kUserId = CCommon::MAX_USERNAME_LENGTH;
constexpr int32_t kName = CCommon::MAX_REALNAME_LENGTH;
constexpr int32_t kCountry = CCommon::COUNTRY_LENGTH;

// Fixed runs of ints.
template <size_t N>
void ReadInts(CPacket& packet, std::array<int32_t, N>& values) {
    // N comes from the array's type, so the size declared in the header decides how many ints are
    // taken; resizing the array changes the message layout in both directions.
    for (int32_t& value : values) value = packet.ReadInt();
}

template <size_t N>
void WriteInts(CPacket& packet, const std::array<int32_t, N>& values) {
    for (int32_t value : values) packet.WriteInt(value);
}

}  // namespace

void TournamentInfo::Write(CPacket& packet) const {
    packet.WriteInt(SeasonId);
    packet.WriteDouble(TimeRemain);
    WriteInts(packet, Unused);
}

TournamentInfo TournamentInfo::Read(CPacket& packet) {
    TournamentInfo message;
    message.SeasonId = packet.ReadInt();
    message.TimeRemain = packet.ReadDouble();
    ReadInts(packet, message.Unused);
    return message;
}

void UpdateScoreTournamentRequest::Write(CPacket& packet) const {
    packet.WriteInt(Score);
}

UpdateScoreTournamentRequest UpdateScoreTournamentRequest::Read(CPacket& packet) {
    return UpdateScoreTournamentRequest{packet.ReadInt()};
}

void UpdateScoreTournamentReply::Write(CPacket& packet) const {
    packet.WriteInt(Result);
}

UpdateScoreTournamentReply UpdateScoreTournamentReply::Read(CPacket& packet) {
    return UpdateScoreTournamentReply{packet.ReadInt()};
}

void GetRewardTournamentRequest::Write(CPacket& packet) const {
    packet.WriteInt(RewardId);
    packet.WriteInt(SeasonId);
}

GetRewardTournamentRequest GetRewardTournamentRequest::Read(CPacket& packet) {
    GetRewardTournamentRequest message;
    message.RewardId = packet.ReadInt();
    message.SeasonId = packet.ReadInt();
    return message;
}

void GetRewardTournamentReply::Write(CPacket& packet) const {
    // Unlike the account replies, all four fields are sent whatever Result says, so the layout
    // does not depend on success.
    packet.WriteInt(Result);
    packet.WriteInt(RewardId);
    packet.WriteInt(Unused);
    packet.WriteInt(Rank);
}

GetRewardTournamentReply GetRewardTournamentReply::Read(CPacket& packet) {
    GetRewardTournamentReply message;
    message.Result = packet.ReadInt();
    message.RewardId = packet.ReadInt();
    message.Unused = packet.ReadInt();
    message.Rank = packet.ReadInt();
    return message;
}

void GetRankTournamentReply::Write(CPacket& packet) const {
    // The count leads because Read needs it to tell where the entries end and the avatar ids
    // begin.
    packet.WriteInt(static_cast<int32_t>(Ranks.size()));
    for (const UserRankData& entry : Ranks) {
        packet.WriteString(entry.UserId, kUserId);
        packet.WriteStringUTF(entry.RealName, kName);
        packet.WriteStringUTF(entry.Country, kCountry);
        // Rank, GameLevel and SeasonId are not sent. Read takes Rank from the position, so Ranks
        // must already be in ranking order here; the other two come back as 0.
        packet.WriteInt(entry.Score);
    }
    // The avatar ids form a second run behind the last entry: two entries give count, entry 0,
    // entry 1, avatar 0, avatar 1.
    for (const UserRankData& entry : Ranks) packet.WriteInt(entry.AvatarId);
}

GetRankTournamentReply GetRankTournamentReply::Read(CPacket& packet) {
    GetRankTournamentReply message;
    const int32_t count = packet.ReadInt();
    // A count too large for the buffer ends at the first read past it, not after count reads.
    for (int32_t i = 0; i < count && !packet.Overrun(); ++i) {
        UserRankData entry;
        entry.UserId = packet.ReadString(kUserId);
        entry.RealName = packet.ReadString(kName);
        entry.Country = packet.ReadString(kCountry);
        entry.Score = packet.ReadInt();
        // The first entry gets 0 here, and GetRank turns that into rank 1.
        entry.Rank = i;
        // The entry that ran into the end of the buffer is added too, since the overrun is tested
        // only before the next one; the clear below removes it.
        message.Ranks.push_back(std::move(entry));
    }
    // Goes by the entries really read rather than by count, so a negative count reads no avatar
    // ids either.
    for (UserRankData& entry : message.Ranks) {
        if (packet.Overrun()) break;
        entry.AvatarId = packet.ReadInt();
    }
    // A direct caller of Read gets an empty list instead of half-read entries; ReadMessage still
    // finds the overrun on the packet and returns nothing.
    if (packet.Overrun()) message.Ranks.clear();
    return message;
}

void RewardTournamentInfo::Write(CPacket& packet) const {
    WriteInts(packet, Values);
}

RewardTournamentInfo RewardTournamentInfo::Read(CPacket& packet) {
    RewardTournamentInfo message;
    ReadInts(packet, message.Values);
    return message;
}

void RewardTopInTournament::Write(CPacket& packet) const {
    packet.WriteInt(OldSeasonId);
    // Sent 1-based, unlike UserRankData::Rank, so the receiver adds nothing to it.
    packet.WriteInt(Rank);
}

RewardTopInTournament RewardTopInTournament::Read(CPacket& packet) {
    RewardTopInTournament message;
    message.OldSeasonId = packet.ReadInt();
    message.Rank = packet.ReadInt();
    return message;
}

void GetTop3TournamentTotalRequest::Write(CPacket& packet) const {
    packet.WriteInt(SeasonId);
}

GetTop3TournamentTotalRequest GetTop3TournamentTotalRequest::Read(CPacket& packet) {
    return GetTop3TournamentTotalRequest{packet.ReadInt()};
}

}  // namespace hexolo
