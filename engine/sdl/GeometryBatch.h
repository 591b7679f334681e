#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "engine/render/Color.h"
#include "engine/sdl/SdlContext.h"

namespace hexolo {

class MeshProjector;
struct ScreenFace;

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
    void AddFaces(const std::vector<ScreenFace>& faces);
    // A rectangle showing the texture's `uv` part (texture pixels), tinted.
    void AddQuad(const PixelRect& dst, const SDL_FRect& uv, const Color& tint);
    // Four corners (top left, top right, bottom right, bottom left) with their texture points.
    void AddQuad(const SDL_FPoint corners[4], const SDL_FPoint uvs[4], const Color& tint);
    void Flush();

    // With this on, upright textured quads are blitted (SDL_RenderCopy) instead of drawn as
    // triangles: SDL's software renderer blends triangles slowly, blits quickly.
    void SetBlitUprightQuads(bool on) { blitUpright_ = on; }
    // `pixels` (RGBA, `width` x `height`, kept alive by the caller) are what `texture` holds.
    // Blits from it that scale are then done from stretched copies made once and kept, which
    // gives the same pixels as SDL stretching the part again in every frame.
    void SetTexturePixels(SDL_Texture* texture, const uint8_t* pixels, int width, int height);
    // The software renderer's surface (RGBA32, or a window's ARGB8888 / RGB888): unclipped
    // blits from the known pixels are then blended straight into it, as SDL's blitters blend,
    // without going through SDL.
    void SetTargetSurface(SDL_Surface* surface);
    // Stretched copies not used for a while are let go.
    void EndFrame();

    size_t TrianglesDrawn() const { return drawn_; }
    void ResetCount() { drawn_ = 0; }

  private:
    // A part of a texture stretched to a whole number of pixels.
    using StretchKey = std::tuple<SDL_Texture*, int, int, int, int, int, int>;
    struct Stretched {
        SdlTexturePtr Texture;
        std::vector<uint32_t> Pixels;  // ARGB8888, Width x Height
        int Width = 0, Height = 0;
        uint64_t LastUsed = 0;
    };

    SDL_Renderer* renderer_;
    void SetBlend(bool blend);
    bool TryBlit(const SDL_FPoint corners[4], const SDL_FPoint uvs[4], const Color& tint);
    // The stretched copy to blit in place of `src` scaled to `dst`, or nullptr when SDL must
    // scale it itself (no pixels known, not scaled, or cut by the clip).
    const Stretched* StretchedCopy(const SDL_Rect& src, const SDL_FRect& dst);
    // Blends known pixels into the target surface; false when that cannot be done here.
    bool BlendDirect(const SDL_Rect& src, const SDL_FRect& dst, SDL_Color tint);
    // Fills an unclipped rectangle of the target surface with an opaque colour; false when
    // there is no target surface.
    bool FillDirect(const SDL_Rect& rect, SDL_Color color);
    // Whether all of `rect` lands inside the clip (or the output).
    bool Unclipped(const SDL_Rect& rect) const;
    // Whether `src` is one opaque white texel of the known pixels.
    bool OpaqueWhite(const SDL_Rect& src) const;
    // Where a blit or fill goes: the rectangle's edges rounded to the nearest whole pixels.
    static SDL_Rect Snapped(const SDL_FRect& r);

    SDL_Texture* texture_ = nullptr;
    bool blend_ = true;
    bool blitUpright_ = false;
    float texW_ = 1, texH_ = 1;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    size_t drawn_ = 0;
    SDL_Surface* target_ = nullptr;
    bool targetBgra_ = false;  // the target's bytes run B, G, R, A
    SDL_Texture* pixelsOf_ = nullptr;
    const uint8_t* pixels_ = nullptr;
    int pixelsW_ = 0, pixelsH_ = 0;
    std::map<StretchKey, Stretched> stretched_;
    uint64_t frame_ = 0;
};

SDL_Color ToSdlColor(const Color& c);

}  // namespace hexolo
