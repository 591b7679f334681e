/*
 * Checks that level milestones are reported once per installation and that ad revenue is passed on
 * with the right fields. Whether a milestone was sent is decided by a flag in the store, so it
 * outlives the component, while calls collects what reached the service. Revenue needs
 * RegisterRevenueHandlers to have been called first; what comes earlier is lost.
 */
#include "services/analytics/AttributionTracking.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "tests/services/analytics/RecordingServices.h"
#include "tests/support/WorldFixture.h"

namespace hexolo::testing {
namespace {

class AttributionTest : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Log::SetEcho(false);
        Log::SetCapture(&log);
        Build();
    }
    void TearDown() override {
        WorldFixture::TearDown();
        Log::SetCapture(nullptr);
        Log::SetEcho(true);
    }
    // A fresh start on the same store (the milestone flags stay).
    void Build() {
        // The recorder writes into calls by reference, so its contents carry over when a test
        // builds the component a second time.
        attribution =
            world()
                .CreateObject("AttributionTracking")
                ->AddComponent<AttributionTracking>(std::make_unique<RecordingAttribution>(calls));
    }
    bool Logged(const std::string& text) const {
        for (const std::string& line : log)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    RecordingAttribution::Calls calls;
    std::vector<std::string> log;
    AttributionTracking* attribution = nullptr;
};

TEST_F(AttributionTest, OnlyTheEighteenMilestonesAreSent) {
    struct Case {
        int32_t level;
        bool sent;
    };
    // The cases sit on both sides of the milestones: 10 and 13 are sent but 11, 12 and 14 are not,
    // and nothing goes out at 0 or after 50.
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{5, true},
                          Case{10, true}, Case{11, false}, Case{12, false}, Case{13, true},
                          Case{14, false}, Case{50, true}, Case{51, false}, Case{100, false}}) {
        calls.Events.clear();
        attribution->LogLevelMilestone(c.level);
        EXPECT_EQ(calls.Events.size(), c.sent ? 1u : 0u) << c.level;
        // A level that is no milestone must leave no flag in the store either.
        EXPECT_EQ(store.GetInt(AttributionTracking::MilestoneKey(c.level), 0), c.sent ? 1 : 0)
            << c.level;
    }
    // This list is not cleared between the cases, so it holds all five milestones sent by the
    // loop.
    EXPECT_EQ(attribution->SentMilestones(), (std::vector<int32_t>{1, 5, 10, 13, 50}));
}

TEST_F(AttributionTest, EachMilestoneGoesOncePerInstallation) {
    attribution->LogLevelMilestone(1);
    attribution->LogLevelMilestone(1);
    EXPECT_EQ(calls.Events, (std::vector<std::string>{attribution->EventTokens[0]}));
    // The old component goes first, so that one instance exists at a time, while the flag stays in
    // the store. The third call must therefore send nothing.
    world().Destroy(&attribution->Owner());
    Build();  // the app started again
    attribution->LogLevelMilestone(1);
    EXPECT_EQ(calls.Events.size(), 1u);
    EXPECT_EQ(store.GetInt("done_level_1_1"), 1);
}

TEST_F(AttributionTest, AFailedSendIsNotRepeated) {
    // The flag is written before the send, so a failure loses the event but can never send it
    // twice. The second call finds the flag at 1 and stays silent although the service works
    // again.
    calls.Fail = true;
    attribution->LogLevelMilestone(7);
    EXPECT_TRUE(Logged("attribution event"));
    EXPECT_EQ(store.GetInt("done_level_1_7"), 1) << "marked before the send";
    calls.Fail = false;
    attribution->LogLevelMilestone(7);
    EXPECT_TRUE(calls.Events.empty());
    // Only milestones that went through are listed, so this stays empty even with the flag set.
    EXPECT_TRUE(attribution->SentMilestones().empty());
}

TEST_F(AttributionTest, TokensNeverReachTheLog) {
    attribution->StartSdk();
    attribution->LogLevelMilestone(5);
    EXPECT_TRUE(Logged("attribution: milestone 5 sent"));
    for (const std::string& line : log) {
        EXPECT_EQ(line.find(attribution->AppToken), std::string::npos) << line;
        EXPECT_EQ(line.find(attribution->EventTokens[1]), std::string::npos) << line;
    }
}

TEST_F(AttributionTest, RevenueCountsOnlyOnceTheHandlersAreRegistered) {
    AdInfo info{"unit-1", "House", "home", 0.02};
    // This payment is dropped and not queued: three more follow below, and three are recorded in
    // the end.
    attribution->OnAdRevenuePaid(AdFormat::Banner, info);
    EXPECT_TRUE(calls.Revenue.empty());

    attribution->StartSdk();
    // A repeated start is ignored, so one entry is expected.
    attribution->StartSdk();
    EXPECT_EQ(calls.Starts, (std::vector<std::string>{"production"}));
    attribution->RegisterRevenueHandlers();
    attribution->OnAdRevenuePaid(AdFormat::Banner, info);
    attribution->OnAdRevenuePaid(AdFormat::Rewarded, info);
    attribution->OnAdRevenuePaid(AdFormat::Interstitial, info);
    EXPECT_TRUE(Logged("Banner ad revenue paid"));
    EXPECT_TRUE(Logged("Rewarded ad revenue paid"));
    EXPECT_TRUE(Logged("Interstitial revenue paid"));
    ASSERT_EQ(calls.Revenue.size(), 3u);
    // The source comes from the service's own MediationSource. The fields change order on the way:
    // AdInfo starts with the unit, while the record puts the network before it.
    EXPECT_EQ(calls.Revenue[0],
              (AdRevenueRecord{"test_mediation", 0.02, "USD", "House", "unit-1", "home"}));
    EXPECT_EQ(attribution->CountAdRevenue(), 3);
}

}  // namespace
}  // namespace hexolo::testing
