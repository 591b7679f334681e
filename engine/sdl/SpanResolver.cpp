#include "engine/sdl/SpanResolver.h"

#include <algorithm>
#include <cmath>

namespace hexolo {

namespace {

struct Point {
    float x, y;
};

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
    int first = std::max(0, static_cast<int>(std::ceil(a.y - 0.5f)));
    int last = std::min(height - 1, static_cast<int>(std::floor(c.y - 0.5f)));
    for (int y = first; y <= last; ++y) {
        float yc = static_cast<float>(y) + 0.5f;
        float longX = a.x + (yc - a.y) * longSlope;
        float shortX = yc < b.y ? a.x + (yc - a.y) * upperSlope : b.x + (yc - b.y) * lowerSlope;
        float lo = std::min(longX, shortX), hi = std::max(longX, shortX);
        int x0 = std::max(0, static_cast<int>(std::ceil(lo - 0.5f)));
        int x1 = std::min(width, static_cast<int>(std::floor(hi - 0.5f)) + 1);
        if (x0 < x1) row(y, x0, x1);
    }
}

// The same for a convex polygon (already on whole pixels), grown by a hair so that a pixel centre
// on its edge counts as inside whichever way the rounding goes.
template <class F>
void ForEachPolygonRow(const Vec2* p, size_t n, int width, int height, F&& row) {
    float top = p[0].y, bottom = p[0].y;
    for (size_t i = 1; i < n; ++i) {
        top = std::min(top, p[i].y);
        bottom = std::max(bottom, p[i].y);
    }
    constexpr float kHair = 1e-3f;
    int first = std::max(0, static_cast<int>(std::ceil(top - 0.5f - kHair)));
    int last = std::min(height - 1, static_cast<int>(std::floor(bottom - 0.5f + kHair)));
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
        int x0 = std::max(0, static_cast<int>(std::ceil(lo - 0.5f - kHair)));
        int x1 = std::min(width, static_cast<int>(std::floor(hi - 0.5f + kHair)) + 1);
        if (x0 < x1) row(y, x0, x1);
    }
}

uint32_t Key(const Color& c) {
    auto q = [](float v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
    };
    return q(c.r) << 24 | q(c.g) << 16 | q(c.b) << 8 | q(c.a);
}

}  // namespace

bool SpanResolver::Covered(int row, int x0, int x1) const {
    for (const Interval& s : rows_[row]) {
        if (s.X0 > x0) return false;  // sorted: nothing later starts early enough
        if (s.X1 >= x1) return true;
    }
    return false;
}

bool SpanResolver::HullHidden(const ScreenHull& hull, const std::vector<Vec2>& points) const {
    if (hull.Count < 3) return false;
    const int height = static_cast<int>(rows_.size());
    bool hidden = true;
    ForEachPolygonRow(&points[hull.First], hull.Count, width_, height,
                      [&](int y, int x0, int x1) { hidden = hidden && Covered(y, x0, x1); });
    return hidden;
}

template <class F>
void SpanResolver::Claim(int row, int x0, int x1, F&& emit) {
    auto& spans = rows_[row];
    // The first interval that ends at or after x0 (touching counts, so they merge).
    auto it = std::lower_bound(spans.begin(), spans.end(), x0,
                               [](const Interval& s, int x) { return s.X1 < x; });
    int cursor = x0, merged0 = x0, merged1 = x1;
    auto first = it;
    for (; it != spans.end() && it->X0 <= x1; ++it) {
        if (it->X0 > cursor) emit(cursor, it->X0);
        cursor = std::max(cursor, it->X1);
        merged0 = std::min(merged0, it->X0);
        merged1 = std::max(merged1, it->X1);
    }
    if (cursor < x1) emit(cursor, x1);
    if (first == it) {
        spans.insert(first, Interval{merged0, merged1});
    } else {
        *first = {merged0, merged1};
        spans.erase(first + 1, it);
    }
}

void SpanResolver::Resolve(const std::vector<ScreenTriangle>& triangles,
                           const std::vector<ScreenHull>& hulls,
                           const std::vector<Vec2>& hullPoints, int width, int height) {
    // Colours of past frames are forgotten now and then, so the table does not grow for ever.
    if (opaque_.size() > 4096) {
        opaque_.clear();
        colorIndex_.clear();
    }
    for (auto& group : opaque_) group.Spans.clear();
    translucent_.clear();
    if (width <= 0 || height <= 0) return;
    width_ = width;
    rows_.resize(height);
    for (auto& r : rows_) r.clear();
    meshes_.assign(hulls.size(), Seen::Unknown);

    for (size_t i = triangles.size(); i-- > 0;) {
        const ScreenTriangle& t = triangles[i];
        if (t.Mesh < meshes_.size()) {
            // A mesh's nearest triangle comes first; whatever hides the whole mesh then hides
            // all of its triangles.
            Seen& seen = meshes_[t.Mesh];
            if (seen == Seen::Unknown)
                seen = HullHidden(hulls[t.Mesh], hullPoints) ? Seen::Hidden : Seen::Shown;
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
        auto [slot, added] = colorIndex_.try_emplace(key, opaque_.size());
        if (added) opaque_.push_back({t.Fill, {}});
        auto& spans = opaque_[slot->second].Spans;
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
