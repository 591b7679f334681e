#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <cstring>

namespace hexolo {

namespace {

// FNV-1a over raw bytes, folded 8 at a time: only has to notice that something moved.
uint64_t Mix(uint64_t h, const void* data, size_t size) {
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

}  // namespace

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
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
        fill_ = MeshFill::Spans;
    batch_.SetBlitUprightQuads(fill_ == MeshFill::Spans);
    const SpriteSheet& sheet = atlas_.Sheet();
    batch_.SetTexturePixels(atlas_.Texture(), sheet.Pixels().data(), sheet.Width(), sheet.Height());
    batch_.SetTargetSurface(surface_);
}

void SdlRenderer::FillSpans(int w, int h) {
    // Nothing queued before the meshes but the clear, which the span pass does itself when it
    // writes into the surface: every pixel is then written once.
    SDL_RenderFlush(renderer_);
    if (surface_ && surface_->w >= w && surface_->h >= h && SDL_LockSurface(surface_) == 0) {
        PixelTarget target{static_cast<uint32_t*>(surface_->pixels),
                           static_cast<size_t>(surface_->pitch) / 4, surface_->format};
        if (backdrop_.IsFlat())
            target.Background = &backdrop_.Top;
        else
            target.BackgroundImage =
                backdropImage_.Pixels(backdrop_, w, h, surface_->format).data();
        spans_.Resolve(faces_, projector_.Hulls(), projector_.HullPoints(), w, h, &target);
        SDL_UnlockSurface(surface_);
        return;
    }
    Clear(w, h);
    spans_.Resolve(faces_, projector_.Hulls(), projector_.HullPoints(), w, h);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    for (const auto& group : spans_.Opaque()) {
        if (group.Spans.empty()) continue;
        rects_.clear();
        for (const PixelSpan& s : group.Spans) rects_.push_back({s.X, s.Y, s.W, 1});
        SDL_Color c = ToSdlColor(group.Fill);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
        SDL_RenderFillRects(renderer_, rects_.data(), static_cast<int>(rects_.size()));
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const std::vector<PixelSpan>& rows = spans_.TranslucentRows();
    for (const SpanResolver::BlendSpans& part : spans_.TranslucentParts()) {
        rects_.clear();
        for (uint32_t i = part.First; i < part.First + part.Count; ++i)
            rects_.push_back({rows[i].X, rows[i].Y, rows[i].W, 1});
        SDL_Color c = ToSdlColor(part.Fill);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRects(renderer_, rects_.data(), static_cast<int>(rects_.size()));
    }
}

void SdlRenderer::Clear(int w, int h) {
    if (!backdrop_.IsFlat()) {
        if (SDL_Texture* texture = backdropImage_.Texture(renderer_, backdrop_, w, h)) {
            SDL_RenderCopy(renderer_, texture, nullptr, nullptr);
            return;
        }
    }
    SDL_Color c = ToSdlColor(backdrop_.Top);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
}

uint64_t SdlRenderer::HashFrame(int w, int h) const {
    uint64_t hash = 0xcbf29ce484222325ull;
    int size[2] = {w, h};
    hash = Mix(hash, size, sizeof size);
    hash = Mix(hash, &backdrop_, sizeof backdrop_);
    hash = Mix(hash, faces_.data(), faces_.size() * sizeof(ScreenFace));
    hash = ui_.Hash(hash);
    return hash | 1;  // never 0, which means "draw next time"
}

void SdlRenderer::Draw(World& world) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    projector_.Project(world, w, h, faces_);
    ui_.Collect(world, w, h, &projector_);

    if (skipUnchanged_) {
        uint64_t hash = HashFrame(w, h);
        skipped_ = hash == lastHash_;
        lastHash_ = hash;
        if (skipped_) return;
    }
    skipped_ = false;
    batch_.ResetCount();
    if (fill_ == MeshFill::Spans) {
        FillSpans(w, h);
    } else {
        Clear(w, h);
        batch_.AddFaces(faces_);
    }
    ui_.Paint(batch_);
    batch_.Flush();
    lastFaces_ = faces_.size();
    text_.EndFrame();
    vectors_.EndFrame();
    batch_.EndFrame();
}

}  // namespace hexolo
