/*
 * Checks the driver's pause, resume, quit-app and key commands. Recorder components on several
 * objects append to one list owned by the fixture, so a single comparison covers who was told, how
 * often and in what order. The driver's JSON answers are compared as exact text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "sim/SimDriver.h"
#include "tests/support/scene/DriverFixture.h"

namespace hexolo::testing {
namespace {

// Writes down every lifecycle notification it hears.
class LifecycleRecorder : public Component {
  public:
    // The list is borrowed and must outlive the component. Each entry joins the object's name to
    // the event, as in "First.pause".
    explicit LifecycleRecorder(std::vector<std::string>* heard) : heard_(heard) {}
    void OnPause() override { heard_->push_back(Owner().Name + ".pause"); }
    void OnResume() override { heard_->push_back(Owner().Name + ".resume"); }
    void OnQuit() override { heard_->push_back(Owner().Name + ".quit"); }

  private:
    std::vector<std::string>* heard_;
};

class LifecycleCommandsTest : public DriverFixture {
  protected:
    void SetUp() override {
        DriverFixture::SetUp();
        for (const char* name : {"First", "Second"})
            world().CreateObject(name)->AddComponent<LifecycleRecorder>(&heard);
        // This object has a recorder but is inactive, so "Off" must be missing from every expected
        // list.
        Object* off = world().CreateObject("Off");
        off->AddComponent<LifecycleRecorder>(&heard);
        off->SetActive(false);
    }
    std::vector<std::string> heard;
};

TEST_F(LifecycleCommandsTest, PauseAndResumeReachEveryActiveComponentInOrder) {
    EXPECT_EQ(Run("pause"), "{\"ok\":true,\"paused\":true}");
    EXPECT_EQ(Run("pause"), "{\"ok\":true,\"paused\":true}") << "a second pause is no news";
    EXPECT_EQ(Run("resume"), "{\"ok\":true,\"paused\":false}");
    EXPECT_EQ(Run("resume"), "{\"ok\":true,\"paused\":false}");
    EXPECT_EQ(heard, (std::vector<std::string>{"First.pause", "Second.pause", "First.resume",
                                               "Second.resume"}));
    EXPECT_FALSE(driver->QuitRequested());
}

TEST_F(LifecycleCommandsTest, QuitAppRunsTheQuitNotificationsOnceThenEnds) {
    EXPECT_EQ(Run("quit-app"), "{\"ok\":true,\"paused\":false}");
    EXPECT_TRUE(driver->QuitRequested());
    // Quitting the world again must not repeat the notifications, and the list below still holds
    // one quit for each object.
    world().Quit();
    EXPECT_EQ(heard, (std::vector<std::string>{"First.quit", "Second.quit"}));
}

TEST_F(LifecycleCommandsTest, KeyCommandPressesForOneFrameAndRefusesUnknownKeys) {
    EXPECT_EQ(Run("key leftcontrol"), "{\"ok\":false,\"error\":\"unknown key: leftcontrol\"}");
    EXPECT_EQ(Run("key z"), "{\"ok\":true,\"key\":\"Z\"}");
    // The press is already over when the command returns.
    EXPECT_FALSE(world().GetInput().KeyHeld(Key::Z));
    EXPECT_EQ(Run("key LeftControl"), "{\"ok\":true,\"key\":\"LeftControl\"}");
}

}  // namespace
}  // namespace hexolo::testing
