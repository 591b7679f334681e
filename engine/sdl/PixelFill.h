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

// Blends one colour over `count` 32-bit pixels from `at`, byte by byte: each byte k becomes
// (src[k] + byte * keep + 127) / 255, where src holds the colour's bytes times its alpha (in the
// pixels' byte order) and keep is 255 minus the alpha.
inline void BlendPixels(uint32_t* at, int count, const uint16_t src[4], uint16_t keep) {
    auto blendByte = [&](uint32_t byte, uint32_t k) {
        const uint32_t x = src[k] + byte * keep + 127;
        return (x + 1 + (x >> 8)) >> 8;
    };
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i weight = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i add =
        _mm_set_epi16(static_cast<short>(src[3] + 127), static_cast<short>(src[2] + 127),
                      static_cast<short>(src[1] + 127), static_cast<short>(src[0] + 127),
                      static_cast<short>(src[3] + 127), static_cast<short>(src[2] + 127),
                      static_cast<short>(src[1] + 127), static_cast<short>(src[0] + 127));
    const __m128i one = _mm_set1_epi16(1);
    auto blend = [&](__m128i wide) {
        const __m128i x = _mm_add_epi16(_mm_mullo_epi16(wide, weight), add);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
    };
    for (; i + 4 <= count; i += 4) {
        auto* p = reinterpret_cast<__m128i*>(at + i);
        const __m128i d = _mm_loadu_si128(p);
        const __m128i lo = blend(_mm_unpacklo_epi8(d, zero));
        const __m128i hi = blend(_mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(p, _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < count; ++i) {
        auto* b = reinterpret_cast<uint8_t*>(at + i);
        for (uint32_t k = 0; k < 4; ++k) b[k] = static_cast<uint8_t>(blendByte(b[k], k));
    }
}

}  // namespace hexolo
