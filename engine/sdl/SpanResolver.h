#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/sdl/MeshProjector.h"

namespace hexolo {

// One row of pixels [X, X + W) on row Y of the output.
struct PixelSpan {
    int X, Y, W;
};

// Hidden-surface removal for the software renderer, whose triangle fill is slow: the
// painter's list is walked from the front, and a mask of one bit per output pixel keeps what
// is already covered, so every pixel gets the colour of the nearest opaque triangle over its
// centre and is written once, as part of a one-row span. Spans do not overlap, so they can
// be filled in any order; they come grouped by colour. See-through triangles are handed
// back (back to front, those wholly hidden left out) to be blended over the spans; a nearer
// opaque face does not cut them.
class SpanResolver {
  public:
    struct ColorSpans {
        Color Fill;
        std::vector<PixelSpan> Spans;
    };

    // `triangles` sorted back to front; `hulls` (over `hullPoints`) outline their meshes, so a
    // mesh found hidden as a whole is skipped without looking at its triangles.
    void Resolve(const std::vector<ScreenTriangle>& triangles, const std::vector<ScreenHull>& hulls,
                 const std::vector<Vec2>& hullPoints, int width, int height);

    const std::vector<ColorSpans>& Opaque() const { return opaque_; }
    const std::vector<ScreenTriangle>& Translucent() const { return translucent_; }
    size_t SpanCount() const;

  private:
    // Calls emit(x0, x1) for each part of [x0, x1) not yet covered on the row, then covers it.
    template <class F>
    void Claim(int row, int x0, int x1, F&& emit);
    bool Covered(int row, int x0, int x1) const;
    bool HullHidden(const ScreenHull& hull, const std::vector<Vec2>& points) const;
    // HullHidden, remembering the outlines found hidden in this frame.
    bool Hidden(const ScreenHull& hull, const std::vector<Vec2>& points);

    uint64_t* Row(int y) { return covered_.data() + static_cast<size_t>(y) * words_; }
    const uint64_t* Row(int y) const { return covered_.data() + static_cast<size_t>(y) * words_; }

    std::vector<uint64_t> covered_;  // row by row, bit set where a nearer opaque face is
    int width_ = 0, height_ = 0;
    size_t words_ = 0;  // per row
    std::vector<ColorSpans> opaque_;
    std::unordered_map<uint32_t, size_t> colorIndex_;
    uint32_t lastKey_ = 0;  // the colour looked up last, as the painter's list repeats colours
    size_t lastSlot_ = SIZE_MAX;
    std::vector<ScreenTriangle> translucent_;
    enum class Seen : uint8_t { Unknown, Hidden, Shown };
    std::vector<Seen> meshes_;
    std::unordered_multimap<uint64_t, ScreenHull> hiddenOutlines_;  // by a hash of the points
};

}  // namespace hexolo
