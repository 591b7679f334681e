/*
 * Checks that the message banner shows waiting messages one after another, drops repeats and hides
 * itself at the end, by stepping a freshly built banner through the full time of two messages.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "look/MessageBanner.h"
#include "tests/support/WorldFixture.h"

namespace hexolo::testing {
namespace {

class MessageBannerTest : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        banner = MessageBanner::Build(world(), &Canvas::Create(world(), "Canvas")->Owner());
    }
    bool Showing() const { return banner->Group->Owner().ActiveInHierarchy(); }

    MessageBanner* banner = nullptr;
    // The time one message takes: fading in, staying and fading out.
    static constexpr float kWhole = MessageBanner::ShowTime + 2 * MessageBanner::FadeTime;
};

TEST_F(MessageBannerTest, ShowsEachMessageInTurnAndThenGoes) {
    EXPECT_FALSE(Showing());
    banner->Show("first");
    banner->Show("second");
    banner->Show("first");   // already on screen
    banner->Show("second");  // already waiting
    EXPECT_TRUE(Showing());
    EXPECT_EQ(banner->Current(), "first");
    EXPECT_EQ(banner->Label->GetText(), "first");
    StepSeconds(1.f);
    EXPECT_FLOAT_EQ(banner->Group->Alpha, 1.f);
    EXPECT_FALSE(banner->Group->BlocksRaycasts) << "presses pass through";
    // One second has already passed, so this steps to 0.05 s beyond the end of the first message.
    StepSeconds(kWhole - 1.f + 0.05f);
    EXPECT_EQ(banner->Current(), "second");
    // The repeats added nothing to the queue, so one more full turn empties it.
    StepSeconds(kWhole + 0.05f);
    EXPECT_EQ(banner->Current(), "");
    EXPECT_FALSE(Showing());
}

}  // namespace
}  // namespace hexolo::testing
