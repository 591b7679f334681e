// The ended season's reward: when it is claimed, what the granted claim pays, and that it is paid
// once per season only.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "net/tournament/RankRewards.h"
#include "net/tournament/SeasonRecords.h"
#include "tests/net/tournament/TournamentFixture.h"

namespace hexolo::testing {
namespace {

// The tests follow the order of the real exchange: EnterSeason logs in, EndedSeason reports a
// finished season, OpenRank sends the claim if one is due, and Receive(Granted(...)) answers it. A
// grant pays only when such a claim came before it.
class SeasonRewardTest : public TournamentFixture {
  protected:
    // The server says the player ended season `season` at `rank`.
    void EndedSeason(int32_t season, int32_t rank) { Receive(RewardTopInTournament{season, rank}); }

    // Covers the claims sent since sent was last cleared, so counts add up over a test.
    std::vector<GetRewardTournamentRequest> Claims() const {
        std::vector<GetRewardTournamentRequest> claims;
        for (const CPacket& packet : Sent(CCommon::MT_GET_REWARD_IN_TOURNAMENT))
            claims.push_back(Decode<GetRewardTournamentRequest>(packet));
        return claims;
    }

    // Opens the rank screen and lets it fade in (which claims).
    void OpenRank() {
        rank().Show();
        StepSeconds(0.5f);
    }

