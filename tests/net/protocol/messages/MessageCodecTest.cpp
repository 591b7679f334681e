/*
 * Fixes the byte layout of the network messages and checks that they survive being written and
 * read back. BuildPacket turns a message into a packet whose size or bytes are compared with
 * expected ones; RoundTrip moves that payload into a second packet and reads it again. Replies
 * that vary with their result, season or entry count are checked in more than one form. Packets
 * that stop early or announce a bad number of entries are put together by hand, and a last test
 * covers packet names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/protocol/PacketNames.h"
#include "net/protocol/messages/AccountMessages.h"
#include "net/protocol/messages/ScoreMessages.h"
#include "net/protocol/messages/TournamentMessages.h"

namespace hexolo {
namespace {

// The caller keeps from + count within the payload, because the range is taken unchecked.
std::vector<uint8_t> Bytes(const CPacket& packet, int32_t from, int32_t count) {
    const auto payload = packet.PacketBuffer();
    return {payload.begin() + from, payload.begin() + from + count};
}

// Gives the bytes of a fixed-width text field: shorter text is filled up with zeros, longer text
// is cut to the width.
std::vector<uint8_t> Text(std::string text, size_t width) {
    text.resize(width, '\0');
    return {text.begin(), text.end()};
}

// What a message looks like after a trip through the wire.
template <class Message>
Message RoundTrip(const Message& message) {
    CPacket received;
    // The second packet gets only the id and the payload bytes, so the reader has nothing to go by
    // but what was written.
    received.Assign(Message::Id, BuildPacket(message).PacketBuffer());
    std::optional<Message> read = ReadMessage<Message>(received);
    EXPECT_TRUE(read.has_value());
    // A failed read is already reported above; the default message lets the caller's own checks go
    // on without touching an empty optional.
    return read.value_or(Message{});
}

TEST(MessageCodec, LoginRequestHasItsFixedLayout) {
    LoginRequest request;
    request.UserId = "abcdefghij";
    request.Password = "secret";
    const CPacket packet = BuildPacket(request);
    EXPECT_EQ(packet.Id(), 100);
    // The seven fields follow each other without padding: 10 + 50 + 10 + 4 + 10 + 50 + 50 = 184.
    // The running sums are the offsets used below.
    EXPECT_EQ(packet.BufferLength(), 184);
    // Ten letters fill the field to its end, which leaves no closing zero.
    EXPECT_EQ(Bytes(packet, 0, 10), Text("abcdefghij", 10));
    EXPECT_EQ(Bytes(packet, 10, 50), Text("secret", 50));
    // The test sets none of the fields from here on, so these bytes are the request's defaults.
    EXPECT_EQ(Bytes(packet, 60, 10), Text("Android", 10));
    // Integers are written lowest byte first.
    EXPECT_EQ(Bytes(packet, 70, 4), (std::vector<uint8_t>{1, 0, 0, 0}));
    EXPECT_EQ(Bytes(packet, 74, 10), Text("4.9.0", 10));
    EXPECT_EQ(Bytes(packet, 84, 50), Text("0", 50));
    EXPECT_EQ(Bytes(packet, 134, 50), Text("iPhone", 50));
}

TEST(MessageCodec, AutoRegisterRequestIsThirtyBytesOfAscii) {
    const CPacket packet = BuildPacket(AutoRegisterRequest{"", "Zo\xC3\xAB"});
    EXPECT_EQ(packet.Id(), 38);
    EXPECT_EQ(packet.BufferLength(), 30);
    EXPECT_EQ(Bytes(packet, 0, 10), Text("", 10));
    // The two bytes of the last letter become a single question mark, so the name takes 3 of its
    // 20 bytes.
    EXPECT_EQ(Bytes(packet, 10, 20), Text("Zo?", 20));
}

TEST(MessageCodec, RequestsOfFixedSize) {
    EXPECT_EQ(BuildPacket(RenameRequest{"name"}).BufferLength(), 20);
    EXPECT_EQ(BuildPacket(ReAvatarRequest{3}).BufferLength(), 4);
    EXPECT_EQ(BuildPacket(UpdateScoreRequest{0, 12}).BufferLength(), 8);
    EXPECT_EQ(BuildPacket(UpdateScoreTournamentRequest{5}).BufferLength(), 4);
    EXPECT_EQ(BuildPacket(GetRewardTournamentRequest{4, 9}).BufferLength(), 8);
    EXPECT_EQ(BuildPacket(GetRankTournamentRequest{}).Length(), 8);
    EXPECT_EQ(BuildPacket(RecountryRequest{"VN"}).BufferLength(), 3);
    EXPECT_EQ(BuildPacket(GetRankScoreRequest{"VN"}).BufferLength(), 3);
    EXPECT_EQ(BuildPacket(GetTop3TournamentTotalRequest{1}).BufferLength(), 4);
    EXPECT_EQ(BuildPacket(SetUserDataRequest{}).BufferLength(), 20);
    EXPECT_EQ(BuildPacket(HeartBeat{}).Length(), 8);
}

TEST(MessageCodec, LoginResultCarriesSeasonIntsOnlyWithASeason) {
    LoginResult result;
    result.Result = 1;
    result.UserId = "u1";
    result.UserName = "Zo\xC3\xAB";
    result.Country = "VN";
    result.Level = 41;
    result.SeasonId = -1;
    EXPECT_EQ(BuildPacket(result).BufferLength(), 4 + 10 + 20 + 4 + 3 + 4 + 4);
    result.SeasonId = 7;
    result.Season = {3, 250, 0, 0, 0, 9};
    // Six season integers of 4 bytes each come on top of the 49, which makes 73.
    EXPECT_EQ(BuildPacket(result).BufferLength(), 49 + 24);

    const LoginResult back = RoundTrip(result);
    EXPECT_EQ(back.UserId, "u1");
    // The name comes back as UTF-8, while the register request reduces its name to ASCII.
    EXPECT_EQ(back.UserName, "Zo\xC3\xAB");
    EXPECT_EQ(back.Country, "VN");
    EXPECT_EQ(back.Level, 41);
    EXPECT_EQ(back.SeasonId, 7);
    EXPECT_EQ(back.Season, result.Season);
}

TEST(MessageCodec, FailedRepliesCarryTheResultAlone) {
    // A reply left at its defaults counts as failed, so nothing follows the 4-byte result.
    EXPECT_EQ(BuildPacket(LoginResult{}).BufferLength(), 4);
    LoginResult unknown;
    unknown.Result = 2;
    EXPECT_EQ(RoundTrip(unknown).Result, 2);
    EXPECT_EQ(BuildPacket(AutoRegisterReply{}).BufferLength(), 4);
    EXPECT_EQ(BuildPacket(RenameReply{}).BufferLength(), 4);
    EXPECT_EQ(BuildPacket(ReAvatarReply{}).BufferLength(), 4);
}

TEST(MessageCodec, RepliesRoundTrip) {
    const AutoRegisterReply registered = RoundTrip(AutoRegisterReply{1, "id", "pw", "name"});
    EXPECT_EQ(registered.UserId, "id");
    EXPECT_EQ(registered.Password, "pw");
    EXPECT_EQ(registered.UserName, "name");
    EXPECT_EQ(RoundTrip(RenameReply{1, "\xE6\x97\xA5\xE6\x9C\xAC"}).UserName,
              "\xE6\x97\xA5\xE6\x9C\xAC");
    EXPECT_EQ(RoundTrip(ReAvatarReply{1, 17}).AvatarId, 17);

    TournamentInfo info;
    info.SeasonId = 3;
    // The half is exact in binary floating point, so the comparison below needs no tolerance.
    info.TimeRemain = 90061.5;
    const TournamentInfo infoBack = RoundTrip(info);
    EXPECT_EQ(infoBack.SeasonId, 3);
    EXPECT_EQ(infoBack.TimeRemain, 90061.5);
    EXPECT_EQ(BuildPacket(info).BufferLength(), 24);

    const GetRewardTournamentReply reward = RoundTrip(GetRewardTournamentReply{1, 4, 0, 20});
    EXPECT_EQ(reward.RewardId, 4);
    EXPECT_EQ(reward.Rank, 20);
    EXPECT_EQ(RoundTrip(RewardTopInTournament{2, 5}).Rank, 5);
    EXPECT_EQ(RoundTrip(RewardTournamentInfo{{1, 2, 3, 4}}).Values[3], 4);
    EXPECT_EQ(RoundTrip(UpdateScoreTournamentReply{1}).Result, 1);
}

TEST(MessageCodec, ShortRepliesReadZerosAndEmptyText) {
    CPacket packet;
    // The payload ends two bytes into the user id. The id is read as far as it goes, and what lies
    // past the end comes out as empty text or zero.
    packet.Assign(CCommon::MT_LOGIN_RESULT, std::vector<uint8_t>{1, 0, 0, 0, 'a', 'b'});
    const std::optional<LoginResult> result = ReadMessage<LoginResult>(packet);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Result, 1);
    EXPECT_EQ(result->UserId, "ab");
    EXPECT_EQ(result->UserName, "");
    EXPECT_EQ(result->Level, 0);
    // A season id that was not received reads as 0, not as the -1 that a reply without a season
    // carries.
    EXPECT_EQ(result->SeasonId, 0);
}

// Scores fall and avatar ids rise with the index, so a swapped or shifted entry shows up in the
// comparison. Rank is left unset on purpose of the check further down.
GetRankTournamentReply ThreeEntries() {
    GetRankTournamentReply reply;
    for (int i = 0; i < 3; ++i) {
        UserRankData entry;
        entry.UserId = "user" + std::to_string(i);
        entry.RealName = "Name " + std::to_string(i);
        entry.Country = "FR";
        entry.Score = 300 - i;
        entry.AvatarId = i + 4;
        reply.Ranks.push_back(entry);
    }
    return reply;
}

TEST(MessageCodec, RankListHasEntriesThenAvatars) {
    const CPacket packet = BuildPacket(ThreeEntries());
    // The count, three entries of 37 bytes and three avatar ids: 4 + 111 + 12 = 127. The avatar
    // ids form a block of their own after the last entry.
    EXPECT_EQ(packet.BufferLength(), 4 + 3 * 37 + 3 * 4);
    EXPECT_EQ(Bytes(packet, 0, 4), (std::vector<uint8_t>{3, 0, 0, 0}));
    EXPECT_EQ(Bytes(packet, 4, 10), Text("user0", 10));
    EXPECT_EQ(Bytes(packet, 4 + 37, 10), Text("user1", 10));
    EXPECT_EQ(Bytes(packet, 4 + 3 * 37, 4), (std::vector<uint8_t>{4, 0, 0, 0}));

    const GetRankTournamentReply back = RoundTrip(ThreeEntries());
    ASSERT_EQ(back.Ranks.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(back.Ranks[i].UserId, "user" + std::to_string(i));
        EXPECT_EQ(back.Ranks[i].RealName, "Name " + std::to_string(i));
        EXPECT_EQ(back.Ranks[i].Score, 300 - i);
        EXPECT_EQ(back.Ranks[i].AvatarId, i + 4);
        // The rank comes from the place in the list, counted from 0, while GetRank counts from 1.
        EXPECT_EQ(back.Ranks[i].Rank, i);
        EXPECT_EQ(back.Ranks[i].GetRank(), i + 1);
    }
}

// Writes a count with no entries behind it, so the tests see what the reader makes of the count
// itself.
CPacket RankListWithCount(int32_t count) {
    CPacket packet;
    packet.Create(CCommon::MT_GET_RANK_TOURNAMENT);
    packet.WriteInt(count);
    return packet;
}

TEST(MessageCodec, RankListWithANegativeCountIsEmpty) {
    // A negative count means no entries, whereas one that is too large makes the whole message
    // unreadable.
    CPacket packet = RankListWithCount(-5);
    const std::optional<GetRankTournamentReply> reply = ReadMessage<GetRankTournamentReply>(packet);
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->Ranks.empty());
}

TEST(MessageCodec, RankListThatWouldRunPastTheBufferIsMalformed) {
    // 199 entries of 41 bytes fit in 8192; 200 do not.
    CPacket fits = RankListWithCount(199);
    const std::optional<GetRankTournamentReply> reply = ReadMessage<GetRankTournamentReply>(fits);
    ASSERT_TRUE(reply);
    // Only the count was written, yet 199 entries come back: the limit is the room in the buffer,
    // not the amount of data received.
    EXPECT_EQ(reply->Ranks.size(), 199u);
    // The second count is the largest int32_t. Times 41 it would overflow 32 bits, so it shows
    // that the size check does not wrap around.
    for (int32_t count : {200, 2147483647}) {
        CPacket packet = RankListWithCount(count);
        EXPECT_FALSE(ReadMessage<GetRankTournamentReply>(packet)) << count;
    }
}

TEST(PacketNames, KnownIdsHaveNamesAndOthersTheirNumber) {
    EXPECT_EQ(GetPacketName(50), "MT_LOGIN_RESULT");
    EXPECT_EQ(GetPacketName(359), "MT_CARO_ACCEPT_ASK_EQUAL");
    EXPECT_EQ(GetPacketName(5007), "5007");
    EXPECT_EQ(GetPacketName(-3), "-3");
}

}  // namespace
}  // namespace hexolo
