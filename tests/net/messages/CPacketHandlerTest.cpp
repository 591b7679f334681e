// The dispatcher's table: what each received message type does, and what it leaves alone.
#include <gtest/gtest.h>

#include "net/protocol/messages/ScoreMessages.h"
#include "tests/net/tournament/TournamentFixture.h"

namespace hexolo::testing {
namespace {

class CPacketHandlerTest : public TournamentFixture {
  protected:
    // What a message could change: the store, the tournament state and the requests sent.
    std::string Snapshot() {
        const TournamentState& t = user->Tournament();
        return store.GetString(UserController::KeyUserId) + "|" +
               store.GetString(UserController::KeyUserName) + "|" +
               std::to_string(store.GetInt(UserController::KeyAvatarId)) + "|" +
               std::to_string(t.SeasonId()) + "|" + std::to_string(t.CurrentMySeasonId()) + "|" +
               std::to_string(t.CurrentScore()) + "|" + std::to_string(t.MySeasonOldId()) + "|" +
               std::to_string(t.ListRankData().size()) + "|" + std::to_string(sent.size()) + "|" +
               std::to_string(user->IsLogined());
    }
};

TEST_F(CPacketHandlerTest, MessagesOutsideTheTableAndTheUnusedRepliesChangeNothing) {
    EnterSeason();
    const std::string before = Snapshot();
    for (const int32_t id : {CCommon::MT_UPDATE_SCORE, CCommon::MT_RECOUNTRY,
                             CCommon::MT_GET_RANK_SCORE, CCommon::MT_GET_TOP_3_TOURNAMENT_TOTAL,
                             CCommon::MT_HISTORY_TOURNAMENT, CCommon::MT_RANK_USER, 10, 9999, -4}) {
        CPacket packet;
        packet.Create(id);
        packet.WriteInt(1);
        packet.WriteInt(2);
        user->Handler().OnReceive(packet);
        EXPECT_EQ(Snapshot(), before) << id;
    }
    Receive(RewardTournamentInfo{{1, 2, 3, 4}});
    Receive(UpdateScoreTournamentReply{CCommon::RESULT_OK});  // no report waits for it
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(CPacketHandlerTest, TheSeasonInfoNeedsASeason) {
    Receive(TournamentInfo{-1, 500, {}});
    EXPECT_EQ(user->Tournament().SeasonId(), -1);
    EXPECT_EQ(user->Tournament().TimeRemainEvent(), 0);
    Receive(TournamentInfo{3, 500, {}});
    EXPECT_EQ(user->Tournament().SeasonId(), 3);
    EXPECT_EQ(user->Tournament().TimeRemainEvent(), 500);
}

// A rename reply cut short reads an empty name, which is no name to store.
TEST_F(CPacketHandlerTest, AShortRenameReplyKeepsTheName) {
    CPacket packet;
    packet.Create(CCommon::MT_RENAME);
    packet.WriteInt(CCommon::RESULT_OK);  // and no name
    user->Handler().OnReceive(packet);
    EXPECT_EQ(store.GetString(UserController::KeyUserName), "Robin");
}

TEST_F(CPacketHandlerTest, ARegistrationWithAStoredPairIsALogin) {
    credentials.SetSecret(UserController::KeyUserPassWord, "secret");
    user->Handler().RequestAutoRegister();
    ASSERT_EQ(Sent(CCommon::MT_LOGIN).size(), 1u);
    EXPECT_TRUE(Sent(CCommon::MT_AUTO_REGISTER).empty());
    EXPECT_EQ(Decode<LoginRequest>(Sent(CCommon::MT_LOGIN)[0]).UserId, kMe);
}

}  // namespace
}  // namespace hexolo::testing
