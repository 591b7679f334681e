/*
 * Shrinks a 32-bit image by averaging, for each output pixel, the source area it covers. AreaTaps
 * works out spans and weights for columns and rows separately, and ShrinkArea multiplies the two
 * for each source pixel. Colour is weighted by alpha as well, so the hidden colour of transparent
 * pixels does not tint the edges.
 */
#include "engine/sdl/AreaShrink.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace hexolo {

namespace {

// The source spans of each output cell along one axis: first index and the weight of each
// source pixel it covers (fractional at both ends).
struct Taps {
    std::vector<int> First;
    std::vector<std::vector<float>> Weights;
};

Taps AreaTaps(int from, int to) {
    Taps taps;
    // Shrinking 5 pixels to 2 gives a scale of 2.5: the first output takes pixels 0, 1, 2 with
    // weights 1, 1, 0.5, the second pixels 2, 3, 4 with 0.5, 1, 1.
    const double scale = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double a = i * scale, b = (i + 1) * scale;
        const int first = static_cast<int>(std::floor(a));
        // The span's end is exclusive, hence the - 1; the minimum stops rounding from reaching
        // past the last pixel.
        const int last = std::min(from - 1, static_cast<int>(std::ceil(b)) - 1);
        std::vector<float> w;
        for (int s = first; s <= last; ++s)
            w.push_back(static_cast<float>(std::min<double>(b, s + 1) - std::max<double>(a, s)));
        taps.First.push_back(first);
        taps.Weights.push_back(std::move(w));
    }
    return taps;
}

}  // namespace

void ShrinkArea(const uint32_t* src, int srcW, int srcH, int srcPitch, uint32_t* dst, int dstW,
                int dstH, int dstPitch) {
    if (srcW <= 0 || srcH <= 0 || dstW <= 0 || dstH <= 0) return;
    const Taps xs = AreaTaps(srcW, dstW), ys = AreaTaps(srcH, dstH);
    for (int y = 0; y < dstH; ++y)
        for (int x = 0; x < dstW; ++x) {
            float a = 0, r = 0, g = 0, b = 0, total = 0;
            for (size_t j = 0; j < ys.Weights[y].size(); ++j) {
                // The pitch counts pixels, not bytes, as src points to whole pixels.
                const uint32_t* row = src + static_cast<size_t>(ys.First[y] + j) * srcPitch;
                for (size_t i = 0; i < xs.Weights[x].size(); ++i) {
                    const float w = ys.Weights[y][j] * xs.Weights[x][i];
                    const uint32_t p = row[xs.First[x] + i];
                    const float pa = static_cast<float>(p >> 24) * w;
                    a += pa;
                    r += static_cast<float>((p >> 16) & 0xff) * pa;
                    g += static_cast<float>((p >> 8) & 0xff) * pa;
                    b += static_cast<float>(p & 0xff) * pa;
                    total += w;
                }
            }
            uint32_t out = 0;
            // A fully transparent area stays 0 and avoids dividing by a zero alpha sum.
            if (a > 0) {
                auto byte = [](float v) {
                    return static_cast<uint32_t>(std::clamp(std::lround(v), 0l, 255l));
                };
                // Alpha is averaged over the area, but colour is divided by the alpha sum to undo
                // its weighting. Half opaque red and half transparent gives alpha 128 with red
                // still 255.
                out = byte(a / total) << 24 | byte(r / a) << 16 | byte(g / a) << 8 | byte(b / a);
            }
            dst[static_cast<size_t>(y) * dstPitch + x] = out;
        }
}

}  // namespace hexolo
