/*
 * Drives a built game scene through the static instances of its hosts and checks what reaches the
 * wallet, the store, the level and the settings panel. One object serves as both the NetHost and
 * the ServicesHost instance, so either pointer leads to the same bridge. The last test ends the
 * scene and builds another in the same world.
 */
#include <gtest/gtest.h>

#include "engine/ui/InputField.h"
#include "meta/settings/SettingController.h"
#include "meta/wallet/CurrencyManager.h"
#include "net/NetHost.h"
#include "tests/support/scene/GameFixture.h"

namespace hexolo::testing {
namespace {

// The services and the ranking client reach the features above them through the scene.
using SceneBridgeTest = GameFixture;

TEST_F(SceneBridgeTest, RewardedCoinsAreStoredAtOnceAndLandInTheCounter) {
    ASSERT_NE(NetHost::Instance, nullptr);
    ASSERT_EQ(ServicesHost::Instance, NetHost::Instance);
    Load(3, "6;300;8");
    StepSeconds(1.f);
    const int32_t before = scene.Wallet->Coin;
    ServicesHost::Instance->RewardCoins(2, nullptr);
    // The stored total has changed by the time the call returns, while the wallet's Coin is
    // compared only after three more seconds of frames.
    EXPECT_EQ(store.GetInt("CurrencyCoin"), before + 2) << "stored before the coins land";
    StepSeconds(3.f);
    EXPECT_EQ(scene.Wallet->Coin, before + 2);
    ServicesHost::Instance->RewardCoins(-5, nullptr);
    EXPECT_EQ(store.GetInt("CurrencyCoin"), before + 2) << "a reward never takes coins";
}

TEST_F(SceneBridgeTest, TellsTheLevelAndKeepsTheSettingsNameField) {
    Load(3, "6;300;8");
    StepSeconds(1.f);
    EXPECT_EQ(NetHost::Instance->LevelIndex(), 3);
    EXPECT_TRUE(NetHost::Instance->LevelPlaying());
    NetHost::Instance->SetNameField("Ada");
    EXPECT_EQ(scene.Settings->TextName->GetText(), "Ada");
    EXPECT_EQ(NetHost::Instance->NameField(), "Ada");
}

TEST_F(SceneBridgeTest, TearDownEndsTheWholeSceneAndANewOneBuildsInTheSameWorld) {
    scene.TearDown(world());
    EXPECT_EQ(NetHost::Instance, nullptr);
    EXPECT_EQ(ServicesHost::Instance, nullptr);
    EXPECT_EQ(GameController::Instance, nullptr);
    EXPECT_EQ(CurrencyManager::Instance, nullptr);
    // Objects left behind would be counted here, and the next scene would then share its world
    // with them.
    EXPECT_EQ(world().ObjectCount(), 0u);
    scene = GameScene::Build(world());
    Load(1, "6;300;8");
    StepSeconds(1.f);
    EXPECT_TRUE(game().IsPlaying);
}

}  // namespace
}  // namespace hexolo::testing
