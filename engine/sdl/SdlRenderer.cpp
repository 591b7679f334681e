/*
 * Turns a world into a frame on an SDL_Renderer. Draw projects the meshes and collects the UI,
 * compares both with the last frame if unchanged frames may be skipped, and hands each area to
 * redraw to DrawPart, which paints backdrop and meshes, then the UI, then the meshes above it.
 * Meshes go out as triangles through the batch, or as visible spans written into the surface or
 * filled as rectangles. The parts of a frame share one set of projected faces, so projection comes
 * before any drawing.
 */
#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

namespace hexolo {

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, FontLibrary& fonts, SDL_Surface* surface)
    : renderer_(renderer),
      surface_(surface && surface->format->BytesPerPixel == 4 ? surface : nullptr),
      atlas_(renderer),
      text_(renderer, fonts),
      vectors_(renderer),
      batch_(renderer),
      ui_(renderer, atlas_, text_, fonts, vectors_) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
        fill_ = MeshFill::Spans;
        keepsPixels_ = true;
    }
    // The batch follows the fill chosen here; SetMeshFill repeats this call so that the two stay
    // in step.
    batch_.SetBlitUprightQuads(fill_ == MeshFill::Spans);
    const SpriteSheet& sheet = atlas_.Sheet();
    batch_.SetTexturePixels(atlas_.Texture(), sheet.Pixels().data(), sheet.Width(), sheet.Height());
    batch_.SetTargetSurface(surface_);
}

void SdlRenderer::SetSurface(SDL_Surface* surface) {
    // Spans are written as 32-bit pixels, so a surface of any other depth counts as none and the
    // meshes go through SDL rectangles instead.
    if (surface != nullptr && surface->format->BytesPerPixel != 4) surface = nullptr;
    if (surface == surface_) return;
    surface_ = surface;
    batch_.SetTargetSurface(surface_);
}

