// A milestone's flag and its credit land together: killed between them, the app has neither,
// and pays the milestone once when the collection opens again.
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/platform/WallClock.h"
#include "engine/store/SqliteStore.h"
#include "scene/GameScene.h"
#include "sim/SimDriver.h"
#include "tests/engine/KilledChild.h"
#include "tests/engine/StoreTestSupport.h"
#include "tests/support/meta/KillingStore.h"
#include "tests/support/scene/StoreApp.h"

namespace hexolo::testing {
namespace {

// Reopens the file through a new store, so it reports what was really stored and nothing the app
// held in memory. The flags are joined as digits: twelve unclaimed milestones and no coins give
// "000000000000, 0 coins".
std::string Stored(const std::filesystem::path& file) {
    auto store = SqliteStore::Open(file);
    std::string claimed;
    for (const int flag : store->GetIntArray("RewardCollection")) claimed += std::to_string(flag);
    return claimed + ", " + std::to_string(store->GetInt("CurrencyCoin", 0)) + " coins";
}

TEST(CollectionKillTest, KilledBetweenAMilestoneFlagAndItsCreditPaysItOnceLater) {
    ScopedLogCapture log;
    const auto file = MakeTestDir() / "store.db";
    {
        auto store = SqliteStore::Open(file);
        store->SetInt("FirstOpen", 1);
        store->SetInt("UnlockPicture", 1);  // the first milestone, 50 coins, is due
    }
    ASSERT_TRUE(RunAndKill([&] {
        auto sqlite = SqliteStore::Open(file);
        KillingStore store(*sqlite);
        StoreApp app(store);
        app.Run("start");
        // Armed only after the start, because building the collection already writes this key back
        // and would trigger the kill too early.
        store.KillAfterWriting("RewardCollection");  // the flag; the coins come after it
        app.Run("button HomeController.OnButtonCollection");
        app.Run("frames 120");
        // Reached only if no kill came. Both endings are a SIGKILL, so RunAndKill alone can't tell
        // them apart; the marker file does, and the parent expects it to be absent.
        WriteBytes(file.string() + ".survived", "no milestone was claimed");
        std::raise(SIGKILL);
    }));
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".survived"));
    EXPECT_EQ(Stored(file), "000000000000, 0 coins");

    // The first pass pays the milestone that the killed run left due. The second pass opens the
    // same file again, and the total must still be 50, not 100.
    for (int open = 0; open < 2; ++open) {
        auto store = SqliteStore::Open(file);
        StoreApp app(*store);
        app.Run("start");
        app.Run("button HomeController.OnButtonCollection");
        app.Run("frames 120");
        EXPECT_NE(app.Run("state").find("\"claimed\":[0],\"due\":[]"), std::string::npos);
    }
    EXPECT_EQ(Stored(file), "100000000000, 50 coins");
}

}  // namespace
}  // namespace hexolo::testing
