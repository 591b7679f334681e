/*
 * Turns the account messages into payload bytes and back: registering, logging in, renaming and
 * changing the avatar. Each Write and its Read walk the same fields in the same order with the
 * same widths, since position alone tells the fields apart; a change on one side needs the same
 * change on the other. Replies lead with Result, and on anything but RESULT_OK both sides stop
 * there, leaving the remaining fields at their defaults.
 */
#include "net/protocol/messages/AccountMessages.h"

// Requests are read undecoded (ReadRawString): the server checks what a peer sent rather than
// a repaired copy. Replies are read decoded, as the game shows them.

namespace hexolo {
namespace {

// Write and Read share these widths, so the two sides of a field cannot drift apart.
constexpr int32_t kUserId = CCommon::MAX_USERNAME_LENGTH;
constexpr int32_t kName = CCommon::MAX_REALNAME_LENGTH;
constexpr int32_t kIssuedPassword = CCommon::ISSUED_PASSWORD_LENGTH;

}  // namespace

void AutoRegisterRequest::Write(CPacket& packet) const {
    packet.WriteString(UserId, kUserId);
    packet.WriteString(UserName, kName);
}

AutoRegisterRequest AutoRegisterRequest::Read(CPacket& packet) {
    AutoRegisterRequest message;
    message.UserId = packet.ReadRawString(kUserId);
    message.UserName = packet.ReadRawString(kName);
    return message;
}

void AutoRegisterReply::Write(CPacket& packet) const {
    packet.WriteInt(Result);
    if (Result != CCommon::RESULT_OK) return;
    packet.WriteString(UserId, kUserId);
    packet.WriteString(Password, kIssuedPassword);
    // The name goes through the UTF variant here, while AutoRegisterRequest sends its name through
    // the plain one, both with the width kName.
    packet.WriteStringUTF(UserName, kName);
}

AutoRegisterReply AutoRegisterReply::Read(CPacket& packet) {
    AutoRegisterReply message;
    message.Result = packet.ReadInt();
    if (message.Result != CCommon::RESULT_OK) return message;
    message.UserId = packet.ReadString(kUserId);
    message.Password = packet.ReadString(kIssuedPassword);
    message.UserName = packet.ReadString(kName);
    return message;
}

void LoginRequest::Write(CPacket& packet) const {
    packet.WriteString(UserId, kUserId);
    packet.WriteString(Password, CCommon::MAX_PASSWORD_LENGTH);
    // Platform has no width of its own and borrows the version's, here and in Read, so changing
    // MAX_VERSION_LENGTH resizes both fields.
    packet.WriteString(Platform, CCommon::MAX_VERSION_LENGTH);
    packet.WriteInt(Cpid);
    packet.WriteString(Version, CCommon::MAX_VERSION_LENGTH);
    packet.WriteString(DeviceId, CCommon::DEVICE_FIELD_LENGTH);
    packet.WriteString(DeviceName, CCommon::DEVICE_FIELD_LENGTH);
}

LoginRequest LoginRequest::Read(CPacket& packet) {
    // The message starts with this program's own Platform, Cpid, Version and device values; each
    // is overwritten below, so none of them passes for something the peer sent.
    LoginRequest message;
    message.UserId = packet.ReadRawString(kUserId);
    message.Password = packet.ReadRawString(CCommon::MAX_PASSWORD_LENGTH);
    message.Platform = packet.ReadRawString(CCommon::MAX_VERSION_LENGTH);
    message.Cpid = packet.ReadInt();
    message.Version = packet.ReadRawString(CCommon::MAX_VERSION_LENGTH);
    message.DeviceId = packet.ReadRawString(CCommon::DEVICE_FIELD_LENGTH);
    message.DeviceName = packet.ReadRawString(CCommon::DEVICE_FIELD_LENGTH);
    return message;
}

void LoginResult::Write(CPacket& packet) const {
    packet.WriteInt(Result);
    if (Result != CCommon::RESULT_OK) return;
    packet.WriteString(UserId, kUserId);
    packet.WriteStringUTF(UserName, kName);
    // Unused still holds its place in the payload: leaving it out would shift Country and
    // everything behind it.
    packet.WriteInt(Unused);
    packet.WriteStringUTF(Country, CCommon::COUNTRY_LENGTH);
    packet.WriteInt(Level);
    packet.WriteInt(SeasonId);
    // The id is written before this test so that Read can decide from it in the same way: -1 ends
    // the payload here, while 0 is a real season and the six ints follow.
    if (SeasonId < 0) return;
    for (int32_t value : Season) packet.WriteInt(value);
}

LoginResult LoginResult::Read(CPacket& packet) {
    LoginResult message;
    message.Result = packet.ReadInt();
    // SeasonId is still -1 on this return, so a refused login also reads as having no season.
    if (message.Result != CCommon::RESULT_OK) return message;
    message.UserId = packet.ReadString(kUserId);
    message.UserName = packet.ReadString(kName);
    message.Unused = packet.ReadInt();
    message.Country = packet.ReadString(CCommon::COUNTRY_LENGTH);
    message.Level = packet.ReadInt();
    message.SeasonId = packet.ReadInt();
    if (message.SeasonId < 0) return message;
    for (int32_t& value : message.Season) value = packet.ReadInt();
    return message;
}

void RenameRequest::Write(CPacket& packet) const {
    packet.WriteStringUTF(UserName, kName);
}

RenameRequest RenameRequest::Read(CPacket& packet) {
    // UserName is the struct's only data member; a field declared ahead of it would take this
    // value instead.
    return RenameRequest{packet.ReadRawString(kName)};
}

void RenameReply::Write(CPacket& packet) const {
    packet.WriteInt(Result);
    if (Result == CCommon::RESULT_OK) packet.WriteStringUTF(UserName, kName);
}

RenameReply RenameReply::Read(CPacket& packet) {
    RenameReply message;
    message.Result = packet.ReadInt();
    // On a refusal the name stays empty, so Result has to be checked before the name is used.
    if (message.Result == CCommon::RESULT_OK) message.UserName = packet.ReadString(kName);
    return message;
}

void ReAvatarRequest::Write(CPacket& packet) const {
    packet.WriteInt(AvatarId);
}

ReAvatarRequest ReAvatarRequest::Read(CPacket& packet) {
    return ReAvatarRequest{packet.ReadInt()};
}

void ReAvatarReply::Write(CPacket& packet) const {
    packet.WriteInt(Result);
    if (Result == CCommon::RESULT_OK) packet.WriteInt(AvatarId);
}

ReAvatarReply ReAvatarReply::Read(CPacket& packet) {
    ReAvatarReply message;
    message.Result = packet.ReadInt();
    // AvatarId keeps its default of 0 on a refusal, so the number means something only together
    // with RESULT_OK.
    if (message.Result == CCommon::RESULT_OK) message.AvatarId = packet.ReadInt();
    return message;
}

}  // namespace hexolo
