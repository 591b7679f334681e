#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace hexolo {

// One thing drawn in a frame (a mesh face, a UI item, a particle): what it looks like, folded
// into a hash, and the output pixels it may touch.
struct DrawnElement {
    uint64_t Hash = 0;
    SDL_Rect Box{0, 0, 0, 0};
};

// Where every element's hash starts.
inline constexpr uint64_t kMixSeed = 0xcbf29ce484222325ull;
// Folds raw bytes into a hash, 8 at a time: it only has to notice that something changed.
uint64_t MixBytes(uint64_t hash, const void* data, size_t size);
template <class T>
uint64_t MixValue(uint64_t hash, const T& value) {
    return MixBytes(hash, &value, sizeof value);
}

// What changed on screen from one frame to the next, as a few rectangles of output pixels:
// every element that appeared, went, moved or changed, at its old and its new place, and every
// one that changed its place in the drawing order.
// The pixels a shape within these corners may touch: rounded out by a pixel, and by `after`
// pixels right and below.
SDL_Rect BoxAround(float x0, float y0, float x1, float y1, int after = 1);

class FrameDiff {
  public:
    static constexpr size_t kMaxRects = 4;

    // Compares `next` with the frame kept, keeps `next` (its contents move out) and gives the
    // changed rectangles, within width x height: none when nothing changed, the whole output
    // after Forget, a new size, or when the changes cover most of it.
    const std::vector<SDL_Rect>& Update(std::vector<DrawnElement>& next, int width, int height);
    // The next Update gives the whole output.
    void Forget() { known_ = false; }
    // Whether the last Update gave the whole output.
    bool Whole() const { return whole_; }

  private:
    // Adds a changed box, merged with those it overlaps; at most kMaxRects are kept apart.
    void Add(const SDL_Rect& box);
    void Compare(const std::vector<DrawnElement>& last, const std::vector<DrawnElement>& next);

    std::vector<DrawnElement> last_;
    std::vector<SDL_Rect> rects_;
    int width_ = 0, height_ = 0;
    bool known_ = false;
    bool whole_ = true;
};

}  // namespace hexolo
