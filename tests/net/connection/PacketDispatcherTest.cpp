/*
 * Checks how a received packet finds its handler by message id, with the handler given either the
 * raw packet or a decoded message. Packets are built from message structs and turned into received
 * ones by Received before Dispatch sees them. Dispatch reports whether a handler was found, and
 * content that fails to decode goes to a separate callback.
 */
#include "net/connection/PacketDispatcher.h"

#include <gtest/gtest.h>

#include "net/protocol/messages/AccountMessages.h"
#include "net/protocol/messages/TournamentMessages.h"

namespace hexolo {
namespace {

CPacket Received(const CPacket& built) {
    CPacket packet;
    packet.Assign(built.Id(), built.PacketBuffer());
    return packet;
}

TEST(PacketDispatcher, RoutesByTypeWithTheReadPositionAtZero) {
    PacketDispatcher dispatcher;
    int32_t seen = -1;
    dispatcher.Register(CCommon::REPLACE_AVATAR, [&](CPacket& packet) {
        EXPECT_EQ(packet.Pos(), 0);
        // The payload is two ints, 1 at offset 0 and 9 at offset 4.
        seen = packet.ReadIntAt(4);
    });
    CPacket packet = Received(BuildPacket(ReAvatarReply{1, 9}));
    // Moves the read position to 4, so the handler sees 0 only if Dispatch rewinds the packet.
    packet.ReadInt();
    EXPECT_TRUE(dispatcher.Dispatch(packet));
    EXPECT_EQ(seen, 9);
}

TEST(PacketDispatcher, UnknownTypesAreConsumedWithoutEffect) {
    PacketDispatcher dispatcher;
    CPacket packet = Received(BuildPacket(ReAvatarReply{1, 9}));
    EXPECT_FALSE(dispatcher.Dispatch(packet));
}

TEST(PacketDispatcher, TypedHandlersGetDecodedMessagesAndMalformedOnesGoAside) {
    PacketDispatcher dispatcher;
    std::vector<size_t> lists;
    int malformed = 0;
    dispatcher.On<GetRankTournamentReply>(
        [&](const GetRankTournamentReply& reply) { lists.push_back(reply.Ranks.size()); },
        [&](CPacket&) { ++malformed; });

    GetRankTournamentReply two;
    two.Ranks.resize(2);
    CPacket good = Received(BuildPacket(two));
    dispatcher.Dispatch(good);

    CPacket bad;
    bad.Create(CCommon::MT_GET_RANK_TOURNAMENT);
    // An int of 100000 with nothing behind it does not decode as a rank reply.
    bad.WriteInt(100000);
    CPacket badReceived = Received(bad);
    dispatcher.Dispatch(badReceived);

    EXPECT_EQ(lists, (std::vector<size_t>{2}));
    EXPECT_EQ(malformed, 1);
}

}  // namespace
}  // namespace hexolo
