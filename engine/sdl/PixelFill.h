#pragma once

#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace hexolo {

// Sets `count` 32-bit pixels from `at` to `value`. Spans are mostly short: four pixels a store,
// the last store overlapping the one before, beats a general fill's setup.
inline void FillPixels(uint32_t* at, int count, uint32_t value) {
#ifdef __SSE2__
    if (count >= 4) {
        const __m128i four = _mm_set1_epi32(static_cast<int>(value));
        uint32_t* const end = at + count;
        for (; at + 4 < end; at += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(at), four);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(end - 4), four);
        return;
    }
#endif
    for (int i = 0; i < count; ++i) at[i] = value;
}

}  // namespace hexolo
