/*
 * Drives the level generator by keys and clicks and checks when a board's rating starts, shows its
 * result and is dropped. Finish waits for the LevelRating and then steps one frame, because a
 * finished rating reaches the label and message only through the tool's Update. The tests compare
 * those texts, the Record string and the log with the LevelStats behind them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>

#include "board/CellLane.h"
#include "bot/batch/LevelRating.h"
#include "engine/ui/Text.h"
#include "tests/tools/ToolFixture.h"
#include "tools/levels/CreateLevel.h"

namespace hexolo::testing {
namespace {

class LevelRatingToolTest : public ToolFixture {
  protected:
    void SetUp() override {
        ToolFixture::SetUp();
        Open(ToolKind::Levels, 305);
    }
    // Waits for the rating under way and runs the frame that shows it.
    const LevelRating& Finish() {
        const LevelRating* rating = levels().Rating();
        EXPECT_NE(rating, nullptr);
        EXPECT_TRUE(rating->WaitFinished(std::chrono::minutes(5)));
        Step();
        return *rating;
    }
    std::string RatingLabel() const { return levels().TextRating->GetText(); }
    std::string Message() const { return levels().TextMessage->GetText(); }
    // An ordinary cell of the board on show.
    CellLane& OrdinaryCell() const {
        // Slots without a cell are null in ListCellMap. The first DEFAULT cell in row order is
        // returned, so the same cell comes back until an edit changes its type.
        for (const auto& row : levels().ListCellMap)
            for (CellLane* cell : row)
                if (cell != nullptr && cell->TypeLane == TypeLane::DEFAULT) return *cell;
        throw std::logic_error("no ordinary cell");
    }
};

TEST_F(LevelRatingToolTest, KeyTRatesTheBoardOnShowAndShowsItsWinRate) {
    Press(Key::T);
    ASSERT_NE(levels().Rating(), nullptr);
    EXPECT_EQ(levels().Rating()->Record(), levels().Record());
    EXPECT_EQ(levels().Rating()->Games(), CreateLevel::RatingGames);
    // rfind with position 0 is a starts-with test; the count after the word depends on how many
    // games are done by now.
    EXPECT_EQ(RatingLabel().rfind("Rating ", 0), 0u) << RatingLabel();
    const LevelStats& stats = Finish().Stats();
    EXPECT_FALSE(stats.Failed);
    EXPECT_EQ(stats.Games(), 20);
    const long percent = std::lround(stats.WinRate() * 100);
    EXPECT_EQ(RatingLabel(), "Win " + std::to_string(percent) + "%");
    EXPECT_EQ(Message().rfind("Won " + std::to_string(stats.CountWin) + " of 20", 0), 0u)
        << Message();
    EXPECT_EQ(CountLogged("CreateLevel: rated 305\t"), 1);
    EXPECT_TRUE(FileLines(CreateLevel::OutputFile).empty()) << "rating writes no record";
}

TEST_F(LevelRatingToolTest, ABoardThatChangedLosesItsRating) {
    Press(Key::T);
    Finish();
    // A click in no mode changes nothing, and the rating stays.
    ClickOn(OrdinaryCell());
    ASSERT_NE(levels().Rating(), nullptr);
    Press(Key::Z);
    ClickOn(OrdinaryCell());
    // The ice step made an ordinary cell an ice cell, so Record changed and ClickCell dropped the
    // rating and emptied its label.
    EXPECT_EQ(levels().Rating(), nullptr);
    EXPECT_EQ(RatingLabel(), "");
    // Another board drops a rating under way too.
    Press(Key::T);
    ASSERT_NE(levels().Rating(), nullptr);
    Press(Key::LeftControl);
    EXPECT_EQ(levels().Rating(), nullptr);
    Press(Key::T);
    Press(Key::B);
    EXPECT_EQ(levels().Rating(), nullptr);
}

TEST_F(LevelRatingToolTest, ABoardTheGameWouldRefuseIsNotRated) {
    // With no colours the record fails LevelRecordCheck, and RateLevel returns before it creates a
    // rating.
    levels().CountColor = 0;
    Press(Key::T);
    EXPECT_EQ(levels().Rating(), nullptr);
    EXPECT_EQ(Message().rfind("Not rated: ", 0), 0u) << Message();
}

}  // namespace
}  // namespace hexolo::testing
