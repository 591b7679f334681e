#include "engine/sdl/GeometryBatch.h"

#include <algorithm>
#include <cmath>

#include "engine/sdl/MeshProjector.h"

namespace hexolo {

namespace {

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

}  // namespace

SDL_Color ToSdlColor(const Color& c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

void GeometryBatch::SetTexture(SDL_Texture* texture) {
    if (texture == texture_) return;
    Flush();
    texture_ = texture;
    int w = 1, h = 1;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    texW_ = static_cast<float>(std::max(1, w));
    texH_ = static_cast<float>(std::max(1, h));
}

void GeometryBatch::SetBlend(bool blend) {
    if (blend == blend_) return;
    Flush();
    blend_ = blend;
}

void GeometryBatch::AddTriangles(const std::vector<ScreenTriangle>& triangles) {
    SetTexture(nullptr);
    if (!indices_.empty()) Flush();
    vertices_.reserve(vertices_.size() + triangles.size() * 3);
    for (const ScreenTriangle& t : triangles) {
        SDL_Color c = ToSdlColor(t.Fill);
        SetBlend(c.a < 255);
        for (int k = 0; k < 3; ++k) vertices_.push_back({{t.X[k], t.Y[k]}, c, {0, 0}});
    }
}

void GeometryBatch::AddQuad(const PixelRect& d, const SDL_FRect& uv, const Color& tint) {
    // Bottom left, top left, top right, bottom right, as the UI hands out corners.
    const SDL_FPoint corners[4] = {
        {d.X, d.Y + d.H}, {d.X, d.Y}, {d.X + d.W, d.Y}, {d.X + d.W, d.Y + d.H}};
    const SDL_FPoint uvs[4] = {
        {uv.x, uv.y + uv.h}, {uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}};
    AddQuad(corners, uvs, tint);
}

bool GeometryBatch::TryBlit(const SDL_FPoint c[4], const SDL_FPoint uv[4], const Color& tint) {
    // Upright: corners 0-1 and 2-3 share x, 1-2 and 3-0 share y, and the texture runs the same
    // way (no mirroring).
    auto upright = [](const SDL_FPoint p[4]) {
        return p[0].x == p[1].x && p[2].x == p[3].x && p[1].y == p[2].y && p[3].y == p[0].y;
    };
    if (!texture_ || !upright(c) || !upright(uv)) return false;
    float du = uv[2].x - uv[1].x, dv = uv[0].y - uv[1].y;
    if ((du != 0 && (c[2].x > c[1].x) != (du > 0)) || (dv != 0 && (c[0].y > c[1].y) != (dv > 0)))
        return false;
    Flush();
    SDL_FRect dst{std::min(c[0].x, c[2].x), std::min(c[0].y, c[1].y), std::abs(c[2].x - c[1].x),
                  std::abs(c[0].y - c[1].y)};
    float u0 = std::min(uv[0].x, uv[2].x), v0 = std::min(uv[0].y, uv[1].y);
    SDL_Rect src{static_cast<int>(std::lround(u0)), static_cast<int>(std::lround(v0)),
                 static_cast<int>(std::lround(std::abs(uv[2].x - uv[1].x))),
                 static_cast<int>(std::lround(std::abs(uv[0].y - uv[1].y)))};
    if (src.w <= 0 || src.h <= 0) {  // a flat colour: one texel stretched
        src.w = std::max(src.w, 1);
        src.h = std::max(src.h, 1);
    }
    SDL_Color color = ToSdlColor(tint);
    SDL_SetTextureColorMod(texture_, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture_, color.a);
    SDL_RenderCopyF(renderer_, texture_, &src, &dst);
    SDL_SetTextureColorMod(texture_, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture_, 255);
    ++drawn_;
    return true;
}

void GeometryBatch::AddQuad(const SDL_FPoint corners[4], const SDL_FPoint uvs[4],
                            const Color& tint) {
    if (tint.a <= 0) return;
    if (blitUpright_ && TryBlit(corners, uvs, tint)) return;
    SetBlend(true);
    // Indexed quads only make sense next to indexed quads: flush loose triangles first.
    if (indices_.empty() && !vertices_.empty()) Flush();
    SDL_Color c = ToSdlColor(tint);
    int base = static_cast<int>(vertices_.size());
    for (int k = 0; k < 4; ++k)
        vertices_.push_back({corners[k], c, {uvs[k].x / texW_, uvs[k].y / texH_}});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void GeometryBatch::Flush() {
    if (vertices_.empty()) return;
    SDL_SetRenderDrawBlendMode(renderer_, blend_ ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    int count = static_cast<int>(vertices_.size());
    if (indices_.empty()) {
        SDL_RenderGeometry(renderer_, texture_, vertices_.data(), count, nullptr, 0);
        drawn_ += vertices_.size() / 3;
    } else {
        SDL_RenderGeometry(renderer_, texture_, vertices_.data(), count, indices_.data(),
                           static_cast<int>(indices_.size()));
        drawn_ += indices_.size() / 3;
    }
    vertices_.clear();
    indices_.clear();
}

}  // namespace hexolo