void SdlRenderer::FillSpans(const std::vector<ScreenFace>& faces, int w, int h,
                            const SDL_Rect* clip, bool backdrop) {
    // Nothing queued before the meshes but the clear, which the span pass does itself when it
    // writes into the surface: every pixel is then written once.
    SDL_RenderFlush(renderer_);
    // A surface smaller than the output would be written past its end, so it takes the rectangle
    // path below, as does one that cannot be locked.
    if (surface_ && surface_->w >= w && surface_->h >= h && SDL_LockSurface(surface_) == 0) {
        PixelTarget target{static_cast<uint32_t*>(surface_->pixels),
                           static_cast<size_t>(surface_->pitch) / 4, surface_->format};
        // Without the backdrop, the faces go over what is there.
        if (backdrop && backdrop_.IsFlat())
            target.Background = &backdrop_.Top;
        else if (backdrop)
            target.BackgroundImage =
                backdropImage_.Pixels(backdrop_, w, h, surface_->format).data();
        // With a target, Resolve writes the opaque spans, the backdrop in the gaps and the
        // translucent faces itself. It needs the clip passed in, since direct writes bypass the
        // renderer's clip rectangle.
        spans_.Resolve(faces, projector_.Hulls(), projector_.HullPoints(), w, h, &target, clip);
        SDL_UnlockSurface(surface_);
        return;
    }
    if (backdrop) Clear(w, h);
    spans_.Resolve(faces, projector_.Hulls(), projector_.HullPoints(), w, h, nullptr, clip);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    for (const auto& group : spans_.Opaque()) {
        // The resolver keeps a colour's group from frame to frame and empties only its spans, so
        // groups without any are normal.
        if (group.Spans.empty()) continue;
        rects_.clear();
        for (const PixelSpan& s : group.Spans) rects_.push_back({s.X, s.Y, s.W, 1});
        SDL_Color c = ToSdlColor(group.Fill);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
        SDL_RenderFillRects(renderer_, rects_.data(), static_cast<int>(rects_.size()));
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const std::vector<PixelSpan>& rows = spans_.TranslucentRows();
    // Translucent parts come farthest first and must follow all the opaque spans, since each
    // blends with what is already there.
    for (const SpanResolver::BlendSpans& part : spans_.TranslucentParts()) {
        rects_.clear();
        for (uint32_t i = part.First; i < part.First + part.Count; ++i)
            rects_.push_back({rows[i].X, rows[i].Y, rows[i].W, 1});
        SDL_Color c = ToSdlColor(part.Fill);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRects(renderer_, rects_.data(), static_cast<int>(rects_.size()));
    }
}

void SdlRenderer::DrawFaces(const std::vector<ScreenFace>& faces, int w, int h,
                            const SDL_Rect* clip, bool backdrop) {
    if (fill_ == MeshFill::Spans) {
        FillSpans(faces, w, h, clip, backdrop);
        return;
    }
    if (backdrop) Clear(w, h);
    batch_.AddFaces(faces);
    batch_.Flush();
}

void SdlRenderer::Clear(int w, int h) {
    if (!backdrop_.IsFlat()) {
        // Without a texture, the fill below paints the backdrop's top colour instead.
        if (SDL_Texture* texture = backdropImage_.Texture(renderer_, backdrop_, w, h)) {
            SDL_RenderCopy(renderer_, texture, nullptr, nullptr);
            return;
        }
    }
    // A fill, not SDL_RenderClear, which would ignore the clip.
    SDL_Color c = ToSdlColor(backdrop_.Top);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderFillRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::CollectElements() {
    elements_.clear();
    AddFaceElements(faces_);
    ui_.AddElements(elements_);
    AddFaceElements(aboveUi_);
}

void SdlRenderer::AddFaceElements(const std::vector<ScreenFace>& faces) {
    for (const ScreenFace& f : faces) {
        // Only the corners in use are hashed, along with the colour, so a face that moves or
        // changes colour gets another hash.
        uint64_t h = MixBytes(kMixSeed, f.X, sizeof(float) * f.Count);
        h = MixBytes(h, f.Y, sizeof(float) * f.Count);
        h = MixValue(h, f.Fill);
        float x0 = f.X[0], x1 = f.X[0], y0 = f.Y[0], y1 = f.Y[0];
        for (uint32_t k = 1; k < f.Count; ++k) {
            x0 = std::min(x0, f.X[k]);
            x1 = std::max(x1, f.X[k]);
            y0 = std::min(y0, f.Y[k]);
            y1 = std::max(y1, f.Y[k]);
        }
        // Corners are truncated before the fill: a pixel of margin covers either rounding.
        elements_.push_back({h, BoxAround(x0, y0, x1, y1, 2)});
    }
}

// For example, one 54 x 96 rectangle in a 540 x 960 output gives 5184 / 518400 = 0.01. An empty
// output counts as wholly changed, which also avoids dividing by zero.
double SdlRenderer::ChangedShare(const std::vector<SDL_Rect>& rects, int w, int h) {
    if (w <= 0 || h <= 0) return 1;
    double area = 0;
    for (const SDL_Rect& r : rects) area += static_cast<double>(r.w) * r.h;
    return std::min(1.0, area / (static_cast<double>(w) * h));
}

void SdlRenderer::DrawPart(int w, int h, const SDL_Rect* clip) {
    // Limits what goes through SDL; the same clip is also passed down for the spans that go
    // straight into the surface.
    SDL_RenderSetClipRect(renderer_, clip);
    DrawFaces(faces_, w, h, clip, true);
    ui_.Paint(batch_, clip);
    // The batched UI must go out before the next faces are drawn, or they could end up beneath it.
    batch_.Flush();
    if (!aboveUi_.empty()) DrawFaces(aboveUi_, w, h, clip, false);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::Draw(World& world) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    projector_.Project(world, w, h, faces_, &aboveUi_);
    ui_.Collect(world, w, h, &projector_);
    if (skipUnchanged_) {
        CollectElements();
        // The backdrop is not among the elements, so a change of it alone would pass for an
        // unchanged frame unless the comparison starts afresh.
        if (!(backdrop_ == lastBackdrop_)) diff_.Forget();
        lastBackdrop_ = backdrop_;
        const std::vector<SDL_Rect>& changed = diff_.Update(elements_, w, h);
        skipped_ = changed.empty();
        changedShare_ = diff_.Whole() ? 1.0 : ChangedShare(changed, w, h);
        // A skipped frame leaves dirty_, whole_ and the face count as the last drawn frame set
        // them, so callers check LastDrawSkipped first.
        if (skipped_) return;
        // Only a target that keeps its pixels can be drawn again in parts.
        whole_ = !keepsPixels_ || diff_.Whole();
        if (!whole_) dirty_ = changed;
    } else {
        skipped_ = false;
        whole_ = true;
        changedShare_ = 1;
    }
    if (whole_) dirty_.assign(1, SDL_Rect{0, 0, w, h});
    batch_.ResetCount();
    if (whole_) {
        DrawPart(w, h, nullptr);
    } else {
        // Each rectangle goes through all the faces and UI again under its own clip.
        for (const SDL_Rect& rect : dirty_) DrawPart(w, h, &rect);
    }
    lastFaces_ = faces_.size() + aboveUi_.size();
    // Once per drawn frame, after its last part, not once per rectangle.
    text_.EndFrame();
    vectors_.EndFrame();
    batch_.EndFrame();
}

}  // namespace hexolo
