/*
 * Checks which analytics events reach the service, in what form, and what is kept of them
 * afterwards. The fixture puts the remote settings beside the analytics controller, because their
 * check at the first frame is what makes the services ready. Tests therefore call Step once before
 * they expect a send, and that step also produces a login event that shows up in the counts.
 * Delivered events land in sent, and error texts are read from the captured log.
 */
#include "services/analytics/AnalyticsController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "services/remote/JsonRemoteConfigSource.h"
#include "services/remote/RemoteConfigController.h"
#include "tests/services/analytics/RecordingServices.h"
#include "tests/support/WorldFixture.h"

namespace hexolo::testing {
namespace {

// The analytics controller on a recording service, with the remote settings whose check makes
// the services ready (the desktop's source answers it at the first frame).
class AnalyticsTest : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // Capture starts before the components are created, so that lines they log while starting
        // are kept as well.
        Log::SetEcho(false);
        Log::SetCapture(&log);
        Object* controllers = world().CreateObject("Controllers");
        controllers->AddComponent<RemoteConfigController>(
            std::make_unique<JsonRemoteConfigSource>(std::filesystem::path()));
        analytics = controllers->AddComponent<AnalyticsController>(
            std::make_unique<RecordingAnalyticsSink>(sent, fail));
    }
    void TearDown() override {
        // The base is torn down while capture still points at log; the pointer is cleared
        // afterwards, before the vector goes away with the fixture.
        WorldFixture::TearDown();
        Log::SetCapture(nullptr);
        Log::SetEcho(true);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const AnalyticsEvent& event : sent) names.push_back(event.Name);
        return names;
    }
    int CountLogged(const std::string& text) const {
        int count = 0;
        // Each comparison adds 0 or 1, so this counts matching lines and not repeated matches
        // within a line.
        for (const std::string& line : log) count += line.find(text) != std::string::npos;
        return count;
    }

    std::vector<AnalyticsEvent> sent;
    // The sink holds a reference to this flag and reads it at each send, so a test can break and
    // restore the service between two events.
    bool fail = false;
    std::vector<std::string> log;
    AnalyticsController* analytics = nullptr;
};

TEST_F(AnalyticsTest, EventsBeforeTheServicesAreReadyAreNeverSent) {
    analytics->LogEvent("Play_Level_0");
    EXPECT_FALSE(AnalyticsController::Ready());
    Step();  // the check answers: ready, and the standard login event goes out
    ASSERT_TRUE(AnalyticsController::Ready());
    analytics->LogEvent("Done_Level_0");
    // Ten more frames show that the early event was dropped and not merely held back until the
    // services were ready.
    Step(10);
    EXPECT_EQ(Names(), (std::vector<std::string>{"login", "Done_Level_0"}));
    EXPECT_EQ(CountLogged("xxxxxx Play_Level_0"), 0);
    EXPECT_EQ(CountLogged("xxxxxx Done_Level_0"), 1);
    EXPECT_EQ(analytics->Sent().size(), 2u);
}

TEST_F(AnalyticsTest, AFailedSendIsLoggedAndTheNextEventStillGoes) {
    Step();
    fail = true;
    // The sink throws here. The controller has to catch that and log it, since an exception that
    // got out would end the test.
    analytics->LogEvent("Lose_Level_3");
    EXPECT_EQ(CountLogged("analytics event Lose_Level_3"), 1);
    fail = false;
    analytics->LogEvent("Play_Level_3");
    EXPECT_EQ(Names(), (std::vector<std::string>{"login", "Play_Level_3"}));
    EXPECT_EQ(analytics->Sent().back().Name, "Play_Level_3");
    EXPECT_EQ(analytics->Sent().size(), 2u) << "the failed event is not counted as sent";
}

TEST_F(AnalyticsTest, AdImpressionCarriesItsSixParametersInOrder) {
    Step();
    AdInfo info;
    info.NetworkName = "Network \"N\"";
    info.Revenue = 0.0125;
    analytics->OnAdRevenuePaidEvent("unit-7", AdFormat::Rewarded, info);
    ASSERT_EQ(sent.size(), 2u);
    const AnalyticsEvent& event = sent.back();
    EXPECT_EQ(event.Name, "ad_impression");
    // Comparing whole vectors checks the order, the number and the value type of the parameters.
    // The revenue stays a number, and the quotes in the network name arrive unescaped.
    const std::vector<AnalyticsParameter> expected{{"ad_platform", analytics->AdPlatform},
                                                   {"ad_source", std::string("Network \"N\"")},
                                                   {"ad_unit_name", std::string("unit-7")},
                                                   {"ad_format", std::string("rewarded")},
                                                   {"value", 0.0125},
                                                   {"currency", std::string("USD")}};
    EXPECT_EQ(event.Parameters, expected);
}

TEST_F(AnalyticsTest, TheHistoryKeepsTheNewestEvents) {
    Step();
    // With the login event that makes HistoryLength + 6 sends, so the six oldest fall out. The
    // numbering starts at 0, which makes HistoryLength + 4 the last one.
    for (size_t i = 0; i < AnalyticsController::HistoryLength + 5; ++i)
        analytics->LogEvent("Play_Level_" + std::to_string(i));
    EXPECT_EQ(analytics->Sent().size(), AnalyticsController::HistoryLength);
    EXPECT_EQ(analytics->Sent().back().Name,
              "Play_Level_" + std::to_string(AnalyticsController::HistoryLength + 4));
}

}  // namespace
}  // namespace hexolo::testing
