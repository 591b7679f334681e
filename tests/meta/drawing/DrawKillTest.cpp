// A killed app loses nothing while drawing: what is spent and what is coloured are stored
// together, and a finished picture is paid exactly once.
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/platform/WallClock.h"
#include "engine/store/SqliteStore.h"
#include "meta/drawing/DrawController.h"
#include "meta/drawing/PictureDraw.h"
#include "scene/GameScene.h"
#include "sim/SimDriver.h"
#include "tests/engine/KilledChild.h"
#include "tests/engine/StoreTestSupport.h"
#include "tests/support/meta/KillingStore.h"
#include "tests/support/scene/StoreApp.h"

namespace hexolo::testing {
namespace {

// From the start-up (the daily reward's popup that opens by itself closed) to the drawing
// screen on the open picture.
void OpenDrawing(StoreApp& app) {
    app.Run("start");
    app.Run("button DailyRewardController.OnButtonClose");
    app.Run("frames 30");  // its fade
    app.Run("button PictureDraw.OnButtonDraw");
    app.Run("wait-screen draw");
}

class DrawKillTest : public ::testing::Test {
  protected:
    void SetUp() override {
        file = MakeTestDir() / "store.db";
        auto store = SqliteStore::Open(file);
        store->SetInt("FirstOpen", 1);
        store->SetInt("PencilCollect", kPencils);
    }
    // Pencils, points of the first picture, the open picture and coins, as stored.
    std::string Stored() const {
        auto store = SqliteStore::Open(file);
        return std::to_string(store->GetInt("PencilCollect", -1)) + " pencils, " +
               std::to_string(store->GetInt("PointPicture0", 0)) + " points, picture " +
               std::to_string(store->GetInt("UnlockPicture", 0)) + " open, " +
               std::to_string(store->GetInt("CurrencyCoin", 0)) + " coins";
    }

    static constexpr int kPencils = 300;  // exactly the first picture
    std::filesystem::path file;
    ScopedLogCapture log;
};

TEST_F(DrawKillTest, KilledWhileHoldingKeepsThePencilsAndThePointsTogether) {
    ASSERT_TRUE(RunAndKill([&] {
        auto store = SqliteStore::Open(file);
        StoreApp app(*store);
        OpenDrawing(app);
        app.scene.Draw->PointDown();
        for (int i = 0; i < 180; ++i) app.driver->Frame();
        WriteBytes(file.string() + ".drawn", std::to_string(app.scene.Draw->Picture->CurrentPoint));
        std::raise(SIGKILL);  // still holding: no release, no destructors
    }));
    ASSERT_GT(std::stoi(ReadBytes(file.string() + ".drawn")), 0) << "the child drew";
    EXPECT_EQ(Stored(), "300 pencils, 0 points, picture 0 open, 0 coins");
}

TEST_F(DrawKillTest, KilledInsideTheStopBetweenPencilsAndPointsLosesNothing) {
    ASSERT_TRUE(RunAndKill([&] {
        auto sqlite = SqliteStore::Open(file);
        KillingStore store(*sqlite);
        StoreApp app(store);
        OpenDrawing(app);
        app.scene.Draw->PointDown();
        for (int i = 0; i < 120; ++i) app.driver->Frame();
        WriteBytes(file.string() + ".drawn", std::to_string(app.scene.Draw->Picture->CurrentPoint));
        store.KillAfterWriting("PencilCollect");  // the release writes the pencils first
        app.scene.Draw->PointUp();
        WriteBytes(file.string() + ".survived", "the release wrote no pencils");
    }));
    ASSERT_GT(std::stoi(ReadBytes(file.string() + ".drawn")), 0) << "the child drew";
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".survived"));
    EXPECT_EQ(Stored(), "300 pencils, 0 points, picture 0 open, 0 coins");
}

TEST_F(DrawKillTest, KilledBetweenOpeningTheNextPictureAndThePayNeitherLosesNorPaysTwice) {
    ASSERT_TRUE(RunAndKill([&] {
        auto sqlite = SqliteStore::Open(file);
        KillingStore store(*sqlite);
        StoreApp app(store);
        OpenDrawing(app);
        store.KillAfterWriting("UnlockPicture");  // written before the 25 coins are
        app.Run("draw-hold 80");
        WriteBytes(file.string() + ".survived", "the picture was not finished");
    }));
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".survived"));
    EXPECT_EQ(Stored(), "300 pencils, 0 points, picture 0 open, 0 coins");

    {
        auto store = SqliteStore::Open(file);
        StoreApp app(*store);
        OpenDrawing(app);
        EXPECT_NE(app.Run("draw-hold 80").find("\"finished\":true"), std::string::npos);
    }
    EXPECT_EQ(Stored(), "0 pencils, 300 points, picture 1 open, 25 coins");
}

}  // namespace
}  // namespace hexolo::testing
