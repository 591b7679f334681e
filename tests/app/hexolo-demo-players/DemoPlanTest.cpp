// The demo group's plan: names the server takes, avatars in range, scores falling from the top to
// the bottom, reports within the server's limits, the same for the same seed.
#include <gtest/gtest.h>

#include <set>

#include "app/hexolo-demo-players/DemoPlan.h"
#include "server/account/NameRules.h"

namespace hexolo::demo {
namespace {

// Checks a plan against the settings it was made from. An ASSERT that fails here leaves only this
// helper, so the calling test runs on.
void ExpectPlayable(const std::vector<DemoPlayer>& plan, const PlanSettings& settings) {
    ASSERT_EQ(plan.size(), static_cast<size_t>(settings.Players));
    std::set<std::string> names;
    for (size_t i = 0; i < plan.size(); ++i) {
        const DemoPlayer& player = plan[i];
        SCOPED_TRACE(player.Name);
        EXPECT_TRUE(server::IsValidDisplayName(player.Name));
        // insert().second is false when the set already holds the name.
        EXPECT_TRUE(names.insert(player.Name).second) << "a name twice";
        EXPECT_GE(player.AvatarId, 0);
        EXPECT_LT(player.AvatarId, settings.Avatars);
        // With a single avatar neighbours have to share it, so the check applies from two avatars
        // up.
        if (i > 0 && settings.Avatars > 1) {
            EXPECT_NE(player.AvatarId, plan[i - 1].AvatarId);
        }
        ASSERT_FALSE(player.Reports.empty());
        EXPECT_LE(player.Reports.size(), static_cast<size_t>(settings.MaxReports));
        for (const int32_t report : player.Reports) {
            EXPECT_GE(report, 1);
            EXPECT_LE(report, settings.MaxScorePerReport);
        }
        EXPECT_GE(player.Score(), settings.BottomScore);
        EXPECT_LE(player.Score(), settings.TopScore);
        // Equal scores are allowed: ten players between 3 and 5 have only three values to share.
        if (i > 0) {
            EXPECT_LE(player.Score(), plan[i - 1].Score());
        }
    }
}

TEST(DemoPlanTest, TheDefaultGroupFallsFromTheTopToTheBottom) {
    const PlanSettings settings;
    const std::vector<DemoPlayer> plan = MakeDemoPlan(settings);
    ExpectPlayable(plan, settings);
    // ExpectPlayable only keeps scores inside the range; these two checks pin the exact ends of
    // the default group.
    EXPECT_EQ(plan.front().Score(), 1500);
    EXPECT_EQ(plan.back().Score(), 4);
    std::set<int32_t> scores;
    for (const DemoPlayer& player : plan) scores.insert(player.Score());
    // Integer arithmetic: for 49 players 49 * 2 / 3 is 32, so at least 33 different scores are
    // needed.
    EXPECT_GT(scores.size(), plan.size() * 2 / 3) << "a spread, not a few values";
    // 1500 is more than one report may carry.
    EXPECT_GE(plan.front().Reports.size(), 2u);
}

TEST(DemoPlanTest, ASeedGivesTheSamePlanAndAnotherSeedAnother) {
    PlanSettings settings;
    const std::vector<DemoPlayer> first = MakeDemoPlan(settings);
    const std::vector<DemoPlayer> again = MakeDemoPlan(settings);
    // Only the seed changes between the plans, so a difference in names comes from it alone.
    settings.Seed = 2;
    const std::vector<DemoPlayer> other = MakeDemoPlan(settings);
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].Name, again[i].Name);
        EXPECT_EQ(first[i].AvatarId, again[i].AvatarId);
        EXPECT_EQ(first[i].Reports, again[i].Reports);
    }
    size_t sameNames = 0;
    // Names are compared position by position. For 49 players the limit is 49 / 4 = 12, so up to
    // 11 chance matches still pass.
    for (size_t i = 0; i < first.size(); ++i) sameNames += first[i].Name == other[i].Name ? 1 : 0;
    EXPECT_LT(sameNames, first.size() / 4);
}

TEST(DemoPlanTest, OddShapesOfGroupStayPlayable) {
    struct Case {
        const char* What;
        PlanSettings Settings;
    };
    // Members a case leaves out keep their PlanSettings defaults. In the last case ten reports of
    // at most 10 can carry 100, so a top score of 90 fits but takes at least nine of them.
    const Case cases[] = {
        {"one player", {.Players = 1}},
        {"more players than names: numbered names", {.Players = 200, .TopScore = 5000}},
        {"a narrow range", {.Players = 10, .TopScore = 5, .BottomScore = 3}},
        {"one avatar", {.Players = 5, .Avatars = 1}},
        {"small reports",
         {.Players = 8, .TopScore = 90, .MaxScorePerReport = 10, .MaxReports = 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ExpectPlayable(MakeDemoPlan(c.Settings), c.Settings);
    }
}

TEST(DemoPlanTest, SettingsThatCannotBePlannedSayWhy) {
    struct Case {
        PlanSettings Settings;
        const char* Says;
    };
    // 20000 split into reports of 1050 is a little over 19, which rounds up to the 20 in the last
    // message.
    const Case cases[] = {
        {{.Players = 0}, "number of players"},
        {{.BottomScore = 0}, "lowest score must be at least 1"},
        {{.TopScore = 3, .BottomScore = 4}, "top score"},
        {{.Avatars = 0}, "avatar"},
        {{.TopScore = 20000}, "needs 20 reports of at most 1050"},
    };
    for (const Case& c : cases) {
        // Reaching ADD_FAILURE means nothing was thrown; an exception of another type is not
        // caught here and fails the test as well.
        try {
            MakeDemoPlan(c.Settings);
            ADD_FAILURE() << "planned: " << c.Says;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.Says), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace hexolo::demo
