// The season state on its own: the countdown texts, the deadline, the season tests.
#include <gtest/gtest.h>

#include "net/tournament/TournamentState.h"

namespace hexolo::testing {
namespace {

using std::chrono::seconds;

// Each test starts with no season, list or own entry, on a clock that moves only when the test
// advances it.
class TournamentStateTest : public ::testing::Test {
  protected:
    // A running season with a list, `left` seconds from its end.
    void Season(double left) {
        // Both calls are needed, since the countdown reads "Finished" while either the season or
        // the list is missing.
        state.SetTournamentInfo(3, left);
        state.SetListRankData({UserRankData{"u1", "Mai", "VN", 10, 0, 0}});
    }

    // Stays declared above the state, which takes it while the members are built in order.
    ManualSteadyClock clock;
    TournamentState state{clock};
};

TEST_F(TournamentStateTest, TheLastSecondsCountDownToFinished) {
    Season(2);
    std::vector<std::string> texts;
    // The text is read before the clock moves, so the readings fall at 2, 1 and 0 seconds left.
    for (int i = 0; i < 3; ++i) {
        texts.push_back(state.GetTimeRemainTournament());
        clock.Advance(seconds(1));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"00:00:02", "00:00:01", "Finished"}));
}

TEST_F(TournamentStateTest, RemainingTimesAreWrittenWithDays) {
    struct Case {
        double left;
        const char* text;
    };
    // 90061 is 86400 + 3600 + 60 + 1, so one day and 01:01:01; the day part is left out when it is
    // zero. A fraction rounds up, so 0.4 still shows one second.
    for (const Case& c : {Case{90061, "1D 01:01:01"}, Case{18243, "05:04:03"},
                          Case{2 * 86400 + 18243, "2D 05:04:03"}, Case{0.4, "00:00:01"}}) {
        TournamentState fresh{clock};
        fresh.SetTournamentInfo(1, c.left);
        fresh.SetListRankData({UserRankData{}});
        EXPECT_EQ(fresh.GetTimeRemainTournament(), c.text) << c.left;
    }
}

TEST_F(TournamentStateTest, NoListOrNoSeasonReadsFinished) {
    state.SetTournamentInfo(3, 500);
    EXPECT_EQ(state.GetTimeRemainTournament(), "Finished");  // no list yet
    TournamentState none{clock};
    none.SetListRankData({UserRankData{}});
    EXPECT_EQ(none.GetTimeRemainTournament(), "Finished");  // no season
}

// The end is a deadline: a long stall (a suspended app, slow frames) leaves no lag behind.
TEST_F(TournamentStateTest, TheCountdownKeepsToTheClockAcrossAStall) {
    Season(1000);
    clock.Advance(seconds(600));
    EXPECT_DOUBLE_EQ(state.TimeRemainEvent(), 400);
    // 1200 seconds have now passed since a start of 1000, and the remainder stops at 0 instead of
    // reaching -200.
    clock.Advance(seconds(600));
    EXPECT_DOUBLE_EQ(state.TimeRemainEvent(), 0);
    EXPECT_FALSE(state.HaveSeason());
}

TEST_F(TournamentStateTest, TheTimeIsTakenOnlyWhenAboveZero) {
    state.SetTournamentInfo(4, 100);
    // The season number is taken even when the time is not; the first deadline stays and, with the
    // clock still, reads 100.
    state.SetTournamentInfo(5, 0);
    EXPECT_EQ(state.SeasonId(), 5);
    EXPECT_DOUBLE_EQ(state.TimeRemainEvent(), 100);
    state.SetTournamentInfo(6, -3);
    EXPECT_EQ(state.SeasonId(), 6);
    EXPECT_DOUBLE_EQ(state.TimeRemainEvent(), 100);
}

TEST_F(TournamentStateTest, TheWaitingTextSaysWhatIsMissing) {
    EXPECT_EQ(state.GetWaitTimeRemainTournament(false), "YOU NEED CONNECT TO THE INTERNET");
    EXPECT_EQ(state.GetWaitTimeRemainTournament(true), "NO SEASON");
    // The day is written "1." here but "1D " in the countdown, and no list is needed.
    state.SetTournamentInfo(2, 90061);
    EXPECT_EQ(state.GetWaitTimeRemainTournament(true),
              "WAIT FOR NEW SEASON\n<color=#FFD54A>1.01:01:01</color>");
}

TEST_F(TournamentStateTest, TheSeasonTestsNeedTimeASeasonAndTheLevel) {
    EXPECT_FALSE(state.IsEventMyTournament(true));
    state.SetTournamentInfo(2, 60);
    EXPECT_TRUE(state.IsEventTournament(true));
    EXPECT_FALSE(state.IsEventTournament(false));
    EXPECT_FALSE(state.IsEventMyTournament(true));  // not taking part yet
    state.SetCurentMySeasonId(2);
    EXPECT_TRUE(state.IsEventMyTournament(true));
    EXPECT_FALSE(state.IsEventMyTournament(false));
    EXPECT_FALSE(state.HaveSeason());  // no list
    clock.Advance(seconds(61));
    EXPECT_FALSE(state.IsEventMyTournament(true));
}

TEST_F(TournamentStateTest, TheOwnEntryGivesScoreAndRank) {
    EXPECT_EQ(state.myScore(), 0);
    EXPECT_EQ(state.myRank(), 0);
    // The last field is a rank counted from zero, so 3 reads as 4, which leaves 0 to mean no own
    // entry.
    UserRankData me{"me", "Robin", "VN", 77, 2, 3};
    state.SetMyRankData(me);
    EXPECT_EQ(state.myScore(), 77);
    EXPECT_EQ(state.myRank(), 4);
    EXPECT_EQ(state.CurrentScore(), 77);
}

}  // namespace
}  // namespace hexolo::testing
