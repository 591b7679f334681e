#include "engine/sdl/FrameDiff.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace hexolo {

namespace {

// Changes covering more than this share of the output are drawn whole.
constexpr double kMostOfIt = 0.5;

int64_t Area(const SDL_Rect& r) {
    return static_cast<int64_t>(r.w) * r.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

bool Same(const DrawnElement& a, const DrawnElement& b) {
    return a.Hash == b.Hash && SDL_RectEquals(&a.Box, &b.Box);
}

uint64_t Key(const DrawnElement& e) {
    return MixValue(e.Hash, e.Box);
}

// The positions in `seq` of a longest strictly increasing run (not necessarily contiguous).
std::vector<size_t> LongestIncreasing(const std::vector<size_t>& seq) {
    std::vector<size_t> tails;  // positions in seq: the smallest tail of each length
    std::vector<size_t> before(seq.size(), SIZE_MAX);
    for (size_t i = 0; i < seq.size(); ++i) {
        const auto at = std::lower_bound(tails.begin(), tails.end(), seq[i],
                                         [&](size_t pos, size_t v) { return seq[pos] < v; });
        if (at != tails.begin()) before[i] = *(at - 1);
        if (at == tails.end())
            tails.push_back(i);
        else
            *at = i;
    }
    std::vector<size_t> run;
    for (size_t i = tails.empty() ? SIZE_MAX : tails.back(); i != SIZE_MAX; i = before[i])
        run.push_back(i);
    std::reverse(run.begin(), run.end());
    return run;
}

}  // namespace

SDL_Rect BoxAround(float x0, float y0, float x1, float y1, int after) {
    const int l = static_cast<int>(std::floor(x0)) - 1, t = static_cast<int>(std::floor(y0)) - 1;
    const int r = static_cast<int>(std::ceil(x1)) + after,
              b = static_cast<int>(std::ceil(y1)) + after;
    return {l, t, std::max(0, r - l), std::max(0, b - t)};
}

uint64_t MixBytes(uint64_t h, const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, p + i, 8);
        h = (h ^ word) * 0x100000001b3ull;
    }
    for (; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}

void FrameDiff::Add(const SDL_Rect& box) {
    SDL_Rect r;
    const SDL_Rect output{0, 0, width_, height_};
    if (!SDL_IntersectRect(&box, &output, &r)) return;
    // Whatever it overlaps becomes part of it, until it overlaps nothing kept.
    for (bool grown = true; grown;) {
        grown = false;
        for (size_t i = 0; i < rects_.size(); ++i)
            if (SDL_HasIntersection(&rects_[i], &r)) {
                r = Union(r, rects_[i]);
                rects_.erase(rects_.begin() + static_cast<ptrdiff_t>(i));
                grown = true;
                break;
            }
    }
    rects_.push_back(r);
    if (rects_.size() <= kMaxRects) return;
    // Too many: the two whose union adds the least area become one (and may overlap others).
    size_t bi = 0, bj = 1;
    int64_t best = INT64_MAX;
    for (size_t i = 0; i < rects_.size(); ++i)
        for (size_t j = i + 1; j < rects_.size(); ++j) {
            const int64_t cost =
                Area(Union(rects_[i], rects_[j])) - Area(rects_[i]) - Area(rects_[j]);
            if (cost < best) best = cost, bi = i, bj = j;
        }
    const SDL_Rect both = Union(rects_[bi], rects_[bj]);
    rects_.erase(rects_.begin() + static_cast<ptrdiff_t>(bj));
    rects_.erase(rects_.begin() + static_cast<ptrdiff_t>(bi));
    Add(both);
}

void FrameDiff::Compare(const std::vector<DrawnElement>& last,
                        const std::vector<DrawnElement>& next) {
    // The runs both frames start and end with are unchanged.
    const size_t shorter = std::min(last.size(), next.size());
    size_t head = 0, tail = 0;
    while (head < shorter && Same(last[head], next[head])) ++head;
    while (tail < shorter - head &&
           Same(last[last.size() - 1 - tail], next[next.size() - 1 - tail]))
        ++tail;
    // Between them, an element found in both frames at the same place is unchanged as long as
    // it keeps its order among the others kept: every pixel no changed element touches then
    // shows the same elements in the same order.
    std::unordered_map<uint64_t, std::vector<size_t>> older;  // key -> positions in last
    for (size_t i = last.size() - tail; i-- > head;) older[Key(last[i])].push_back(i);
    std::vector<size_t> matchedNext, matchedLast;
    std::vector<bool> lastKept(last.size(), false);
    for (size_t i = head; i < next.size() - tail; ++i) {
        auto found = older.find(Key(next[i]));
        if (found == older.end() || found->second.empty()) {
            Add(next[i].Box);  // new, or changed
            continue;
        }
        matchedNext.push_back(i);
        matchedLast.push_back(found->second.back());
        found->second.pop_back();
    }
    std::vector<bool> inOrder(matchedNext.size(), false);
    for (size_t k : LongestIncreasing(matchedLast)) inOrder[k] = true;
    for (size_t k = 0; k < matchedNext.size(); ++k) {
        if (inOrder[k])
            lastKept[matchedLast[k]] = true;
        else
            Add(next[matchedNext[k]].Box);  // moved in the drawing order
    }
    for (size_t i = head; i < last.size() - tail; ++i)
        if (!lastKept[i]) Add(last[i].Box);  // gone, changed or moved in the order
}

const std::vector<SDL_Rect>& FrameDiff::Update(std::vector<DrawnElement>& next, int width,
                                               int height) {
    rects_.clear();
    const bool wasKnown = known_ && width == width_ && height == height_;
    width_ = width;
    height_ = height;
    known_ = true;
    whole_ = !wasKnown;
    if (wasKnown) {
        Compare(last_, next);
        int64_t changed = 0;
        for (const SDL_Rect& r : rects_) changed += Area(r);
        whole_ = static_cast<double>(changed) >
                 kMostOfIt * static_cast<double>(width) * static_cast<double>(height);
    }
    if (whole_) rects_.assign(1, SDL_Rect{0, 0, width, height});
    last_.swap(next);
    next.clear();
    return rects_;
}

}  // namespace hexolo
