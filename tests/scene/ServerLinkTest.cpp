// The whole game scene against hexolo-server running as a program: a rename from the settings
// panel reaches the server's store, and a server that dies and comes back costs the game nothing.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/platform/Log.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "meta/home/BottomPanelController.h"
#include "meta/result/ResultController.h"
#include "meta/settings/SettingController.h"
#include "meta/wallet/CurrencyManager.h"
#include "net/account/UserController.h"
#include "net/tournament/RankController.h"
#include "net/tournament/RankSuccess.h"
#include "play/GameController.h"
#include "scene/GameScene.h"
#include "server/store/SqliteServerStore.h"
#include "tests/server/app/ServerProcess.h"
#include "tests/support/WorldFixture.h"
#include "tests/support/net/NetTestSupport.h"

namespace hexolo::testing {
namespace {

// Fixture with a real server process on a scratch folder and a scene that each test builds for
// itself. SetUp only starts the server, so `port` is known before a scene is given its address.
// `dir` stays when a server is killed, so a second StartServer finds the same data.
class ServerLinkTest : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Log::SetEcho(false);
        dir = ScratchDir();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The season test plays through seasons of a few seconds.
        if (std::string(test->name()).find("Season") != std::string::npos) {
            // The choice goes by the running test's name: any test with "Season" in it gets the
            // short seasons, so renaming a test can change the server it runs against.
            StartServer(0, {"--season-length", "4", "--season-check-interval", "100"});
        } else {
            StartServer(0);
        }
    }

    void TearDown() override {
        // The scene ends first, while the world it was built in and the server it talks to still
        // exist. Resetting `server` afterwards kills the process and waits for it.
        scene.TearDown(world());
        WorldFixture::TearDown();
        server.reset();
        Log::SetEcho(true);
    }

    // With port 0 the system picks a free port, which is then read from the server's output.
    // Passing the earlier `port` brings a server back at the address that a running scene already
    // uses.
    void StartServer(uint16_t onPort, std::vector<std::string> more = {}) {
        // One pass over 8 KiB keeps password hashing cheap, so registering and logging in take
        // little of a test's time.
        std::vector<std::string> args{
            "--port", std::to_string(onPort), "--data-dir", dir.string(), "--hash-passes",
            "1",      "--hash-memory-kib",    "8",          "--quiet"};
        args.insert(args.end(), more.begin(), more.end());
        server = std::make_unique<ServerProcess>(std::move(args));
        port = server->ReadPort();
        ASSERT_NE(port, 0);
    }

    // Level `level` with a target of ten, won.
    void WinLevel(int32_t level) {
        store.SetInt("FirstOpen", 1);
        // Whatever level number is asked for, this record is the answer. It must be in place
        // before ShowLevel, which starts the level.
        game().LevelRecordSource = [](int32_t) { return std::string("0;10;5;13,15"); };
        game().ShowLevel(level);
        Step(30);
        // The score is set directly instead of being played for; SetTextScore then makes the game
        // notice that the target is reached.
        game().CurrentScore = 10;
        game().SetTextScore();
    }

    // Uses the port the server reported, so StartServer must have run before. The default login
    // period of 60 s is longer than the waits in these tests; a test of reconnecting passes a
    // short one.
    void BuildScene(double loginPeriod = 60.0) {
        SceneOptions options;
        CSocketSettings address;
        address.Port = port;
        options.Net.Server = address;
        options.Net.LoginPeriod = loginPeriod;
        options.Net.Log = &netLog;
        scene = GameScene::Build(world(), options);
        game().LevelRecordSource = [](int32_t) { return std::string("10;300;8;11,15"); };
        game().ShowLevel(0);
    }

    // Frames of 1/60 s paced at about real time; the frame time it took, or -1 on time-out.
    double FramesUntil(const std::function<bool()>& done, double limit = 10.0) {
        double passed = 0;
        while (!done()) {
            // Time is counted in simulated frames, so a limit of 10 allows about 600 of them.
            // `done` is asked before the first step, and a condition that already holds gives 0,
            // which is why callers compare with >= 0.
            if (passed > limit) return -1;
            Step();
            passed += kDt;
            // The server is another process and needs real time to answer. Without the pause the
            // frames would use up the limit before a reply could arrive.
            std::this_thread::sleep_for(std::chrono::microseconds(16667));
        }
        return passed;
    }

