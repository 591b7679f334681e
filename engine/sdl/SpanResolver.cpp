#include "engine/sdl/SpanResolver.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace hexolo {

namespace {

struct Point {
    float x, y;
};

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

// Walks a triangle's rows: for each output row whose pixel centre line crosses it, the first
// and one-past-last pixel whose centres lie inside.
// Corners are truncated to whole pixels first, as SDL's own triangle fill does, so both fills
// give the same picture.
template <class F>
void ForEachRow(const ScreenTriangle& t, int width, int height, F&& row) {
    Point p[3];
    for (int k = 0; k < 3; ++k) p[k] = {std::trunc(t.X[k]), std::trunc(t.Y[k])};
    std::sort(p, p + 3, [](Point l, Point r) { return l.y < r.y; });
    const Point a = p[0], b = p[1], c = p[2];
    if (c.y - a.y <= 0) return;
    const float longSlope = (c.x - a.x) / (c.y - a.y);
    const float upperSlope = b.y > a.y ? (b.x - a.x) / (b.y - a.y) : 0;
    const float lowerSlope = c.y > b.y ? (c.x - b.x) / (c.y - b.y) : 0;
    int first = std::max(0, CeilInt(a.y - 0.5f));
    int last = std::min(height - 1, FloorInt(c.y - 0.5f));
    for (int y = first; y <= last; ++y) {
        float yc = static_cast<float>(y) + 0.5f;
        float longX = a.x + (yc - a.y) * longSlope;
        float shortX = yc < b.y ? a.x + (yc - a.y) * upperSlope : b.x + (yc - b.y) * lowerSlope;
        float lo = std::min(longX, shortX), hi = std::max(longX, shortX);
        int x0 = std::max(0, CeilInt(lo - 0.5f));
        int x1 = std::min(width, FloorInt(hi - 0.5f) + 1);
        if (x0 < x1) row(y, x0, x1);
    }
}

// The same for a convex polygon (already on whole pixels), grown by a hair so that a pixel centre
// on its edge counts as inside whichever way the rounding goes. Stops when `row` gives false.
template <class F>
void ForEachPolygonRow(const Vec2* p, size_t n, int width, int height, F&& row) {
    float top = p[0].y, bottom = p[0].y;
    for (size_t i = 1; i < n; ++i) {
        top = std::min(top, p[i].y);
        bottom = std::max(bottom, p[i].y);
    }
    constexpr float kHair = 1e-3f;
    int first = std::max(0, CeilInt(top - 0.5f - kHair));
    int last = std::min(height - 1, FloorInt(bottom - 0.5f + kHair));
    for (int y = first; y <= last; ++y) {
        float yc = std::clamp(static_cast<float>(y) + 0.5f, top + kHair, bottom - kHair);
        float lo = 1e30f, hi = -1e30f;
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            Vec2 a = p[j], b = p[i];
            if ((a.y <= yc) == (b.y <= yc)) continue;
            float x = a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y);
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
        if (lo > hi) continue;
        int x0 = std::max(0, CeilInt(lo - 0.5f - kHair));
        int x1 = std::min(width, FloorInt(hi - 0.5f + kHair) + 1);
        if (x0 < x1 && !row(y, x0, x1)) return;
    }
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

}  // namespace

bool SpanResolver::Covered(int row, int x0, int x1) const {
    const uint64_t* r = Row(row);
    for (int w = x0 >> 6, last = (x1 - 1) >> 6; w <= last; ++w) {
        uint64_t range = BitRange(std::max(x0 - w * 64, 0), std::min(x1 - w * 64, 64));
        if ((r[w] & range) != range) return false;
    }
    return true;
}

