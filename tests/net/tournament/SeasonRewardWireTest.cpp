// The ended season's reward over a real connection to a fake server that ends seasons when the
// test says: the top-20 reward is claimed and paid once, with the pop-up, and never after a
// restart.
#include <gtest/gtest.h>

#include "net/tournament/RankController.h"
#include "net/tournament/RankSuccess.h"
#include "tests/net/account/FakeServerFixture.h"

namespace hexolo::testing {
namespace {

class SeasonRewardWireTest : public FakeServerFixture {
  protected:
    void SetUp() override {
        FakeServerFixture::SetUp();
        StoreAccount("u123456789", "secret");
        host.Level = UserController::DefaultLevelUnlockTournament;
    }

    // A login into season 7 running, with season 6 ended at `oldRank`.
    void LogIn(int32_t oldRank) {
        ASSERT_EQ(Start(Online(listener.Port(), 60)).Id(), CCommon::MT_LOGIN);
        Reply(Success("Robin", UserController::DefaultLevelUnlockTournament, 7));
        Reply(TournamentInfo{7, 3600, {}});
        Reply(RewardTopInTournament{6, oldRank});
        ASSERT_TRUE(FrameUntil([&] { return user->Tournament().MySeasonOldId() == 6; }));
    }

    // Opens the rank screen; the requests it sends until the list request.
    std::vector<int32_t> OpenRank() {
        RankController::Instance->Show();
        std::vector<int32_t> ids;
        for (std::optional<CPacket> request = Read(); request; request = Read()) {
            ids.push_back(request->Id());
            if (request->Id() == CCommon::MT_GET_RANK_TOURNAMENT) {
                FrameFor(0.5f);  // the fade ends: a claim, if one is due
                if (std::optional<CPacket> more = Read(std::chrono::milliseconds(200)))
                    ids.push_back(more->Id());
                break;
            }
        }
        return ids;
    }
};

TEST_F(SeasonRewardWireTest, TheTopTwentyRewardIsPaidOnceAndNeverAgainAfterARestart) {
    LogIn(2);
    const std::vector<int32_t> requests = OpenRank();
    ASSERT_EQ(requests.back(), CCommon::MT_GET_REWARD_IN_TOURNAMENT);
    Reply(GetRewardTournamentReply{CCommon::RESULT_OK, 4, 0, 2});
    ASSERT_TRUE(FrameUntil([] { return RankSuccess::Instance->Owner().ActiveSelf(); }));
    EXPECT_EQ(host.CoinsCredited, 160);
    EXPECT_EQ(host.InfiniteLivesMinutes, 30);
    RankSuccess::Instance->OnButtonClaim();
    FrameFor(0.2f);
    EXPECT_EQ(host.CoinsFlown, 160);

    Restart();
    host = TestNetHost{};
    host.Level = UserController::DefaultLevelUnlockTournament;
    Build(Online(listener.Port(), 60));
    ASSERT_EQ(NextRequest().Id(), CCommon::MT_LOGIN);
    Reply(Success("Robin", UserController::DefaultLevelUnlockTournament, 7));
    Reply(TournamentInfo{7, 3600, {}});
    Reply(RewardTopInTournament{6, 2});  // the server tells of the same season again
    FrameFor(0.3f);
    const std::vector<int32_t> again = OpenRank();
    EXPECT_EQ(std::count(again.begin(), again.end(), CCommon::MT_GET_REWARD_IN_TOURNAMENT), 0);
    EXPECT_EQ(host.CoinsCredited, 0);
    EXPECT_FALSE(RankSuccess::Instance->Owner().ActiveSelf());
}

}  // namespace
}  // namespace hexolo::testing
