#pragma once

#include <SDL.h>

#include <vector>

#include "engine/render/Color.h"

namespace hexolo {

class MeshProjector;
struct ScreenTriangle;

// An axis-aligned rectangle in output pixels, y down.
struct PixelRect {
    float X = 0, Y = 0, W = 0, H = 0;
};

// Collects triangles that share one texture (or none) and hands them to SDL_RenderGeometry in
// one call. Switching texture flushes what was collected.
class GeometryBatch {
  public:
    explicit GeometryBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

    void SetTexture(SDL_Texture* texture);
    // Opaque triangles skip blending: SDL's software renderer fills them far faster.
    void AddTriangles(const std::vector<ScreenTriangle>& triangles);
    // A rectangle showing the texture's `uv` part (texture pixels), tinted.
    void AddQuad(const PixelRect& dst, const SDL_FRect& uv, const Color& tint);
    // Four corners (top left, top right, bottom right, bottom left) with their texture points.
    void AddQuad(const SDL_FPoint corners[4], const SDL_FPoint uvs[4], const Color& tint);
    void Flush();

    // With this on, upright textured quads are blitted (SDL_RenderCopy) instead of drawn as
    // triangles: SDL's software renderer blends triangles slowly, blits quickly.
    void SetBlitUprightQuads(bool on) { blitUpright_ = on; }

    size_t TrianglesDrawn() const { return drawn_; }
    void ResetCount() { drawn_ = 0; }

  private:
    SDL_Renderer* renderer_;
    void SetBlend(bool blend);
    bool TryBlit(const SDL_FPoint corners[4], const SDL_FPoint uvs[4], const Color& tint);

    SDL_Texture* texture_ = nullptr;
    bool blend_ = true;
    bool blitUpright_ = false;
    float texW_ = 1, texH_ = 1;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    size_t drawn_ = 0;
};

SDL_Color ToSdlColor(const Color& c);

}  // namespace hexolo
