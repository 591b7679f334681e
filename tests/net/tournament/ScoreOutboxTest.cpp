// Tournament scores: kept in the store until the server accepts them, so that neither being
// offline nor a lost connection loses one; the shown score rises with each acceptance.
#include <gtest/gtest.h>

#include "net/tournament/SeasonRecords.h"
#include "tests/net/tournament/TournamentFixture.h"

namespace hexolo::testing {
namespace {

class ScoreOutboxTest : public TournamentFixture {
  protected:
    std::vector<int32_t> Reported() const {
        std::vector<int32_t> scores;
        for (const CPacket& packet : Sent(CCommon::MT_UPDATE_SCORE_TOURNAMENT))
            scores.push_back(Decode<UpdateScoreTournamentRequest>(packet).Score);
        return scores;
    }
    std::vector<int> Outbox() { return ScoreOutbox(store).Scores(); }
    void Answer(int32_t result) { Receive(UpdateScoreTournamentReply{result}); }
};

TEST_F(ScoreOutboxTest, AScoreEarnedOfflineIsSentAfterTheNextLogin) {
    user->UpdateScoreTournament(40);
    user->UpdateScoreTournament(25);
    EXPECT_EQ(Outbox(), (std::vector<int>{40, 25}));
    EXPECT_TRUE(Reported().empty());

    EnterSeason();
    Step(2);
    EXPECT_EQ(Reported(), std::vector<int32_t>{40});  // one at a time
    Step(5);
    EXPECT_EQ(Reported().size(), 1u);  // sent once, however many ticks pass

    EXPECT_EQ(user->Tournament().CurrentScore(), 0);
    Answer(CCommon::RESULT_OK);
    EXPECT_EQ(user->Tournament().CurrentScore(), 40);
    EXPECT_EQ(Outbox(), (std::vector<int>{25}));
    Step(2);
    EXPECT_EQ(Reported().size(), 1u);  // the next one keeps its distance
    steady.Advance(std::chrono::seconds(7));
    Step(2);
    EXPECT_EQ(Reported(), (std::vector<int32_t>{40, 25}));
    Answer(CCommon::RESULT_OK);
    EXPECT_EQ(user->Tournament().CurrentScore(), 65);
    EXPECT_TRUE(Outbox().empty());
}

TEST_F(ScoreOutboxTest, TheOutboxOutlivesARestart) {
    user->UpdateScoreTournament(40);
    Restart();
    sent.clear();
    Build(Settings());
    EnterSeason();
    Step(2);
    EXPECT_EQ(Reported(), std::vector<int32_t>{40});
}

TEST_F(ScoreOutboxTest, AReportLostWithItsConnectionGoesAgain) {
    EnterSeason();
    user->UpdateScoreTournament(30);
    EXPECT_EQ(Reported(), std::vector<int32_t>{30});
    EXPECT_EQ(user->ScoresInFlight(), 1);
    user->LoginFail();  // the connection went before the answer came
    Step(2);
    EnterSeason();
    steady.Advance(std::chrono::seconds(7));
    Step(2);
    EXPECT_EQ(Reported(), (std::vector<int32_t>{30, 30}));
    Answer(CCommon::RESULT_OK);
    EXPECT_EQ(user->Tournament().CurrentScore(), 30);
    EXPECT_TRUE(Outbox().empty());
}

TEST_F(ScoreOutboxTest, ARefusedScoreIsDroppedAndAddsNothing) {
    EnterSeason();
    user->UpdateScoreTournament(30);
    Answer(CCommon::RESULT_FAILED);
    EXPECT_EQ(user->Tournament().CurrentScore(), 0);
    EXPECT_TRUE(Outbox().empty());
    Answer(CCommon::RESULT_OK);  // nothing was waiting for it
    EXPECT_EQ(user->Tournament().CurrentScore(), 0);
}

TEST_F(ScoreOutboxTest, NoScoreIsKeptBeforeTheUnlockOrWithoutASeason) {
    host.Level = UserController::DefaultLevelUnlockTournament - 1;
    user->UpdateScoreTournament(30);
    EXPECT_TRUE(Outbox().empty());
    host.Level = UserController::DefaultLevelUnlockTournament;
    user->LoginSuccess();  // logged in, and the server says no season runs for the player
    user->UpdateScoreTournament(30);
    EXPECT_TRUE(Outbox().empty());
    user->UpdateScoreTournament(0);
    EXPECT_TRUE(Reported().empty());
}

TEST_F(ScoreOutboxTest, AFullOutboxKeepsWhatItHas) {
    for (size_t i = 0; i < ScoreOutbox::MaxScores + 3; ++i) user->UpdateScoreTournament(1);
    EXPECT_EQ(Outbox().size(), ScoreOutbox::MaxScores);
}

}  // namespace
}  // namespace hexolo::testing
