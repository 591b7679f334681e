#pragma once

#include <cstddef>
#include <cstdint>

#include "board/HistoryData.h"

namespace hexolo {

// What the level, map and stack texts may hold. A value outside these is refused by the parser,
// so a record that loads can always be played, previewed, undone and saved again. The
// catalogue stays well inside them (stacks of at most 6 runs, lock scores up to 400, 6 x 6 maps).
struct RecordLimits {
    // Texts longer than these are refused before they are split.
    static constexpr size_t MaxLevelText = 16 * 1024;
    static constexpr size_t MaxMapText = 4 * 1024;
    static constexpr size_t MaxTrayText = 256;

    // A map is at most this many columns and rows.
    static constexpr int32_t MaxMapSide = 16;

    // Runs in one stack text. Runs never grow in number in play (merges only add to the top run,
    // which clears at ten), so a stack that loads also saves within this.
    static constexpr size_t MaxStackRuns = 16;

    static constexpr int32_t MinTargetScore = 1;
    static constexpr int32_t MaxTargetScore = 1'000'000;
    static constexpr int32_t MinColours = 1;
    static constexpr int32_t MaxColours = 10;

    // Ice and wood counts; the break stages exist for 1 to 3.
    static constexpr int32_t MinObstacleCount = 1;
    static constexpr int32_t MaxObstacleCount = 3;
    // A lock score of 0 opens at once; the bound is what an undo record of the lock can hold.
    static constexpr int32_t MaxLockScore = HistoryData::MaxLockCount;
};

static_assert(HistoryData::EncodeWood(RecordLimits::MaxObstacleCount) < HistoryData::IceBase,
              "a wood record must never read back as ice");
static_assert(HistoryData::EncodeIce(RecordLimits::MaxObstacleCount) < HistoryData::LockUnit,
              "an ice record must never read back as a lock");
static_assert(HistoryData::EncodeWood(RecordLimits::MinObstacleCount) > 0,
              "a wood record must never read back as a cleared run");

}  // namespace hexolo
