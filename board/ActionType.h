#pragma once

#include <cstdint>

namespace hexolo {

// Kind of a queued tile move.
enum class ActionType : int32_t {
    SpawnFromBottom = 0,  // defined, never queued
    MoveFromBottomToLane = 1,
    MoveLaneToLane = 2,
    MoveToFree = 3,
};

}  // namespace hexolo
