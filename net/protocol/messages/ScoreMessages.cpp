/*
 * Writes and reads the country, level and user data requests. Each Write and its Read must keep
 * the same field order and widths, because the fields are told apart by position alone. The
 * country strings are read raw, as in the account requests.
 */
#include "net/protocol/messages/ScoreMessages.h"

namespace hexolo {

void RecountryRequest::Write(CPacket& packet) const {
    packet.WriteStringUTF(Country, CCommon::COUNTRY_LENGTH);
}

RecountryRequest RecountryRequest::Read(CPacket& packet) {
    return RecountryRequest{packet.ReadRawString(CCommon::COUNTRY_LENGTH)};
}

void GetRankScoreRequest::Write(CPacket& packet) const {
    packet.WriteString(Country, CCommon::COUNTRY_LENGTH);
}

GetRankScoreRequest GetRankScoreRequest::Read(CPacket& packet) {
    return GetRankScoreRequest{packet.ReadRawString(CCommon::COUNTRY_LENGTH)};
}

void UpdateScoreRequest::Write(CPacket& packet) const {
    // Zero goes first and takes an int of its own, which keeps Level the second int.
    packet.WriteInt(Zero);
    packet.WriteInt(Level);
}

UpdateScoreRequest UpdateScoreRequest::Read(CPacket& packet) {
    UpdateScoreRequest message;
    message.Zero = packet.ReadInt();
    message.Level = packet.ReadInt();
    return message;
}

void SetUserDataRequest::Write(CPacket& packet) const {
    packet.WriteInt(Score);
    for (int32_t reward : Rewards) packet.WriteInt(reward);
}

SetUserDataRequest SetUserDataRequest::Read(CPacket& packet) {
    SetUserDataRequest message;
    message.Score = packet.ReadInt();
    // No count is sent: the array's size fixes how many rewards both sides handle.
    for (int32_t& reward : message.Rewards) reward = packet.ReadInt();
    return message;
}

}  // namespace hexolo
