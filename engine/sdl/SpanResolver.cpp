#include "engine/sdl/SpanResolver.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "engine/sdl/GeometryBatch.h"
#include "engine/sdl/PixelFill.h"

namespace hexolo {

namespace {

// std::ceil and std::floor to int, quicker; far off-screen values are first held to a range
// every output lies well inside.
constexpr float kFar = 1e9f;
int CeilInt(float v) {
    v = std::clamp(v, -kFar, kFar);
    int i = static_cast<int>(v);
    return i + (v > static_cast<float>(i));
}
int FloorInt(float v) {
    v = std::clamp(v, -kFar, kFar);
    int i = static_cast<int>(v);
    return i - (v < static_cast<float>(i));
}

// Walks a convex polygon's rows: for each row of `box` whose pixel centre line crosses it, the
// first and one-past-last pixel whose centres lie inside, grown by `hair` so that a centre on
// an edge counts as inside whichever way the rounding goes. Corners should be on whole pixels,
// so no centre line runs through one. Stops when `row` gives false.
template <class F>
void ForEachPolygonRow(const Vec2* p, size_t n, PixelBox box, float hair,
                       std::vector<PolygonEdge>& edges, F&& row) {
    edges.clear();
    float top = p[0].y, bottom = p[0].y;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        Vec2 a = p[j], b = p[i];
        top = std::min(top, b.y);
        bottom = std::max(bottom, b.y);
        if (a.y == b.y) continue;
        if (a.y > b.y) std::swap(a, b);
        edges.push_back({a.y, b.y, a.x, (b.x - a.x) / (b.y - a.y)});
    }
    int first = std::max(box.Y0, CeilInt(top - 0.5f - hair));
    int last = std::min(box.Y1 - 1, FloorInt(bottom - 0.5f + hair));
    for (int y = first; y <= last; ++y) {
        float yc = std::clamp(static_cast<float>(y) + 0.5f, top + hair, bottom - hair);
        float lo = 1e30f, hi = -1e30f;
        for (const PolygonEdge& e : edges) {
            if (yc < e.Top || yc >= e.Bottom) continue;
            float x = e.X + (yc - e.Top) * e.Slope;
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
        if (lo > hi) continue;
        int x0 = std::max(box.X0, CeilInt(lo - 0.5f - hair));
        int x1 = std::min(box.X1, FloorInt(hi - 0.5f + hair) + 1);
        if (x0 < x1 && !row(y, x0, x1)) return;
    }
}

// x along an edge through (x, y) with `slope` per row, at the centre lines of rows
// [first, first + count): out[i] for row first + i. Four rows a step give the same floats.
void EdgeXs(float x, float y, float slope, int first, int count, float* out) {
    int i = 0;
#ifdef __SSE2__
    const __m128 vx = _mm_set1_ps(x), vy = _mm_set1_ps(y), vs = _mm_set1_ps(slope);
    const __m128 half = _mm_set1_ps(0.5f);
    for (; i + 4 <= count; i += 4) {
        const __m128i rows = _mm_add_epi32(_mm_set1_epi32(first + i), _mm_set_epi32(3, 2, 1, 0));
        const __m128 yc = _mm_add_ps(_mm_cvtepi32_ps(rows), half);
        _mm_storeu_ps(out + i, _mm_add_ps(vx, _mm_mul_ps(_mm_sub_ps(yc, vy), vs)));
    }
#endif
    for (; i < count; ++i) {
        const float yc = static_cast<float>(first + i) + 0.5f;
        out[i] = x + (yc - y) * slope;
    }
}

// For each of `count` rows crossing its edges at a[i] and b[i], the first and one-past-last
// pixel whose centre lies between: CeilInt(min - 0.5) into lo[i], FloorInt(max - 0.5) + 1 into
// hi[i].
void RowBounds(const float* a, const float* b, int count, float hair, int* lo, int* hi) {
    int i = 0;
#ifdef __SSE2__
    const __m128 half = _mm_set1_ps(0.5f), grow = _mm_set1_ps(hair);
    const __m128 far = _mm_set1_ps(kFar), near = _mm_set1_ps(-kFar);
    const __m128i one = _mm_set1_epi32(1);
    for (; i + 4 <= count; i += 4) {
        const __m128 va = _mm_loadu_ps(a + i), vb = _mm_loadu_ps(b + i);
        __m128 l = _mm_sub_ps(_mm_sub_ps(_mm_min_ps(va, vb), half), grow);
        __m128 h = _mm_add_ps(_mm_sub_ps(_mm_max_ps(va, vb), half), grow);
        l = _mm_max_ps(_mm_min_ps(l, far), near);
        h = _mm_max_ps(_mm_min_ps(h, far), near);
        const __m128i li = _mm_cvttps_epi32(l), hiInt = _mm_cvttps_epi32(h);
        // Truncation went down where the value lies above: one more for the ceiling; and up
        // where it lies below: one less for the floor.
        const __m128i up = _mm_castps_si128(_mm_cmpgt_ps(l, _mm_cvtepi32_ps(li)));
        const __m128i down = _mm_castps_si128(_mm_cmplt_ps(h, _mm_cvtepi32_ps(hiInt)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(lo + i), _mm_sub_epi32(li, up));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(hi + i),
                         _mm_add_epi32(_mm_add_epi32(hiInt, down), one));
    }
#endif
    for (; i < count; ++i) {
        lo[i] = CeilInt(std::min(a[i], b[i]) - 0.5f - hair);
        hi[i] = FloorInt(std::max(a[i], b[i]) - 0.5f + hair) + 1;
    }
}

// The rows of a polygon whose two chains of edges, from its top corner round either way to its
// bottom corner, both run downwards (every convex polygon): a row then crosses one edge of each
// chain, so all rows are worked out together, an edge at a time, before any is handed out.
// Gives the same spans as ForEachPolygonRow with the same hair, for corners on whole pixels, and
// stops likewise when `row` gives false; false, having walked nothing, for any other polygon.
template <class F>
bool ForEachMonotoneRow(const Vec2* p, uint32_t n, PixelBox box, float hair, RowScratch& scratch,
                        F&& row) {
    uint32_t top = 0, bottom = 0;
    for (uint32_t k = 1; k < n; ++k) {
        if (p[k].y < p[top].y) top = k;
        if (p[k].y > p[bottom].y) bottom = k;
    }
    const int first = std::max(box.Y0, CeilInt(p[top].y - 0.5f));
    const int last = std::min(box.Y1 - 1, FloorInt(p[bottom].y - 0.5f));
    if (first > last) return true;  // no row of the box
    auto next = [n](uint32_t i) { return i + 1 == n ? 0 : i + 1; };
    auto prev = [n](uint32_t i) { return i == 0 ? n - 1 : i - 1; };
    for (uint32_t i = top; i != bottom; i = next(i))
        if (p[next(i)].y < p[i].y) return false;
    for (uint32_t i = top; i != bottom; i = prev(i))
        if (p[prev(i)].y < p[i].y) return false;

    const int rows = last - first + 1;
    const auto size = static_cast<size_t>(rows);
    if (scratch.Left.size() < size) {
        scratch.Left.resize(size);
        scratch.Right.resize(size);
        scratch.Lo.resize(size);
        scratch.Hi.resize(size);
    }
    // A row's centre line, half a pixel off the whole-pixel corners, is never level with one:
    // it crosses the edge from the last corner above it to the first below (or the last edge).
    auto walk = [&](bool ahead, float* out) {
        uint32_t from = top, to = ahead ? next(top) : prev(top);
        int y = first;
        while (y <= last) {
            while (to != bottom && static_cast<float>(y) + 0.5f >= p[to].y) {
                from = to;
                to = ahead ? next(to) : prev(to);
            }
            const int end = to == bottom ? last : std::clamp(CeilInt(p[to].y - 0.5f) - 1, y, last);
            const float slope = (p[to].x - p[from].x) / (p[to].y - p[from].y);
            EdgeXs(p[from].x, p[from].y, slope, y, end - y + 1, out + (y - first));
            y = end + 1;
        }
    };
    walk(true, scratch.Left.data());
    walk(false, scratch.Right.data());
    RowBounds(scratch.Left.data(), scratch.Right.data(), rows, hair, scratch.Lo.data(),
              scratch.Hi.data());
    for (int i = 0; i < rows; ++i) {
        const int x0 = std::max(box.X0, scratch.Lo[i]);
        const int x1 = std::min(box.X1, scratch.Hi[i]);
        if (x0 < x1 && !row(first + i, x0, x1)) break;
    }
    return true;
}

// The same for a face. Corners are truncated to whole pixels first, as SDL's own triangle
// fill does, so both fills give the same picture.
template <class F>
void ForEachFaceRow(const ScreenFace& f, PixelBox box, std::vector<PolygonEdge>& edges,
                    RowScratch& scratch, F&& row) {
    Vec2 p[ScreenFace::kMaxCorners];
    const uint32_t n = std::min(f.Count, ScreenFace::kMaxCorners);
    if (n < 3) return;
    for (uint32_t k = 0; k < n; ++k) p[k] = {std::trunc(f.X[k]), std::trunc(f.Y[k])};
    auto each = [&](int y, int x0, int x1) {
        row(y, x0, x1);
        return true;
    };
    if (!ForEachMonotoneRow(p, n, box, 0.f, scratch, each))
        ForEachPolygonRow(p, n, box, 0.f, edges, each);
}

uint32_t Key(const Color& c) {
    // Rounds half away from zero like std::lround, without the library call.
    auto q = [](float v) {
        float s = std::clamp(v, 0.f, 1.f) * 255;
        auto i = static_cast<uint32_t>(s);
        return s - static_cast<float>(i) >= 0.5f ? i + 1 : i;
    };
    return q(c.r) << 24 | q(c.g) << 16 | q(c.b) << 8 | q(c.a);
}

// The bits of [lo, hi) in one 64-bit word, 0 <= lo < hi <= 64.
uint64_t BitRange(int lo, int hi) {
    uint64_t upTo = hi == 64 ? ~0ull : (1ull << hi) - 1;
    return upTo & ~((1ull << lo) - 1);
}

// Calls run(lo, hi) for each run [lo, hi) of set bits in `bits`, lowest first.
template <class F>
void ForEachRun(uint64_t bits, F&& run) {
    while (bits) {
        int lo = std::countr_zero(bits);
        uint64_t rest = ~(bits >> lo);
        int hi = rest ? lo + std::countr_zero(rest) : 64;
        bits &= ~BitRange(lo, hi);
        run(lo, hi);
    }
}

}  // namespace

bool SpanResolver::Covered(int row, int x0, int x1) const {
    const uint64_t* r = Row(row);
    for (int w = x0 >> 6, last = (x1 - 1) >> 6; w <= last; ++w) {
        uint64_t range = BitRange(std::max(x0 - w * 64, 0), std::min(x1 - w * 64, 64));
        if ((r[w] & range) != range) return false;
    }
    return true;
}

bool SpanResolver::HullHidden(const ScreenHull& hull, const std::vector<Vec2>& points) {
    if (hull.Count < 3) return false;
    bool hidden = true;
    constexpr float kHair = 1e-3f;
    auto covered = [&](int y, int x0, int x1) {
        hidden = hidden && Covered(y, x0, x1);
        return hidden;
    };
    const Vec2* p = &points[hull.First];
    if (!ForEachMonotoneRow(p, hull.Count, box_, kHair, rows_, covered))
        ForEachPolygonRow(p, hull.Count, box_, kHair, edges_, covered);
    return hidden;
}

bool SpanResolver::Hidden(const ScreenHull& hull, const std::vector<Vec2>& points) {
    // Cover only grows while a frame is resolved: an outline found hidden once stays hidden,
    // and stacked objects seen straight on share their outline.
    const Vec2* p = points.data() + hull.First;
    uint64_t key = 0xcbf29ce484222325ull ^ hull.Count;
    for (uint32_t i = 0; i < hull.Count; ++i) {
        uint64_t xy = static_cast<uint64_t>(std::bit_cast<uint32_t>(p[i].x)) << 32 |
                      std::bit_cast<uint32_t>(p[i].y);
        key = (key ^ xy) * 0x100000001b3ull;
    }
    // Open addressing over a table kept at most half full (sized in Resolve).
    const size_t mask = hiddenOutlines_.size() - 1;
    size_t at = static_cast<size_t>(key ^ (key >> 29)) & mask;
    for (; hiddenOutlines_[at].Count != 0; at = (at + 1) & mask) {
        const HiddenOutline& seen = hiddenOutlines_[at];
        if (seen.Key == key && seen.Count == hull.Count &&
            std::equal(p, p + hull.Count, points.data() + seen.First))
            return true;
    }
    if (!HullHidden(hull, points)) return false;
    hiddenOutlines_[at] = {key, hull.First, hull.Count};
    return true;
}

// Calls emit(x0, x1) for each run of open bits of `row` in [x0, x1), runs that meet across
// words joined; with kCover the bits walked are set as well.
template <bool kCover, class Word, class F>
void WalkOpen(Word* row, int x0, int x1, F&& emit) {
    int start = 0, end = -1;  // the gap found so far, not yet emitted
    for (int w = x0 >> 6, last = (x1 - 1) >> 6; w <= last; ++w) {
        uint64_t range = BitRange(std::max(x0 - w * 64, 0), std::min(x1 - w * 64, 64));
        uint64_t open = ~row[w] & range;
        if constexpr (kCover) row[w] |= range;
        ForEachRun(open, [&](int lo, int hi) {
            int a = w * 64 + lo, b = w * 64 + hi;
            if (a == end) {
                end = b;  // runs on from the last word
                return;
            }
            if (end >= 0) emit(start, end);
            start = a;
            end = b;
        });
    }
    if (end >= 0) emit(start, end);
}

template <class F>
void SpanResolver::Claim(int row, int x0, int x1, F&& emit) {
    uint64_t* r = Row(row);
    if (x0 >> 6 == (x1 - 1) >> 6) {
        // Most rows of a face lie in one word and are either all open or all covered.
        uint64_t& word = r[x0 >> 6];
        const int base = x0 & ~63;
        const uint64_t range = BitRange(x0 - base, x1 - base);
        const uint64_t open = ~word & range;
        word |= range;
        if (open == range) {
            emit(x0, x1);
            return;
        }
        if (open == 0) return;
        word &= ~open;  // undone: the general walk below takes the gaps
    }
    WalkOpen<true>(r, x0, x1, emit);
}

template <class F>
void SpanResolver::ForEachOpen(int row, int x0, int x1, F&& emit) const {
    WalkOpen<false>(Row(row), x0, x1, emit);
}

void SpanResolver::Resolve(const std::vector<ScreenFace>& faces,
                           const std::vector<ScreenHull>& hulls,
                           const std::vector<Vec2>& hullPoints, int width, int height,
                           const PixelTarget* target, const SDL_Rect* clip) {
    // Colours of past frames are forgotten now and then, so the table does not grow for ever.
    if (opaque_.size() > 4096) {
        opaque_.clear();
        colorIndex_.clear();
        lastSlot_ = SIZE_MAX;
    }
    for (auto& group : opaque_) group.Spans.clear();
    blends_.clear();
    blendRows_.clear();
    spanCount_ = 0;
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    box_ = {0, 0, width, height};
    if (clip != nullptr) {
        box_ = {std::max(0, clip->x), std::max(0, clip->y), std::min(width, clip->x + clip->w),
                std::min(height, clip->y + clip->h)};
        if (box_.X0 >= box_.X1 || box_.Y0 >= box_.Y1) return;
    }
    words_ = (static_cast<size_t>(width) + 63) / 64;
    covered_.assign(words_ * static_cast<size_t>(height), 0);
    meshes_.assign(hulls.size(), Seen::Unknown);
    hiddenOutlines_.assign(std::bit_ceil(2 * hulls.size() + 2), HiddenOutline{});

    for (size_t i = faces.size(); i-- > 0;) {
        const ScreenFace& f = faces[i];
        if (f.Mesh < meshes_.size()) {
            // A mesh's nearest face comes first; whatever hides the whole mesh then hides
            // all of its faces.
            Seen& seen = meshes_[f.Mesh];
            if (seen == Seen::Unknown)
                seen = Hidden(hulls[f.Mesh], hullPoints) ? Seen::Hidden : Seen::Shown;
            if (seen == Seen::Hidden) continue;
        }
        if (f.Fill.a < 1) {
            // Covers nothing; what of it no nearer opaque face hides is blended in later.
            const auto first = static_cast<uint32_t>(blendRows_.size());
            ForEachFaceRow(f, box_, edges_, rows_, [&](int y, int x0, int x1) {
                ForEachOpen(y, x0, x1, [&](int a, int b) { blendRows_.push_back({a, y, b - a}); });
            });
            const auto count = static_cast<uint32_t>(blendRows_.size()) - first;
            if (count > 0) {
                blends_.push_back({f.Fill, first, count});
            }
            continue;
        }
        uint32_t key = Key(f.Fill);
        if (key != lastKey_ || lastSlot_ >= opaque_.size()) {
            auto [slot, added] = colorIndex_.try_emplace(key, opaque_.size());
            if (added) opaque_.push_back({f.Fill, {}});
            lastKey_ = key;
            lastSlot_ = slot->second;
        }
        ColorSpans& group = opaque_[lastSlot_];
        if (target) {
            if (group.MappedFor != target->Format) {
                SDL_Color c = ToSdlColor(group.Fill);
                group.Pixel = SDL_MapRGBA(target->Format, c.r, c.g, c.b, 255);
                group.MappedFor = target->Format;
            }
            const uint32_t pixel = group.Pixel;
            size_t spans = 0;
            ForEachFaceRow(f, box_, edges_, rows_, [&](int y, int x0, int x1) {
                uint32_t* out = target->Pixels + static_cast<size_t>(y) * target->Stride;
                Claim(y, x0, x1, [&](int a, int b) {
                    FillPixels(out + a, b - a, pixel);
                    ++spans;
                });
            });
            spanCount_ += spans;
        } else {
            auto& spans = group.Spans;
            ForEachFaceRow(f, box_, edges_, rows_, [&](int y, int x0, int x1) {
                Claim(y, x0, x1, [&](int a, int b) { spans.push_back({a, y, b - a}); });
            });
        }
    }
    if (!target)
        for (const auto& group : opaque_) spanCount_ += group.Spans.size();
    std::reverse(blends_.begin(), blends_.end());
    if (target && (target->Background || target->BackgroundImage)) FillUncovered(*target);
    if (target) BlendTranslucent(*target);
}

void SpanResolver::BlendTranslucent(const PixelTarget& target) const {
    const SDL_PixelFormat* f = target.Format;
    // Spans are blended byte by byte, which needs 8-bit channels.
    if (f->BytesPerPixel != 4 || f->Rloss != 0 || f->Gloss != 0 || f->Bloss != 0) return;
    for (const BlendSpans& part : blends_) {
        const SDL_Color c = ToSdlColor(part.Fill);
        // As SDL blends: colour = src * a + dst * (1 - a), alpha = a + dst alpha * (1 - a). The
        // colour laid out as a pixel gives each byte its channel (an unused byte takes 255).
        const uint32_t pixel =
            SDL_MapRGBA(f, c.r, c.g, c.b, 255) | ~(f->Rmask | f->Gmask | f->Bmask);
        uint16_t src[4];
        for (int k = 0; k < 4; ++k) {
            uint8_t byte;
            std::memcpy(&byte, reinterpret_cast<const uint8_t*>(&pixel) + k, 1);
            src[k] = static_cast<uint16_t>(byte * c.a);
        }
        const auto keep = static_cast<uint16_t>(255 - c.a);
        for (uint32_t i = part.First; i < part.First + part.Count; ++i) {
            const PixelSpan& s = blendRows_[i];
            BlendPixels(target.Pixels + static_cast<size_t>(s.Y) * target.Stride + s.X, s.W, src,
                        keep);
        }
    }
}

void SpanResolver::FillUncovered(const PixelTarget& target) const {
    uint32_t pixel = 0;
    if (target.Background != nullptr) {
        SDL_Color c = ToSdlColor(*target.Background);
        pixel = SDL_MapRGBA(target.Format, c.r, c.g, c.b, 255);
    }
    const uint32_t* image = target.BackgroundImage;
    for (int y = box_.Y0; y < box_.Y1; ++y) {
        const uint64_t* r = Row(y);
        uint32_t* out = target.Pixels + static_cast<size_t>(y) * target.Stride;
        const uint32_t* from = image ? image + static_cast<size_t>(y) * width_ : nullptr;
        for (int w = box_.X0 >> 6, last = (box_.X1 - 1) >> 6; w <= last; ++w) {
            const int base = w * 64;
            const uint64_t open =
                ~r[w] & BitRange(std::max(box_.X0 - base, 0), std::min(box_.X1 - base, 64));
            ForEachRun(open, [&](int lo, int hi) {
                if (from)
                    std::memcpy(out + base + lo, from + base + lo,
                                static_cast<size_t>(hi - lo) * sizeof(uint32_t));
                else
                    FillPixels(out + base + lo, hi - lo, pixel);
            });
        }
    }
}

}  // namespace hexolo