    // Reward id 4 is the one that pays; a test that wants another kind passes its own.
    static GetRewardTournamentReply Granted(int32_t rank, int32_t rewardId = 4) {
        return GetRewardTournamentReply{CCommon::RESULT_OK, rewardId, 0, rank};
    }
};

TEST_F(SeasonRewardTest, Rank21ClaimsNothingAndRank20ClaimsTwentyCoins) {
    EnterSeason(5);
    EndedSeason(4, 21);
    OpenRank();
    EXPECT_TRUE(Claims().empty());

    // A second report for the same season replaces the rank of the first, and 20 is the last rank
    // that pays.
    EndedSeason(4, 20);
    OpenRank();
    const std::vector<GetRewardTournamentRequest> claims = Claims();
    ASSERT_EQ(claims.size(), 1u);
    // This 4 is the reward id, while the 4 below is the season that ended.
    EXPECT_EQ(claims[0].RewardId, 4);
    EXPECT_EQ(claims[0].SeasonId, 4);

    Receive(Granted(20));
    RankSuccess& popup = *RankSuccess::Instance;
    EXPECT_TRUE(Shown(&popup));
    EXPECT_EQ(popup.TextRank->GetText(), "RANK 20");
    EXPECT_EQ(popup.TextCoin->GetText(), "20");
    // Rank 20 earns no minutes of infinite lives, so the time part stays hidden.
    EXPECT_FALSE(popup.ObjectTime->ActiveSelf());
    EXPECT_EQ(popup.CountCoin, 20);
    EXPECT_EQ(host.CoinsCredited, 20);  // in the wallet at once
    // The coins fly only when the player presses the button, although the wallet already has them.
    EXPECT_EQ(host.CoinsFlown, 0);
    EXPECT_EQ(user->Tournament().MySeasonOldId(), -1);  // settled

    popup.OnButtonClaim();
    Step(2);
    EXPECT_FALSE(Shown(&popup));
    EXPECT_EQ(host.CoinsFlown, 20);
}

TEST_F(SeasonRewardTest, TheRewardTableIsPaid) {
    struct Case {
        int32_t rank, coins, minutes;
    };
    // The cases stand on both sides of each step in the table: 3 and 4, 10 and 11, 20 and 21.
    for (const Case& c : {Case{1, 200, 60}, Case{2, 160, 30}, Case{3, 120, 15}, Case{4, 60, 10},
                          Case{10, 60, 10}, Case{11, 20, 0}, Case{20, 20, 0}, Case{21, 0, 0}}) {
        const RankReward reward = RankRewards::ForRank(c.rank);
        EXPECT_EQ(reward.Coins, c.coins) << c.rank;
        EXPECT_EQ(reward.Minutes, c.minutes) << c.rank;
    }
    // Runs rank 1 through claim and grant as well, to see that the table's values reach the host
    // and the pop-up.
    EnterSeason(5);
    EndedSeason(4, 1);
    OpenRank();
    Receive(Granted(1));
    EXPECT_EQ(host.CoinsCredited, 200);
    EXPECT_EQ(host.InfiniteLivesMinutes, 60);
    EXPECT_TRUE(RankSuccess::Instance->ObjectTime->ActiveSelf());
    EXPECT_EQ(RankSuccess::Instance->TextTime->GetText(), "60");
}

TEST_F(SeasonRewardTest, OpeningTheScreenTwiceWithinAnHourClaimsOnce) {
    EnterSeason(5);
    EndedSeason(4, 3);
    OpenRank();
    rank().Hide();
    StepSeconds(1);
    OpenRank();
    EXPECT_EQ(Claims().size(), 1u);
    // No answer has come yet, and the open claim keeps the second opening from sending another.
    EXPECT_TRUE(user->IsRequestGetRewardTopTournament());

    Receive(GetRewardTournamentReply{CCommon::RESULT_FAILED, 4, 0, 0});  // refused
    EXPECT_FALSE(Shown(RankSuccess::Instance));
    EXPECT_EQ(host.CoinsCredited, 0);
    // One second past the hour. The limit is measured on the steady clock, which the test moves by
    // hand.
    steady.Advance(std::chrono::seconds(3601));
    EXPECT_FALSE(user->IsRequestGetRewardTopTournament());
    OpenRank();
    EXPECT_EQ(Claims().size(), 2u);  // the ended season is still set: asked again, an hour on
}

TEST_F(SeasonRewardTest, ARewardNoClaimAskedForPaysNothing) {
    EnterSeason(5);
    Receive(Granted(1));
    EXPECT_FALSE(Shown(RankSuccess::Instance));
    EXPECT_EQ(host.CoinsCredited, 0);
}

TEST_F(SeasonRewardTest, OnlyTheTopSeasonRewardShowsThePopup) {
    EnterSeason(5);
    EndedSeason(4, 2);
    OpenRank();
    // The claim is real, but the grant names reward 3 instead of 4.
    Receive(Granted(2, 3));
    EXPECT_FALSE(Shown(RankSuccess::Instance));
    EXPECT_EQ(host.CoinsCredited, 0);
}

// However the server answers, a season pays once: it is remembered in the store, also across a
// restart, and its claim is not sent again.
TEST_F(SeasonRewardTest, ASeasonIsPaidOnceAndNeverAgainAfterARestart) {
    EnterSeason(5);
    EndedSeason(4, 5);
    OpenRank();
    Receive(Granted(5));
    Receive(Granted(5));  // a second grant, no claim behind it
    // Rank 5 pays 60, and the second grant does not make it 120.
    EXPECT_EQ(host.CoinsCredited, 60);
    EXPECT_TRUE(ClaimedSeasons(store).Contains(4));

    Restart();
    sent.clear();
    // A fresh host counts its coins from 0, and it needs its level set again to have the
    // tournament unlocked.
    host = TestNetHost{};
    host.Level = UserController::DefaultLevelUnlockTournament;
    Build(Settings());
    EnterSeason(5);
    EndedSeason(4, 5);
    OpenRank();
    EXPECT_TRUE(Claims().empty());
    // Even a grant from the server pays nothing for a season the store has as claimed.
    Receive(Granted(5));
    EXPECT_EQ(host.CoinsCredited, 0);
    EXPECT_FALSE(Shown(RankSuccess::Instance));
}

TEST_F(SeasonRewardTest, AGrantForARankPastTwentyPaysNothingAndSettlesTheSeason) {
    EnterSeason(5);
    EndedSeason(4, 12);
    OpenRank();
    // Claimed at rank 12 but granted at 34: the rank in the grant decides, and 34 is past the
    // table. The season still counts as claimed, so it is not asked for again.
    Receive(Granted(34));
    EXPECT_EQ(host.CoinsCredited, 0);
    EXPECT_FALSE(Shown(RankSuccess::Instance));
    EXPECT_TRUE(ClaimedSeasons(store).Contains(4));
    EXPECT_EQ(user->Tournament().MySeasonOldId(), -1);
}

TEST_F(SeasonRewardTest, NothingIsClaimedWhileLoggedOut) {
    // EnterSeason is left out, so the ended season is known but there is no login to claim it
    // under.
    EndedSeason(4, 1);
    OpenRank();
    EXPECT_TRUE(Claims().empty());
}

TEST_F(SeasonRewardTest, ANegativeOldSeasonIsIgnored) {
    // -1 is also the value that stands for no ended season, so a negative id must not count as
    // one.
    EndedSeason(-1, 3);
    EXPECT_EQ(user->Tournament().MySeasonOldId(), -1);
    EndedSeason(7, 3);
    EXPECT_EQ(user->Tournament().MySeasonOldId(), 7);
    EXPECT_EQ(user->Tournament().MyOldRank(), 3);
}

}  // namespace
}  // namespace hexolo::testing
