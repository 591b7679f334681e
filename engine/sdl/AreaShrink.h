#pragma once

#include <cstdint>

namespace hexolo {

// Shrinks 32-bit pixels (alpha in the top byte, as ARGB8888 words) to a smaller size, every
// output pixel the average of the source area it covers, weighted by alpha (so transparent
// pixels lend no colour). Bilinear stretching samples only four pixels each, which leaves the
// edges of a picture shrunk to a third or less ragged. Pitches are in pixels.
void ShrinkArea(const uint32_t* src, int srcW, int srcH, int srcPitch, uint32_t* dst, int dstW,
                int dstH, int dstPitch);

// Whether ShrinkArea serves better than a bilinear stretch for this change of size.
inline bool WantsAreaShrink(int srcW, int srcH, int dstW, int dstH) {
    return dstW <= srcW && dstH <= srcH && (dstW * 3 < srcW * 2 || dstH * 3 < srcH * 2);
}

}  // namespace hexolo
