#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/sdl/MeshProjector.h"

namespace hexolo {

// One row of pixels [X, X + W) on row Y of the output.
struct PixelSpan {
    int X, Y, W;
};

// The pixels [X0, X1) x [Y0, Y1) of the output.
struct PixelBox {
    int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
};

// One edge of a polygon being walked row by row: x at its top, and its change per row.
struct PolygonEdge {
    float Top, Bottom, X, Slope;
};

// Where each row of a polygon being filled crosses its left and right edges, and the pixels
// between: kept from face to face, so the rows cost no allocation.
struct RowScratch {
    std::vector<float> Left, Right;
    std::vector<int> Lo, Hi;
};

// 32-bit pixels the resolver may write its spans into at once, instead of handing them out.
struct PixelTarget {
    uint32_t* Pixels = nullptr;
    size_t Stride = 0;  // pixels from one row to the next
    const SDL_PixelFormat* Format = nullptr;
    const Color* Background = nullptr;  // when set, what the pixels no face covers get
    // When set (a width-wide image in the target's format), the pixels no face covers are
    // copied from it instead.
    const uint32_t* BackgroundImage = nullptr;
};

// Hidden-surface removal for the software renderer, whose triangle fill is slow: the
// painter's list is walked from the front, and a mask of one bit per output pixel keeps what
// is already covered, so every pixel gets the colour of the nearest opaque face over its
// centre and is written once, as part of a one-row span. Spans do not overlap, so they can
// be filled in any order; they come grouped by colour, or go straight into a PixelTarget.
// See-through faces cover nothing. Each one comes back with the spans of it that no nearer
// opaque face hides (back to front, those wholly hidden left out), to be blended over the
// opaque spans; into a PixelTarget they are blended at the end of Resolve.
class SpanResolver {
  public:
    // A see-through face's visible part: TranslucentRows()[First, First + Count).
    struct BlendSpans {
        Color Fill;
        uint32_t First = 0, Count = 0;
    };
    struct ColorSpans {
        Color Fill;
        std::vector<PixelSpan> Spans;  // empty when written into a target
        uint32_t Pixel = 0;            // Fill in the target's format
        const SDL_PixelFormat* MappedFor = nullptr;
    };

    // `faces` sorted back to front; `hulls` (over `hullPoints`) outline their meshes, so a
    // mesh found hidden as a whole is skipped without looking at its faces. With a `target`
    // (at least width x height) the spans are written into it rather than kept. With a `clip`,
    // only the pixels inside it are resolved (and written); the rest are left as they are.
    void Resolve(const std::vector<ScreenFace>& faces, const std::vector<ScreenHull>& hulls,
                 const std::vector<Vec2>& hullPoints, int width, int height,
                 const PixelTarget* target = nullptr, const SDL_Rect* clip = nullptr);
    const std::vector<ColorSpans>& Opaque() const { return opaque_; }
    // The see-through faces that show, back to front, as the spans of them that show.
    const std::vector<BlendSpans>& TranslucentParts() const { return blends_; }
    const std::vector<PixelSpan>& TranslucentRows() const { return blendRows_; }
    size_t SpanCount() const { return spanCount_; }

  private:
    struct HiddenOutline {
        uint64_t Key = 0;               // a hash of the points
        uint32_t First = 0, Count = 0;  // Count 0: a free slot
    };
    void FillUncovered(const PixelTarget& target) const;
    void BlendTranslucent(const PixelTarget& target) const;
    // Calls emit(x0, x1) for each part of [x0, x1) not yet covered on the row.
    template <class F>
    void ForEachOpen(int row, int x0, int x1, F&& emit) const;
    // Calls emit(x0, x1) for each part of [x0, x1) not yet covered on the row, then covers it.
    template <class F>
    void Claim(int row, int x0, int x1, F&& emit);
    bool Covered(int row, int x0, int x1) const;
    bool HullHidden(const ScreenHull& hull, const std::vector<Vec2>& points);
    // HullHidden, remembering the outlines found hidden in this frame.
    bool Hidden(const ScreenHull& hull, const std::vector<Vec2>& points);

    uint64_t* Row(int y) { return covered_.data() + static_cast<size_t>(y) * words_; }
    const uint64_t* Row(int y) const { return covered_.data() + static_cast<size_t>(y) * words_; }

    std::vector<uint64_t> covered_;  // row by row, bit set where a nearer opaque face is
    int width_ = 0, height_ = 0;
    PixelBox box_;      // what is resolved
    size_t words_ = 0;  // per row
    std::vector<ColorSpans> opaque_;
    std::unordered_map<uint32_t, size_t> colorIndex_;
    uint32_t lastKey_ = 0;  // the colour looked up last, as the painter's list repeats colours
    size_t lastSlot_ = SIZE_MAX;
    std::vector<BlendSpans> blends_;
    std::vector<PixelSpan> blendRows_;
    size_t spanCount_ = 0;
    std::vector<PolygonEdge> edges_;
    RowScratch rows_;
    enum class Seen : uint8_t { Unknown, Hidden, Shown };
    std::vector<Seen> meshes_;
    std::vector<HiddenOutline> hiddenOutlines_;
};

}  // namespace hexolo
