#pragma once

#include <cstdint>

#include "board/Neighbours.h"

namespace hexolo {

// What merge resolution reads and changes outside the cells: the board, the merge rule, the
// score and the level's obstacle counts. The level controller implements it; tests fake it.
class MergeContext {
  public:
    virtual ~MergeContext() = default;
    virtual const CellGrid& Board() const = 0;
    // The remote setting algorithm_type: 0 picks the receiving stack by search, others by runs.
    virtual int32_t AlgorithmType() const = 0;
    virtual void SetScore(int32_t AddScore) = 0;
    virtual int32_t CurrentScore() const = 0;
    virtual int32_t TargetScore() const = 0;
    // Closed ice and wood cells left on the level.
    virtual int32_t CountIce() const = 0;
    virtual int32_t CountWood() const = 0;
    // A run of `count` tiles of `colorId` clears from `cell`'s top, `delay` seconds from now
    // on screen (the data has changed already).
    virtual void ShowClear(const CellLane& /*cell*/, int32_t /*colorId*/, int32_t /*count*/,
                           float /*delay*/) {}
};

}  // namespace hexolo
