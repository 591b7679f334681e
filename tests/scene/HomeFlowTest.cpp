#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "meta/home/HomeController.h"
#include "meta/lives/BuyHeart.h"
#include "meta/result/ResultController.h"
#include "meta/settings/SettingController.h"
#include "meta/wallet/CurrencyManager.h"
#include "net/account/PopupNotification.h"
#include "tests/support/scene/GameFixture.h"

namespace hexolo::testing {
namespace {

// The home screen and the result screen in the whole scene, with the real level controller.
class HomeFlowTest : public GameFixture {
  protected:
    HomeController& home() { return *HomeController::Instance; }
    // Level 1's board with a target of ten.
    static constexpr const char* kTargetTen = "0;10;5;13,15";

    void Launch(const std::string& record) {
        game().LevelRecordSource = [record](int32_t) { return record; };
        home().Launch();
        StepSeconds(2.f);
    }
};

TEST_F(HomeFlowTest, FirstStartGoesIntoLevelOneAndTheSecondShowsHome) {
    Launch("0;100;5;");
    EXPECT_EQ(store.GetInt("FirstOpen"), 1);
    EXPECT_FALSE(home().Owner().ActiveSelf());
    EXPECT_FALSE(home().BottomPanel->ActiveSelf());
    EXPECT_EQ(home().CountShow, 0);
    EXPECT_TRUE(game().IsPlaying);
    EXPECT_EQ(game().CurrentLevel, 0);

    Restart();
    scene = GameScene::Build(world());
    Launch("0;100;5;");
    EXPECT_TRUE(home().Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(home().Group().Alpha, 1);
    EXPECT_TRUE(home().BottomPanel->ActiveSelf());
    EXPECT_TRUE(home().BoardHeart->ActiveSelf());
    EXPECT_FALSE(game().IsPlaying);
    EXPECT_EQ(home().TextLevel->GetText(), "LEVEL 1");
}

// With no lives and no infinite lives, Play resumes a level in progress (its own board, score
// and moves, not the catalogue's) and otherwise opens the lives popup; neither spends a life.
TEST_F(HomeFlowTest, PlayWithNoLivesResumesASavedLevelOnly) {
    constexpr const char* kCatalogue = "6;300;8;22,34";
    constexpr const char* kSaved = "6;300;8;12,55";
    for (const bool saved : {true, false}) {
        Restart();
        scene = GameScene::Build(world());
        store.SetInt("FirstOpen", 1);
        Load(10, kCatalogue);
        StepSeconds(2.f);
        game().OnButtonHome();
        StepSeconds(0.5f);
        if (saved) {
            store.SetString("DataLevelSave", kSaved);
            store.SetString("DataBottomSave", "0,15");
            store.SetInt("ScoreTarget", 40);
            store.SetInt("CountMove", 3);
            store.SetInt("CacheGame", 1);
        } else {
            game().SetCache(false);
        }
        scene.Wallet->Heart = 0;
        store.SetInt("Heart", 0);
        const int popups = BuyHeart::Instance->CountShow;
        home().OnButtonPlay();
        StepSeconds(2.f);
        EXPECT_EQ(BuyHeart::Instance->CountShow, popups + (saved ? 0 : 1)) << saved;
        EXPECT_EQ(BuyHeart::Instance->Group->Owner().ActiveSelf(), !saved) << saved;
        EXPECT_EQ(game().IsPlaying, saved) << saved;
        EXPECT_EQ(home().Owner().ActiveSelf(), !saved) << saved;
        EXPECT_EQ(scene.Wallet->Heart, 0) << saved;
        EXPECT_EQ(store.GetInt("Heart"), 0) << saved;
        if (saved) {
            EXPECT_EQ(game().CurrentLevel, 10);
            EXPECT_EQ(game().CurrentRecord, kSaved);
            EXPECT_EQ(game().CurrentScore, 40);
            EXPECT_EQ(game().CountMove, 3);
            EXPECT_EQ(Cell(2, 2)->DataCell, (std::vector<DataHexa>{DataHexa(5, 5)}));
            EXPECT_TRUE(Cell(4, 2)->DataCell.empty()) << "not the catalogue's board";
        }
    }
}

TEST_F(HomeFlowTest, AWonLevelPaysWithItsAdvanceAndTheResultScreenShowsIt) {
    Launch(kTargetTen);
    CurrencyManager& wallet = *scene.Wallet;
    // The last pencil of a clear lands and the score reaches the target: the rewards are stored
    // with the advance, so a kill before the result screen shows loses none of them.
    game().CurrentScore = 10;
    game().SetTextScore();
    EXPECT_EQ(wallet.CountWin, 1);
    EXPECT_EQ(store.GetInt("CurrentLevel"), 1);
    EXPECT_EQ(store.GetInt("CurrencyCoin"), 5);
    EXPECT_EQ(store.GetInt("CurrencyCoinPiggy"), 15);
    EXPECT_EQ(store.GetInt("PencilCollect"), 10);
    StepSeconds(2.f);
    EXPECT_TRUE(game().Result->ObjectWin->ActiveSelf());
    EXPECT_EQ(game().Result->TextCollectPen->GetText(), "10");
    EXPECT_EQ(wallet.Coin, 5) << "the screen pays nothing more";
    EXPECT_EQ(wallet.CoinPiggy, 15);
    EXPECT_EQ(wallet.PencilCollect, 10);
    EXPECT_EQ(wallet.CountWin, 1);

    game().Result->NextLevel();
    StepSeconds(2.f);
    EXPECT_EQ(game().CurrentLevel, 1);
    EXPECT_TRUE(game().IsPlaying);
}

TEST_F(HomeFlowTest, HomeFromTheResultBringsBackTheHomeScreen) {
    Launch(kTargetTen);
    game().CurrentScore = 10;
    game().SetTextScore();
    StepSeconds(2.f);
    game().Result->OnButtonHome();
    StepSeconds(1.f);
    EXPECT_FALSE(game().Result->Owner().ActiveSelf());
    EXPECT_TRUE(home().Owner().ActiveSelf());
    EXPECT_EQ(home().TextLevel->GetText(), "LEVEL 2");
    EXPECT_EQ(store.GetInt("CacheGame"), 0);
}

// A refused name is told by the message pop-up over the settings panel, which fades away on
// its own.
TEST_F(HomeFlowTest, ARefusedNameIsShownOverTheSettingsPanelAndFades) {
    Launch("0;100;5;");
    SettingController& settings = *SettingController::Instance;
    settings.ShowSetting();
    StepSeconds(0.5f);
    ASSERT_NE(PopupNotification::Instance, nullptr);
    Object& banner = PopupNotification::Instance->Owner();
    EXPECT_FALSE(banner.ActiveSelf());
    for (const char* name : {"ab", "abcdefghijk"}) {
        settings.TextName->ActivateInputField();
        settings.TextName->SetText(name);
        settings.TextName->Submit();
        Step();
        ASSERT_TRUE(banner.ActiveSelf()) << name;
        EXPECT_EQ(PopupNotification::Instance->TextContent->GetText(),
                  std::string(name).size() < 3 ? SettingController::NameTooShort
                                               : SettingController::NameTooLong);
    }
    StepSeconds(2.f);
    EXPECT_TRUE(banner.ActiveSelf());
    StepSeconds(1.f);
    EXPECT_FALSE(banner.ActiveSelf());
}

}  // namespace
}  // namespace hexolo::testing
