#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "engine/math/Saturating.h"
#include "engine/ui/Text.h"
#include "sim/SimDriver.h"
#include "tests/support/scene/GameFixture.h"

namespace hexolo::testing {
namespace {

// Stored values that parse but lie outside what the game can count with (an edited or damaged
// store) are read within their ranges, and counters stop at their top instead of overflowing.
class StoredRangeTest : public GameFixture {
  protected:
    static constexpr const char* kBoard = "10;300;8;6,24;18,33";

    // A save of level 20 on map 10 with these stored counters.
    void Resume(int countMove, int score, int loseStreak) {
        store.SetString("DataLevelSave", kBoard);
        store.SetString("DataBottomSave", "0,15;1,0315;2,34");
        store.SetInt("CountMove", countMove);
        store.SetInt("ScoreTarget", score);
        store.SetInt("CountLoseStreak", loseStreak);
        store.SetInt("CacheGame", 1);
        Load(20, "10;300;8");
        ASSERT_EQ(game().CurrentRecord, kBoard);
    }
};

TEST_F(StoredRangeTest, TheLargestStoredLevelStartsAndShowsItsNumber) {
    store.SetInt("CurrentLevel", INT_MAX);
    Restart();
    scene = GameScene::Build(world());
    EXPECT_EQ(game().CurrentLevel, LevelFlow::MaxLevel);
    Load(game().CurrentLevel, "10;300;8");
    EXPECT_EQ(game().TextLevel->GetText(), "Level 2147483647");
    store.SetInt("CurrentLevel", -5);
    Restart();
    scene = GameScene::Build(world());
    EXPECT_EQ(game().CurrentLevel, 0);
}

TEST_F(StoredRangeTest, WinningTheLastLevelStaysOnIt) {
    Load(LevelFlow::MaxLevel, "10;100;8;6,24");
    game().CurrentScore = 100;
    game().SetTextScore();
    EXPECT_FALSE(game().IsPlaying) << "the level is won";
    EXPECT_EQ(game().CurrentLevel, LevelFlow::MaxLevel);
    EXPECT_EQ(store.GetInt("CurrentLevel"), LevelFlow::MaxLevel);
}

TEST_F(StoredRangeTest, AResumedMoveCountStopsAtItsTop) {
    Resume(INT_MAX, 0, 0);
    EXPECT_EQ(game().CountMove, MaxCounter);
    StepSeconds(2.5f);
    SimDriver sim(world(), scene, &clock);
    sim.Execute("place 0 2 2");
    ASSERT_EQ(Cell(2, 2)->DataCell, (std::vector<DataHexa>{DataHexa(1, 5)})) << "placed";
    EXPECT_EQ(game().CountMove, MaxCounter);
    EXPECT_EQ(store.GetInt("CountMove"), MaxCounter);
    game().SetScore(INT_MAX);
    EXPECT_EQ(game().CurrentScore, MaxCounter);
}

TEST_F(StoredRangeTest, ANegativeLoseStreakDealsTheTrayAsNoStreak) {
    // -6 made the colour step divide by zero at the next refill.
    for (const int streak : {-6, -7, INT_MIN}) {
        Resume(4, 0, streak);
        EXPECT_EQ(game().CountLoseStreak, 0) << streak;
        game().CreateNextDataBottomCell();
        for (const CellLane* slot : game().BottomCell) EXPECT_FALSE(slot->DataCell.empty());
    }
}

}  // namespace
}  // namespace hexolo::testing
