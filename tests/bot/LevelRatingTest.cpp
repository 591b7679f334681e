#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "board/catalogue/LevelHexa.h"
#include "bot/batch/BatchRun.h"
#include "bot/batch/LevelRating.h"

namespace hexolo::testing {
namespace {

using std::chrono::minutes;

// A catalogue level's record rated in the background scores exactly what the batch scores for
// that level with the same seed: the same games, dealt and drawn alike.
TEST(LevelRating, AgreesWithTheBatchOnTheSameSeed) {
    constexpr int32_t kLevel = 305;
    LevelRating rating(LevelHexa::ListLevel()[kLevel], kLevel, 6, 11, 0);
    ASSERT_TRUE(rating.WaitFinished(minutes(5)));
    EXPECT_EQ(rating.Done(), 6);
    BatchOptions options;
    options.FirstLevel = options.LastLevel = kLevel;
    options.Games = 6;
    options.Seed = 11;
    const std::vector<LevelStats> batch = RunBatch(options);
    ASSERT_EQ(batch.size(), 1u);
    EXPECT_EQ(rating.Stats().RecordLine(), batch[0].RecordLine());
    EXPECT_EQ(rating.Stats().TotalMoves, batch[0].TotalMoves);
}

TEST(LevelRating, ARecordThatCannotBeLaidOutFailsWithItsReason) {
    LevelRating rating("10;100;10;3,91", 0, 20, 1, 0);
    ASSERT_TRUE(rating.WaitFinished(minutes(5)));
    EXPECT_TRUE(rating.Stats().Failed);
    EXPECT_NE(rating.Stats().Error.find("colour 9"), std::string::npos) << rating.Stats().Error;
    EXPECT_EQ(rating.Stats().Games(), 0);
}

// Letting go of a rating under way stops it after the game being played: this returns at once
// rather than after a hundred thousand games.
TEST(LevelRating, LettingGoStopsIt) {
    auto rating = std::make_unique<LevelRating>(LevelHexa::ListLevel()[300], 300, 100000, 1, 0);
    EXPECT_FALSE(rating->Finished());
    EXPECT_EQ(rating->Stats().Games(), 0) << "nothing to read before it has finished";
    rating.reset();
}

}  // namespace
}  // namespace hexolo::testing
