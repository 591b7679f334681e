#pragma once

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Color.h"
#include "engine/sdl/Backdrop.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/FrameDiff.h"
#include "engine/sdl/GeometryBatch.h"
#include "engine/sdl/MeshProjector.h"
#include "engine/sdl/SpanResolver.h"
#include "engine/sdl/SpriteAtlas.h"
#include "engine/sdl/UiPainter.h"

namespace hexolo {

// Draws a world on an SDL_Renderer: the meshes through the main camera, flat-shaded and sorted
// back to front, then the UI canvases on top, then the meshes under an AboveUi. Presenting is the
// caller's. Every frame is compared with the last one drawn (FrameDiff): when asked, an unchanged
// frame is not drawn again, and on a software renderer (whose target keeps its pixels) a changed
// one is drawn again only in the rectangles that changed.
class SdlRenderer : public Renderer {
  public:
    // Throws std::runtime_error when the atlas or the font cannot be loaded. `surface` is the
    // surface a software renderer draws into, when known: mesh spans are then written into it
    // directly, which is many times quicker than SDL filling them one rectangle at a time.
    SdlRenderer(SDL_Renderer* renderer, FontLibrary& fonts, SDL_Surface* surface = nullptr);

    void Draw(World& world) override;

    // How meshes are filled: triangles through SDL_RenderGeometry in painter's order (what a
    // GPU does best), or visible spans only (what SDL's software renderer needs to be quick).
    // Chosen from the renderer's kind unless set.
    enum class MeshFill { Triangles, Spans };
    void SetMeshFill(MeshFill fill) {
        fill_ = fill;
        batch_.SetBlitUprightQuads(fill == MeshFill::Spans);
    }
    MeshFill GetMeshFill() const { return fill_; }

    void SetClearColor(const Color& c) { backdrop_ = Backdrop::Flat(c); }
    // What shows where nothing is drawn; a flat colour unless set.
    void SetBackdrop(const Backdrop& backdrop) { backdrop_ = backdrop; }
    // When on, a frame whose draw lists equal the last one's is not drawn again
    // (LastDrawSkipped tells the caller it need not present), and on a software renderer only
    // what changed is drawn again (DirtyRects tells the caller what to present).
    void SetSkipUnchanged(bool on) {
        if (on && !skipUnchanged_) diff_.Forget();  // the next frame is drawn whole
        skipUnchanged_ = on;
    }
    void ForceRedraw() { diff_.Forget(); }
    bool LastDrawSkipped() const { return skipped_; }
    // The rectangles the last frame drew: the whole output, or only what changed.
    const std::vector<SDL_Rect>& DirtyRects() const { return dirty_; }
    bool LastDrawWhole() const { return whole_; }
    // The part of the output (0 to 1) that changed in the last frame, however it was drawn:
    // 0 when it was skipped, 1 when changes are not tracked.
    double LastChangedShare() const { return changedShare_; }
    // The surface the software renderer draws into, when it changes (a window's, after a
    // resize): spans and blits go straight into it. Null for none.
    void SetSurface(SDL_Surface* surface);
    // Mesh faces that faced the viewer in the last frame drawn, and the spans they became.
    size_t LastFaceCount() const { return lastFaces_; }
    size_t LastSpanCount() const { return fill_ == MeshFill::Spans ? spans_.SpanCount() : 0; }

    SDL_Renderer* Target() const { return renderer_; }
    const SpriteAtlas& Atlas() const { return atlas_; }
    const VectorSpriteCache& VectorSprites() const { return vectors_; }
    // Measures text as this renderer draws it (for layout outside a frame).
    TtfTextMeasurer& Measurer() { return ui_.Measurer(); }

  private:
    // Every face and UI item of this frame, for the frame difference.
    void CollectElements();
    // Draws the frame into `clip` (all of it when null).
    void DrawPart(int w, int h, const SDL_Rect* clip);
    // The part of a w x h output the rectangles cover (they do not overlap).
    static double ChangedShare(const std::vector<SDL_Rect>& rects, int w, int h);
    void AddFaceElements(const std::vector<ScreenFace>& faces);
    // Mesh faces, over the backdrop or over what is drawn already.
    void DrawFaces(const std::vector<ScreenFace>& faces, int w, int h, const SDL_Rect* clip,
                   bool backdrop);
    // The meshes through the span resolver: into the surface when there is one, else as rects.
    void FillSpans(const std::vector<ScreenFace>& faces, int w, int h, const SDL_Rect* clip,
                   bool backdrop);
    void Clear(int w, int h);

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;
    SpriteAtlas atlas_;
    TextTextures text_;
    VectorSpriteCache vectors_;
    GeometryBatch batch_;
    MeshProjector projector_;
    SpanResolver spans_;
    std::vector<SDL_Rect> rects_;
    UiPainter ui_;
    std::vector<ScreenFace> faces_;
    std::vector<ScreenFace> aboveUi_;  // drawn after the UI
    Backdrop backdrop_ = Backdrop::Flat(Color::FromHex(0x9fd3e8));
    BackdropImage backdropImage_;
    MeshFill fill_ = MeshFill::Triangles;
    bool skipUnchanged_ = false;
    bool skipped_ = false;
    bool whole_ = true;
    double changedShare_ = 1;
    bool keepsPixels_ = false;  // a software renderer: what is not drawn again stays
    FrameDiff diff_;
    std::vector<DrawnElement> elements_;
    std::vector<SDL_Rect> dirty_;
    Backdrop lastBackdrop_;
    size_t lastFaces_ = 0;
};

}  // namespace hexolo
