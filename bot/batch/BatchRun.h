#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "bot/batch/LevelStats.h"

namespace hexolo {

// What a batch plays: every level of a range, a number of games each.
struct BatchOptions {
    int32_t FirstLevel = 300;
    int32_t LastLevel = 499;  // included
    int32_t Games = 10;
    uint64_t Seed = 1;
    // Worker threads; the statistics do not depend on how many.
    int32_t Jobs = 1;
    // The receiving rule the games play by (algorithm_type).
    int32_t AlgorithmType = 0;
};

// The seed of game `game` of level `level` in a batch seeded `seed`: every game has a stream of
// its own, so a game deals and draws the same whichever worker plays it and in whatever order.
uint64_t GameSeed(uint64_t seed, int32_t level, int32_t game);

// Plays one game of `level` and adds it to `stats` (its target too); a level that cannot be laid
// out marks `stats` failed instead.
void PlayBatchGame(LevelStats& stats, int32_t level, uint64_t seed, int32_t algorithmType);
// The same with a level record of one's own in place of the catalogue's (a record being made).
void PlayRecordGame(LevelStats& stats, int32_t level, std::string_view record, uint64_t seed,
                    int32_t algorithmType);
// The level's target, or `stats` marked failed, for a level no game is played on.
void ReadBatchLevel(LevelStats& stats, int32_t level);

// Plays the whole batch on options.Jobs threads and answers one entry per level, in level order.
// `progress` (games finished, games in all) is called on the calling thread now and then.
std::vector<LevelStats> RunBatch(const BatchOptions& options,
                                 const std::function<void(int64_t, int64_t)>& progress = {});

}  // namespace hexolo
