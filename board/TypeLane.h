#pragma once

#include <cstdint>

namespace hexolo {

// State of a board cell.
enum class TypeLane : int32_t { DEFAULT = 0, WATCH = 1, LOCK = 2, ICE = 3, WOOD = 4 };

}  // namespace hexolo
