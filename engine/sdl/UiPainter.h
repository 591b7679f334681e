#pragma once

#include <cstdint>
#include <vector>

#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/FrameDiff.h"
#include "engine/sdl/GeometryBatch.h"
#include "engine/sdl/SpriteAtlas.h"
#include "engine/sdl/TtfTextMeasurer.h"
#include "engine/sdl/VectorSpriteCache.h"
#include "engine/ui/UiDrawList.h"

namespace hexolo {

class WorldLabel;
class MeshProjector;

class World;
class ParticleEmitter;

// The 2D half of a frame: particles, then every canvas's draw items (sprites from the atlas,
// nine-sliced where the sprite has a border, vector sprites the world registers rasterised at
// their drawn size, fills, text) mapped from the world's screen pixels (y up) to output pixels
// (y down).
class UiPainter {
  public:
    UiPainter(SDL_Renderer* renderer, const SpriteAtlas& atlas, TextTextures& text,
              FontLibrary& fonts, VectorSpriteCache& vectors);

    TtfTextMeasurer& Measurer() { return measurer_; }
    // Gathers what to draw this frame. Scene labels that a nearer mesh of `meshes` (its last
    // projection, when given) covers are left out.
    void Collect(World& world, int outputWidth, int outputHeight,
                 const MeshProjector* meshes = nullptr);
    // Everything gathered, in draw order, as elements for telling what changed.
    void AddElements(std::vector<DrawnElement>& out);
    // Paints what was gathered; with a `frame` rectangle, only what reaches into it, clipped to
    // it (AddElements must have run).
    void Paint(GeometryBatch& batch, const SDL_Rect* frame = nullptr);

    const std::vector<UiDrawItem>& Items() const { return items_; }

  private:
    struct Sprite2D {
        SDL_FPoint Centre;
        float Size;
        Color Tint;
        const SpriteFrame* Frame;
    };
    SDL_FPoint ToOutput(Vec2 screen) const;
    // Where unturned text goes: at its own size from the box's left edge, centred on it
    // vertically, on whole pixels.
    PixelRect TextPlace(const UiDrawItem& item, const TextTextures::Entry& e) const;
    // The output pixels an item may touch, within its clip.
    SDL_Rect Bounds(const UiDrawItem& item);
    static SDL_Rect Bounds(const Sprite2D& sprite);
    bool InFrame(const SDL_Rect& box) const;
    SDL_FPoint AtlasPoint(const SpriteFrame& f, Vec2 uv) const;
    void CollectParticles(World& world, const Object& object);
    void CollectLabel(World& world, const WorldLabel& label);
    void PaintQuad(GeometryBatch& batch, const UiDrawItem& item);
    void AddQuad(GeometryBatch& batch, const UiDrawItem& item, const SpriteFrame& frame,
                 bool flat) const;
    void PaintNineSlice(GeometryBatch& batch, const UiDrawItem& item, const SpriteFrame& f);
    void PaintFan(GeometryBatch& batch, const UiDrawItem& item);
    // An item whose sprite the world registers as a vector sprite; false when it has none.
    bool PaintVector(GeometryBatch& batch, const UiDrawItem& item);
    // Whether the item's corners reach into the output (and its clip).
    bool OnScreen(const UiDrawItem& item) const;
    void PaintText(GeometryBatch& batch, const UiDrawItem& item);
    void SetClip(GeometryBatch& batch, const UiDrawItem* item);
    const SpriteFrame& FrameFor(const std::string& sprite) const;

    SDL_Renderer* renderer_;
    const SpriteAtlas& atlas_;
    TextTextures& text_;
    VectorSpriteCache& vectors_;
    TtfTextMeasurer measurer_;
    std::vector<UiDrawItem> items_;
    std::vector<UiDrawItem> worldLabels_;
    std::vector<Sprite2D> worldParticles_, canvasParticles_;
    float outW_ = 1, outH_ = 1, scaleX_ = 1, scaleY_ = 1;
    float cameraPixelsPerUnit_ = 1;
    World* world_ = nullptr;
    const MeshProjector* meshes_ = nullptr;
    bool clipped_ = false;
    SDL_Rect clip_{};
    const SDL_Rect* frame_ = nullptr;  // the part of the output being painted, when not all
    std::vector<SDL_Rect> bounds_;     // of items_
};

}  // namespace hexolo
