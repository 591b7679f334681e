// The platform services in the whole scene: what winning levels sends and writes, what leaving
// the app schedules, and the settings' link opening in the page view.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "meta/settings/SettingController.h"
#include "services/analytics/AnalyticsController.h"
#include "services/analytics/AttributionTracking.h"
#include "services/analytics/EventsFile.h"
#include "services/notifications/NotificationController.h"
#include "services/rating/AppRating.h"
#include "services/web/WebviewCreate.h"
#include "tests/engine/StoreTestSupport.h"
#include "tests/services/notifications/RecordingScheduler.h"
#include "tests/support/scene/GameFixture.h"

namespace hexolo::testing {
namespace {

// Runs the scene on a test data folder with a scheduler that only records its calls. The folder,
// the options and the record belong to the fixture and outlive each start, so Open can be called
// again to play a second launch.
class PlatformServicesTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        dataDir = MakeTestDir();
        options.DataDir = dataDir;
        // Each start makes a new scheduler through this factory. All of them write to the one
        // record, so its counts add up over launches.
        RecordingScheduler::Record* record = &reminders;
        options.Notifications = [record] { return std::make_unique<RecordingScheduler>(*record); };
        Open();
    }
    // The app started (again) on the same store and data folder.
    void Open() {
        // Restart comes first because the scene has to be built in the world that stays in use
        // afterwards.
        Restart();
        scene = GameScene::Build(world(), options);
        Step();  // the services are ready from the first frame on
    }
    void Win(int level) {
        // The record's target is 10, so a score of 10 meets it, and SetTextScore is the call that
        // notices and ends the level as won.
        Load(level, "6;10;8");
        game().CurrentScore = 10;
        game().SetTextScore();
    }
    // The events file's lines once everything sent has been written.
    std::vector<nlohmann::json> Events() {
        // Quitting gets the pending lines written before the file is read. It also ends the run,
        // so this belongs at the end of a test.
        world().Quit();
        std::vector<nlohmann::json> lines;
        std::istringstream text(ReadBytes(dataDir / EventsFile::FileName));
        for (std::string line; std::getline(text, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    static int Count(const std::vector<nlohmann::json>& lines, const std::string& service,
                     const std::string& name) {
        int count = 0;
        // A match adds 1, since the bool converts to int. Lookup on a const object needs the key
        // to exist, so each line must carry both fields.
        for (const nlohmann::json& line : lines)
            count += line["service"] == service && line["name"] == name;
        return count;
    }

    std::filesystem::path dataDir;
    SceneOptions options;
    RecordingScheduler::Record reminders;
};

TEST_F(PlatformServicesTest, WinningLevelsWritesTheEventsFile) {
    for (const char* flag : {"UnlockBooster2", "UnlockBooster4"}) store.SetInt(flag, 1);
    Win(0);
    Win(4);
    const std::vector<nlohmann::json> lines = Events();
    EXPECT_EQ(Count(lines, "analytics", "login"), 1);
    EXPECT_EQ(Count(lines, "analytics", "Play_Level_0"), 1);
    EXPECT_EQ(Count(lines, "analytics", "Done_Level_0"), 1);
    EXPECT_EQ(Count(lines, "analytics", "Done_Level_4"), 1);
    // Only two levels are won, so milestone 5 follows from the level number, index 4 plus 1, and
    // not from the number of wins.
    EXPECT_EQ(Count(lines, "attribution", "event"), 2) << "milestones 1 and 5";
}

TEST_F(PlatformServicesTest, TheFirstWinSendsItsMilestoneOnce) {
    Win(0);
    EXPECT_EQ(AttributionTracking::GetInstance()->SentMilestones(), std::vector<int32_t>{1});
    Open();
    Win(0);  // the counter comes to 1 again
    // The list covers the current run only and is empty after the reopen, so what prevents a
    // second send has to come from the data kept between launches. The log line below confirms
    // that the second win did take place.
    EXPECT_TRUE(AttributionTracking::GetInstance()->SentMilestones().empty());
    EXPECT_TRUE(Logged("xxxxxx Done_Level_0"));
    EXPECT_EQ(Count(Events(), "attribution", "event"), 1);
}

TEST_F(PlatformServicesTest, TheFifthWinAsksForThePermissionOnce) {
    for (const char* flag : {"UnlockBooster2", "UnlockBooster4"}) store.SetInt(flag, 1);
    // Index 3 is the fourth level and index 4 the fifth; the single request after both wins must
    // not grow with the sixth.
    Win(3);
    Win(4);
    EXPECT_EQ(reminders.Asks, 1);
    Win(5);
    EXPECT_EQ(reminders.Asks, 1);
    EXPECT_EQ(AppRating::Instance->CountShow, 0);
}

TEST_F(PlatformServicesTest, QuittingSchedulesTheThreeReminders) {
    // The cancel at start has already run in Open, so the three reminders found below come from
    // quitting alone.
    EXPECT_EQ(reminders.Cancels, 1) << "cancelled at start";
    world().Quit();
    ASSERT_EQ(reminders.Pending.size(), 3u);
    EXPECT_EQ(reminders.Pending[2].Title, "We miss you");
    EXPECT_EQ(reminders.Closings, 1);
}

TEST_F(PlatformServicesTest, ThePrivacyLinkOpensInThePageView) {
    SettingController::Instance->OnButtonChinhSach();
    const WebviewCreate& web = *WebviewCreate::Instance;
    EXPECT_TRUE(web.Owner().ActiveSelf());
    EXPECT_EQ(web.Url, "/Hexolo/privacy.html");
    // The page is stored under the data folder's cache and opened from there, which is why the
    // status shows a file address although Url is a relative path.
    EXPECT_TRUE(std::filesystem::exists(dataDir / "cache" / "Hexolo" / "privacy.html"));
    EXPECT_NE(web.status.find("ld: file://"), std::string::npos) << web.status;
}

}  // namespace
}  // namespace hexolo::testing
