// The ranking in the whole scene: the result screen's reports and the ranking tab.
#include <gtest/gtest.h>

#include "meta/home/BottomPanelController.h"
#include "meta/home/HomeController.h"
#include "meta/lives/BuyHeart.h"
#include "meta/result/ResultController.h"
#include "meta/wallet/CurrencyManager.h"
#include "net/account/UserController.h"
#include "net/messages/CPacketHandler.h"
#include "net/protocol/messages/ScoreMessages.h"
#include "net/tournament/RankController.h"
#include "net/tournament/SeasonRecords.h"
#include "tests/support/scene/GameFixture.h"

namespace hexolo::testing {
namespace {

// Ends levels in the real scene and watches two channels: packets handed to the sender, collected
// in sent, and scores kept in the store's outbox. Nothing answers the packets, so scores stay in
// the outbox where the tests can read them.
class RankingFlowTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The packet is copied, because the reference is only good for the length of the call.
        scene.User->Handler().SetSender([this](const CPacket& p) { sent.push_back(p); });
    }

    // Level `level` (0-based) with a target of ten, ended with `score` won or lost.
    void EndLevel(int32_t level, bool won, int32_t score = 10) {
        store.SetInt("FirstOpen", 1);
        Load(level, "0;10;5;13,15");
        StepSeconds(1.f);
        // A win goes through SetTextScore, which finds the target of ten reached. A loss is
        // declared directly, so its score may stay below the target.
        if (won) {
            game().CurrentScore = score;
            game().SetTextScore();
        } else {
            game().CurrentScore = score;
            game().ShowResult(false);
        }
        StepSeconds(2.f);
    }

    std::vector<int32_t> LevelsReported() const {
        std::vector<int32_t> levels;
        for (const CPacket& packet : sent)
            if (packet.Id() == CCommon::MT_UPDATE_SCORE) {
                // ReadMessage is given a copy because the stored packets are const here; they can
                // then be read again by a later call.
                CPacket copy = packet;
                levels.push_back(ReadMessage<UpdateScoreRequest>(copy)->Level);
            }
        return levels;
    }
    // Opens a new outbox over the store on each call, so it shows what was really saved and not a
    // list held in memory.
    std::vector<int> Outbox() { return ScoreOutbox(store).Scores(); }
    HomeController& home() { return *HomeController::Instance; }

    std::vector<CPacket> sent;
};

TEST_F(RankingFlowTest, AWonLevelReportsTheLevelAndItsScore) {
    EndLevel(9, true, 10);
    ASSERT_TRUE(game().Result->ObjectWin->ActiveSelf());
    // Index 9 was won, so the level reported is 9 + 1 = 10.
    EXPECT_EQ(LevelsReported(), std::vector<int32_t>{10});  // the level reached
    EXPECT_EQ(Outbox(), std::vector<int>{10});              // offline: kept until it can go
}

TEST_F(RankingFlowTest, ALostLevelReportsItsScoreOnceHoweverOftenRestartIsPressed) {
    EndLevel(9, false, 7);
    ResultController& result = *game().Result;
    result.CloseSaveLife();
    // SetHeart takes a change, not a total: adding minus MaxHeart to a full wallet leaves 0.
    scene.Wallet->SetHeart(-CurrencyManager::MaxHeart);  // no lives: restart opens the lives popup
    result.OnButtonRestart();
    Step();
    // A second press and then Home are further ways out of the same result, yet the outbox must
    // still hold a single 7.
    result.OnButtonRestart();
    result.OnButtonHome();
    EXPECT_EQ(Outbox(), std::vector<int>{7});
    EXPECT_TRUE(LevelsReported().empty());
}

TEST_F(RankingFlowTest, BeforeTheUnlockLevelNothingIsKeptForTheTournament) {
    EndLevel(3, true, 10);
    EXPECT_TRUE(Outbox().empty());
    // The level report goes out regardless of the unlock; only the tournament score is held back.
    EXPECT_EQ(LevelsReported(), std::vector<int32_t>{4});
}

TEST_F(RankingFlowTest, TheRankingTabOpensTheRankScreenFromTheUnlockLevel) {
    store.SetInt("FirstOpen", 1);
    for (const int32_t level : {8, 9}) {
        game().CurrentLevel = level;
        home().Show(0);
        StepSeconds(1.f);
        BottomPanelController& tabs = *BottomPanelController::Instance;
        tabs.OnButtonSelectItem(BottomPanelController::TabRank);
        StepSeconds(1.f);
        // The expectation is worked out from the constant, so it follows a change of unlock level.
        // The levels in the loop must then still lie on both sides of it, or one branch goes
        // untested.
        const bool open = level >= UserController::DefaultLevelUnlockTournament;
        EXPECT_EQ(RankController::Instance->Owner().ActiveSelf(), open) << level;
        // A refused tab leaves the selection on home instead of pointing at a screen that did not
        // open.
        EXPECT_EQ(tabs.IdSelect,
                  open ? BottomPanelController::TabRank : BottomPanelController::TabHome);
        // Going back to home is checked only where the rank screen opened, as there is otherwise
        // nothing to close.
        if (open) {
            tabs.OnButtonSelectItem(BottomPanelController::TabHome);
            StepSeconds(1.f);
            EXPECT_FALSE(RankController::Instance->Owner().ActiveSelf());
            EXPECT_TRUE(home().Owner().ActiveSelf());
        }
    }
}

}  // namespace
}  // namespace hexolo::testing