    GameController& game() { return *scene.Game; }
    UserController& user() { return *scene.User; }

    // Opens the server's database file beside the running server and reads the account from it, so
    // a test sees what was stored and not what the client believes.
    std::optional<server::AccountRecord> OnServer(const std::string& userId) const {
        server::SqliteServerStore serverStore(dir / "server.db");
        return serverStore.FindAccount(userId);
    }

    std::filesystem::path dir;
    std::unique_ptr<ServerProcess> server;
    uint16_t port = 0;
    // The scene's options carry this log's address. It is declared before `scene` and is therefore
    // destroyed after it.
    CaptureNetLog netLog;
    GameScene scene;
};

TEST_F(ServerLinkTest, AFreshInstallRegistersAndARenameFromTheSettingsReachesTheServer) {
    BuildScene();
    ASSERT_GE(FramesUntil([&] { return user().IsLogined(); }), 0);
    const std::string userId = user().UserId();
    ASSERT_TRUE(OnServer(userId).has_value());

    SettingController& settings = *SettingController::Instance;
    settings.ShowSetting();
    Step(30);
    EXPECT_EQ(settings.TextName->GetText(), user().UserName());
    settings.TextName->ActivateInputField();
    settings.TextName->SetText("Sparrow");
    settings.TextName->Submit();
    // The client's own name is the signal to go on: the store is read only after the new name has
    // shown up there.
    ASSERT_GE(FramesUntil([&] { return user().UserName() == "Sparrow"; }), 0);
    EXPECT_EQ(OnServer(userId)->UserName, "Sparrow");
}

TEST_F(ServerLinkTest, AKilledServerCostsNothingAndTheGameReconnectsWithinOneLoginPeriod) {
    constexpr double kLoginPeriod = 2.0;
    BuildScene(kLoginPeriod);
    ASSERT_GE(FramesUntil([&] { return user().IsLogined(); }), 0);

    // SIGKILL leaves the server no chance to shut down in order, so a restarted one finds only
    // what was already written.
    server->StopWith(SIGKILL);
    ASSERT_GE(FramesUntil([&] { return !user().IsLogined(); }), 0);

    // Play goes on, and everything still lands in the store.
    ASSERT_TRUE(game().IsPlaying);
    game().CountMove = 2;
    game().SaveGame();
    CurrencyManager::Instance->SetCoin(7);
    // The condition never holds, so this just lets 2.5 s pass, more than one login period of 2 s.
    // The -1 it returns is expected and ignored.
    FramesUntil([] { return false; }, 2.5);  // a login attempt or two fail meanwhile
    EXPECT_EQ(store.GetInt("CountMove"), 2);
    EXPECT_EQ(store.GetInt("CacheGame"), 1);
    EXPECT_EQ(CurrencyManager::Instance->Coin, store.GetInt("CurrencyCoin"));
    EXPECT_FALSE(user().IsLogined());

    // The scene keeps the address it was built with, so the new server must listen on the same
    // port.
    StartServer(port);
    const double took = FramesUntil([&] { return user().IsLogined(); });
    ASSERT_GE(took, 0);
    // An attempt comes at most one period after the last, here 2 s; the extra half second leaves
    // room for the login itself.
    EXPECT_LE(took, kLoginPeriod + 0.5);
    EXPECT_TRUE(game().IsPlaying);
}

TEST_F(ServerLinkTest, AWonLevelShowsItsScoreInThePlayersRankList) {
    BuildScene();
    store.SetInt("FirstOpen", 1);
    game().LevelRecordSource = [](int32_t) { return std::string("0;10;5;13,15"); };
    game().ShowLevel(9);
    // Both conditions must hold before the win, so that the score is made by a logged-in player
    // whose tournament is known.
    ASSERT_GE(FramesUntil([&] { return user().IsLogined() && user().IsEventMyTournament(); }), 0);
    game().CurrentScore = 10;
    game().SetTextScore();  // the target is reached: won
    ASSERT_GE(FramesUntil([&] { return user().Tournament().CurrentScore() == 10; }), 0);

    game().Result->OnButtonHome();
    Step(60);
    BottomPanelController::Instance->OnButtonSelectItem(BottomPanelController::TabRank);
    RankController& rank = *scene.Rank;
    // The first row turning active is the sign that the list has been filled; the rows are read
    // only after that.
    ASSERT_GE(FramesUntil([&] { return rank.Items[0]->Owner().ActiveSelf(); }), 0);
    const std::optional<UserRankData>& mine = user().Tournament().MyRankData();
    ASSERT_TRUE(mine.has_value());
    EXPECT_EQ(mine->Score, 10);
    EXPECT_EQ(mine->UserId, user().UserId());
    EXPECT_EQ(rank.RankMe->TextCup->GetText(), "10");
    // Rank is used directly as the index of a row, so it counts from 0. MyOldRank in the season
    // test counts differently: there the first place is 1.
    EXPECT_EQ(rank.Items[static_cast<size_t>(mine->Rank)]->TextCup->GetText(), "10");
}

