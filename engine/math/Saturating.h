#pragma once

#include <algorithm>
#include <cstdint>

namespace hexolo {

// The largest balance or counter kept: any two of them add up without overflow, and it shows in
// nine digits.
inline constexpr int32_t MaxCounter = 999'999'999;

// value + add, held within [min, max] instead of overflowing.
constexpr int32_t AddClamped(int32_t value, int32_t add, int32_t min = 0,
                             int32_t max = MaxCounter) {
    const int64_t sum = static_cast<int64_t>(value) + add;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, min, max));
}

}  // namespace hexolo