bool SpanResolver::HullHidden(const ScreenHull& hull, const std::vector<Vec2>& points) const {
    if (hull.Count < 3) return false;
    bool hidden = true;
    ForEachPolygonRow(&points[hull.First], hull.Count, width_, height_, [&](int y, int x0, int x1) {
        hidden = hidden && Covered(y, x0, x1);
        return hidden;
    });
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
    auto [first, last] = hiddenOutlines_.equal_range(key);
    for (auto it = first; it != last; ++it) {
        const ScreenHull& seen = it->second;
        if (seen.Count == hull.Count && std::equal(p, p + hull.Count, points.data() + seen.First))
            return true;
    }
    if (!HullHidden(hull, points)) return false;
    hiddenOutlines_.emplace(key, hull);
    return true;
}

template <class F>
void SpanResolver::Claim(int row, int x0, int x1, F&& emit) {
    uint64_t* r = Row(row);
    int start = 0, end = -1;  // the gap found so far, not yet emitted
    for (int w = x0 >> 6, last = (x1 - 1) >> 6; w <= last; ++w) {
        uint64_t range = BitRange(std::max(x0 - w * 64, 0), std::min(x1 - w * 64, 64));
        uint64_t open = ~r[w] & range;
        r[w] |= range;
        while (open) {
            int lo = std::countr_zero(open);
            uint64_t rest = ~(open >> lo);
            int hi = rest ? lo + std::countr_zero(rest) : 64;
            open &= ~BitRange(lo, hi);
            int a = w * 64 + lo, b = w * 64 + hi;
            if (a == end) {
                end = b;  // runs on from the last word
                continue;
            }
            if (end >= 0) emit(start, end);
            start = a;
            end = b;
        }
    }
    if (end >= 0) emit(start, end);
}

void SpanResolver::Resolve(const std::vector<ScreenTriangle>& triangles,
                           const std::vector<ScreenHull>& hulls,
                           const std::vector<Vec2>& hullPoints, int width, int height) {
    // Colours of past frames are forgotten now and then, so the table does not grow for ever.
    if (opaque_.size() > 4096) {
        opaque_.clear();
        colorIndex_.clear();
        lastSlot_ = SIZE_MAX;
    }
    for (auto& group : opaque_) group.Spans.clear();
    translucent_.clear();
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    words_ = (static_cast<size_t>(width) + 63) / 64;
    covered_.assign(words_ * static_cast<size_t>(height), 0);
    meshes_.assign(hulls.size(), Seen::Unknown);
    hiddenOutlines_.clear();

    for (size_t i = triangles.size(); i-- > 0;) {
        const ScreenTriangle& t = triangles[i];
        if (t.Mesh < meshes_.size()) {
            // A mesh's nearest triangle comes first; whatever hides the whole mesh then hides
            // all of its triangles.
            Seen& seen = meshes_[t.Mesh];
            if (seen == Seen::Unknown)
                seen = Hidden(hulls[t.Mesh], hullPoints) ? Seen::Hidden : Seen::Shown;
            if (seen == Seen::Hidden) continue;
        }
        if (t.Fill.a < 1) {
            bool shows = false;
            ForEachRow(t, width, height,
                       [&](int y, int x0, int x1) { shows = shows || !Covered(y, x0, x1); });
            if (shows) translucent_.push_back(t);
            continue;
        }
        uint32_t key = Key(t.Fill);
        if (key != lastKey_ || lastSlot_ >= opaque_.size()) {
            auto [slot, added] = colorIndex_.try_emplace(key, opaque_.size());
            if (added) opaque_.push_back({t.Fill, {}});
            lastKey_ = key;
            lastSlot_ = slot->second;
        }
        auto& spans = opaque_[lastSlot_].Spans;
        ForEachRow(t, width, height, [&](int y, int x0, int x1) {
            Claim(y, x0, x1, [&](int a, int b) { spans.push_back({a, y, b - a}); });
        });
    }
    std::reverse(translucent_.begin(), translucent_.end());
}

size_t SpanResolver::SpanCount() const {
    size_t n = 0;
    for (const auto& group : opaque_) n += group.Spans.size();
    return n;
}

}  // namespace hexolo