// Seasons of four seconds: the season the player scored in ends, the reward of its top ranks is
// claimed when the rank screen opens and paid once, with the pop-up; after a restart the season
// is not paid again.
TEST_F(ServerLinkTest, AnEndedSeasonPaysItsRewardOnceAndNeverAgainAfterARestart) {
    BuildScene();
    game().LevelRecordSource = [](int32_t) { return std::string("0;10;5;13,15"); };
    game().ShowLevel(9);
    ASSERT_GE(FramesUntil([&] { return user().IsLogined() && user().IsEventMyTournament(); }), 0);
    const int32_t season = user().Tournament().SeasonId();
    WinLevel(9);
    ASSERT_GE(FramesUntil([&] { return user().Tournament().CurrentScore() == 10; }), 0);
    // The season ends; the server tells of it (the first in the group, alone in it).
    ASSERT_GE(FramesUntil([&] { return user().Tournament().MySeasonOldId() >= 0; }), 0);
    const int32_t ended = user().Tournament().MySeasonOldId();
    // A season lasts only four seconds and may turn between noting `season` and scoring, so the
    // ended one can be later than the one noted.
    EXPECT_GE(ended, season);
    EXPECT_EQ(user().Tournament().MyOldRank(), 1);

    game().Result->OnButtonHome();
    Step(60);
    // Read just before the rank screen opens, so that the reward is the only payment between this
    // value and the next comparison.
    const int32_t coinsBefore = store.GetInt("CurrencyCoin");
    BottomPanelController::Instance->OnButtonSelectItem(BottomPanelController::TabRank);
    ASSERT_GE(FramesUntil([] { return RankSuccess::Instance->Owner().ActiveSelf(); }), 0);
    EXPECT_EQ(RankSuccess::Instance->CountCoin, 200);
    // The store holds the 200 before the claim button is pressed. After the press and 120 frames
    // the wallet shows the same total, so the button does not pay a second time.
    EXPECT_EQ(store.GetInt("CurrencyCoin"), coinsBefore + 200);
    EXPECT_EQ(user().Tournament().MySeasonOldId(), -1);
    RankSuccess::Instance->OnButtonClaim();
    Step(120);
    EXPECT_EQ(CurrencyManager::Instance->Coin, coinsBefore + 200);

    // Ends the scene and builds another while the server runs on, as closing and reopening the
    // game would. The coin check at the end compares with the total from before the restart.
    scene.TearDown(world());
    Restart();
    BuildScene();
    store.SetInt("FirstOpen", 1);
    game().ShowLevel(10);
    ASSERT_GE(FramesUntil([&] { return user().IsLogined() && user().IsEventMyTournament(); }), 0);
    FramesUntil([] { return false; }, 1.0);
    // Seasons keep ending while the test runs, so another one may be reported by now; only the
    // season already paid must not come back.
    EXPECT_NE(user().Tournament().MySeasonOldId(), ended);
    game().OnButtonHome();
    Step(60);
    BottomPanelController::Instance->OnButtonSelectItem(BottomPanelController::TabRank);
    // Opening the rank screen is what claims a reward, so a repeated payment would start here. The
    // wait gives it time to show before the checks.
    FramesUntil([] { return false; }, 1.5);
    EXPECT_FALSE(RankSuccess::Instance->Owner().ActiveSelf());
    EXPECT_EQ(store.GetInt("CurrencyCoin"), coinsBefore + 200);
}

}  // namespace
}  // namespace hexolo::testing
