/*
 * Gathers coloured triangles and textured quads into one vertex list and passes it to SDL when the
 * texture or blend mode changes, when loose triangles and indexed quads would mix, or when the
 * caller flushes. Upright quads can skip that list: they are tried first as a plain fill, then as
 * a blend straight into the target surface, then as an SDL blit. Those routes draw at once, so
 * pending triangles are flushed ahead of them to keep the painting order. Scaled blits share a
 * cache of stretched copies, which lasts as long as the known pixels stay the same and EndFrame
 * still finds the copies in recent use. The caller has to finish with Flush, or the last triangles
 * stay in the list.
 */
#include "engine/sdl/GeometryBatch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "engine/sdl/AreaShrink.h"
#include "engine/sdl/MeshProjector.h"
#include "engine/sdl/PixelFill.h"

namespace hexolo {

namespace {

// Rounds half away from zero like std::lround.
Uint8 Channel(float v) {
    // The clamp keeps the cast within a byte. 0.5 gives 127.5, truncated to 127 and then raised to
    // 128; 1.0 gives exactly 255 with no fraction left, so the +1 can't wrap round to 0.
    float s = std::clamp(v, 0.f, 1.f) * 255.f;
    auto i = static_cast<Uint8>(s);
    return s - static_cast<float>(i) >= 0.5f ? static_cast<Uint8>(i + 1) : i;
}

// Frames a stretched copy is kept without being used.
constexpr uint64_t kStretchedFrames = 120;

// One source pixel (channel R at byte `Ro`, and so on) blended over one RGBA32 pixel with colour
// and alpha modulation, in the same integer steps as SDL's blitters.
template <int Ro, int Go, int Bo, int Ao>
void BlendPixel(const uint8_t* s, uint8_t* d, unsigned mr, unsigned mg, unsigned mb, unsigned ma) {
    unsigned a = s[Ao] * ma / 255;
    if (a == 0) return;
    unsigned r = s[Ro] * mr / 255, g = s[Go] * mg / 255, b = s[Bo] * mb / 255;
    if (a == 255) {  // covers what is under it
        d[0] = static_cast<uint8_t>(r);
        d[1] = static_cast<uint8_t>(g);
        d[2] = static_cast<uint8_t>(b);
        d[3] = 255;
        return;
    }
    // Each product is rounded down on its own, and merging steps would change results. Source 200
    // at alpha 128 over 100: 200 * 128 / 255 = 100, keep = 127, 127 * 100 / 255 = 49, sum 149. The
    // first part is at most a and the second at most 255 - a, so the sum fits a byte.
    r = r * a / 255;
    g = g * a / 255;
    b = b * a / 255;
    const unsigned keep = 255 - a;
    d[0] = static_cast<uint8_t>(r + keep * d[0] / 255);
    d[1] = static_cast<uint8_t>(g + keep * d[1] / 255);
    d[2] = static_cast<uint8_t>(b + keep * d[2] / 255);
    d[3] = static_cast<uint8_t>(a + keep * d[3] / 255);
}

#ifdef __SSE2__
// x / 255 rounded down in every 16-bit lane, exact for any product of two bytes.
inline __m128i Div255(__m128i x) {
    // Avoids a division, which SSE2 lacks for integers. For 255 * 255 = 65025 the sum is 65025 + 1
    // + 254 = 65280, which still fits 16 bits, and shifting by 8 gives 255. For 254 it is 255,
    // which gives 0.
    const __m128i one = _mm_set1_epi16(1);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
}

// BlendPixel on two pixels at once, their channels widened to 16 bits; the same steps, so the
// same result (alpha 0 leaves a pixel, alpha 255 covers it, without a branch).
template <int Ro, int Go, int Bo, int Ao>
__m128i BlendTwo(__m128i src, __m128i dst, __m128i mod) {
    // Puts the source channels into the target's byte order, the low half for the first pixel and
    // the high half for the second.
    constexpr int kToRgba = _MM_SHUFFLE(Ao, Bo, Go, Ro);
    src = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, kToRgba), kToRgba);
    const __m128i tinted = Div255(_mm_mullo_epi16(src, mod));
    constexpr int kAlpha = _MM_SHUFFLE(3, 3, 3, 3);
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(tinted, kAlpha), kAlpha);
    // _mm_set_epi16 names the highest lane first, so the set lanes are 3 and 7, the alpha of each
    // pixel.
    const __m128i alphaLane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    __m128i cover = Div255(_mm_mullo_epi16(tinted, a));
    // Colour is multiplied by alpha, but alpha itself must not be: 128 would turn into 128 * 128 /
    // 255 = 64. The alpha lanes are therefore taken from before that product.
    cover = _mm_or_si128(_mm_andnot_si128(alphaLane, cover), _mm_and_si128(alphaLane, tinted));
    // With a = 0 the cover is 0 and keep is 255, which returns the target unchanged; with a = 255
    // keep is 0 and only the tinted source remains.
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return _mm_add_epi16(cover, Div255(_mm_mullo_epi16(keep, dst)));
}
#endif

// Blends `w` x `h` source pixels over RGBA32 pixels with BlendPixel.
template <int Ro, int Go, int Bo, int Ao>
void Blend(const uint8_t* src, int srcPitch, uint8_t* dst, int dstPitch, int w, int h,
           SDL_Color mod) {
    const unsigned mr = mod.r, mg = mod.g, mb = mod.b, ma = mod.a;
    for (int y = 0; y < h; ++y) {
        const uint8_t* s = src + static_cast<ptrdiff_t>(y) * srcPitch;
        uint8_t* d = dst + static_cast<ptrdiff_t>(y) * dstPitch;
        int x = 0;
#ifdef __SSE2__
        const __m128i zero = _mm_setzero_si128();
        const __m128i m =
            _mm_set_epi16(static_cast<short>(ma), static_cast<short>(mb), static_cast<short>(mg),
                          static_cast<short>(mr), static_cast<short>(ma), static_cast<short>(mb),
                          static_cast<short>(mg), static_cast<short>(mr));
        // Four pixels fill one 16-byte register. A row of 10 takes two rounds here and leaves x at
        // 8, so the scalar loop below does the last two; without SSE2 that loop does the whole
        // row.
        for (; x + 4 <= w; x += 4) {
            const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * x));
            // Only a shortcut: four pixels of zero bytes would leave the target as it is anyway.
            // Pixels with alpha 0 but some colour go through the blend and come out the same.
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(in, zero)) == 0xffff) continue;  // clear
            auto* at = reinterpret_cast<__m128i*>(d + 4 * x);
            const __m128i under = _mm_loadu_si128(at);
            const __m128i lo = BlendTwo<Ro, Go, Bo, Ao>(_mm_unpacklo_epi8(in, zero),
                                                        _mm_unpacklo_epi8(under, zero), m);
            const __m128i hi = BlendTwo<Ro, Go, Bo, Ao>(_mm_unpackhi_epi8(in, zero),
                                                        _mm_unpackhi_epi8(under, zero), m);
            // Packing saturates, but the sums are already at most 255, so no value is altered.
            _mm_storeu_si128(at, _mm_packus_epi16(lo, hi));
        }
#endif
        for (; x < w; ++x) BlendPixel<Ro, Go, Bo, Ao>(s + 4 * x, d + 4 * x, mr, mg, mb, ma);
    }
}

}  // namespace

SDL_Color ToSdlColor(const Color& c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

void GeometryBatch::SetTexture(SDL_Texture* texture) {
    if (texture == texture_) return;
    // Must come before texture_ changes: the collected vertices hold texture coordinates already
    // divided by the old texture's size.
    Flush();
    texture_ = texture;
    // A size of 1 x 1 stands in when there is no texture, so AddQuad never divides by zero.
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

void GeometryBatch::AddFaces(const std::vector<ScreenFace>& faces) {
    SetTexture(nullptr);
    // Loose triangles add no indices, and Flush draws by index alone once there are any, so faces
    // appended to untextured quads would not be drawn.
    if (!indices_.empty()) Flush();
    // A face of four corners gives the triangles 0-1-2 and 0-2-3; one with fewer than three gives
    // none. Faces keep their order, and each change between opaque and translucent costs a flush.
    for (const ScreenFace& f : faces) {
        SDL_Color c = ToSdlColor(f.Fill);
        SetBlend(c.a < 255);
        // A fan from the first corner: the face is convex.
        for (uint32_t k = 1; k + 1 < f.Count; ++k)
            for (uint32_t n : {0u, k, k + 1}) vertices_.push_back({{f.X[n], f.Y[n]}, c, {0, 0}});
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

// Returns false only before anything has been drawn or flushed, so AddQuad can still collect the
// quad as triangles. Past the flush, one of the routes below takes it.
bool GeometryBatch::TryBlit(const SDL_FPoint c[4], const SDL_FPoint uv[4], const Color& tint) {
    // Upright: corners 0-1 and 2-3 share x, 1-2 and 3-0 share y, and the texture runs the same
    // way (no mirroring).
    auto upright = [](const SDL_FPoint p[4]) {
        // The comparison is exact, so even a slight rotation sends the quad to the triangle path.
        return p[0].x == p[1].x && p[2].x == p[3].x && p[1].y == p[2].y && p[3].y == p[0].y;
    };
    if (!texture_ || !upright(c) || !upright(uv)) return false;
    float du = uv[2].x - uv[1].x, dv = uv[0].y - uv[1].y;
    // A zero span in the texture has no direction and passes, which lets a quad stretched from a
    // single texel through.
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
    // Edges rounded to whole pixels on every path, so that pieces meeting in floats (a
    // panel's slices at a fractional scale) meet without a gap or an overlap.
    const SDL_Rect to = Snapped(dst);
    // FillDirect writes memory without regard to SDL's clip, so the rectangle has to lie inside
    // it. Unclipped also turns away empty rectangles.
    if (color.a == 255 && OpaqueWhite(src) && Unclipped(to)) {
        // A plain colour: blending an opaque white texel tinted gives the tint.
        if (FillDirect(to, color)) {
            ++drawn_;
            return true;
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, 255);
        SDL_RenderFillRect(renderer_, &to);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        ++drawn_;
        return true;
    }
    if (BlendDirect(src, dst, color)) {
        ++drawn_;
        return true;
    }
    SDL_Texture* texture = texture_;
    const SDL_Rect* part = &src;
    // The copy already has the target size and holds just this part, so it is blitted whole and
    // SDL has nothing left to scale.
    if (const Stretched* copy = StretchedCopy(src, dst)) {
        texture = copy->Texture.get();
        part = nullptr;
    }
    // Modulation is stored in the texture and outlasts the call, so it is set back to neutral
    // after the copy.
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_RenderCopy(renderer_, texture, part, &to);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    // A blit counts as one, while the same quad drawn as triangles adds two in Flush.
    ++drawn_;
    return true;
}

void GeometryBatch::SetTexturePixels(SDL_Texture* texture, const uint8_t* pixels, int width,
                                     int height) {
    // The keys hold the texture's pointer and sizes but nothing about its content, so copies of
    // the old pixels would still be found. Call this again whenever the pixels change.
    stretched_.clear();
    pixelsOf_ = texture;
    pixels_ = pixels;
    pixelsW_ = width;
    pixelsH_ = height;
}

void GeometryBatch::EndFrame() {
    ++frame_;
    // A copy last used in frame 10 is kept through frame 130 and dropped when the count reaches
    // 131.
    std::erase_if(stretched_,
                  [&](const auto& e) { return e.second.LastUsed + kStretchedFrames < frame_; });
}

bool GeometryBatch::OpaqueWhite(const SDL_Rect& src) const {
    if (!pixels_ || texture_ != pixelsOf_ || src.w != 1 || src.h != 1 || src.x < 0 || src.y < 0 ||
        src.x >= pixelsW_ || src.y >= pixelsH_)
        return false;
    const uint8_t* p = pixels_ + (static_cast<size_t>(src.y) * pixelsW_ + src.x) * 4;
    return p[0] == 255 && p[1] == 255 && p[2] == 255 && p[3] == 255;
}

SDL_Rect GeometryBatch::Snapped(const SDL_FRect& r) {
    auto nearest = [](float v) { return static_cast<int>(std::floor(v + 0.5f)); };
    const int x0 = nearest(r.x), y0 = nearest(r.y);
    return {x0, y0, nearest(r.x + r.w) - x0, nearest(r.y + r.h) - y0};
}

bool GeometryBatch::Unclipped(const SDL_Rect& rect) const {
    SDL_Rect bounds{0, 0, 0, 0};
    if (SDL_RenderIsClipEnabled(renderer_))
        SDL_RenderGetClipRect(renderer_, &bounds);
    else
        SDL_GetRendererOutputSize(renderer_, &bounds.w, &bounds.h);
    return rect.w > 0 && rect.h > 0 && rect.x >= bounds.x && rect.y >= bounds.y &&
           rect.x + rect.w <= bounds.x + bounds.w && rect.y + rect.h <= bounds.y + bounds.h;
}

void GeometryBatch::SetTargetSurface(SDL_Surface* surface) {
    target_ = nullptr;
    if (surface == nullptr) return;
    const Uint32 format = surface->format->format;
    // Bytes R, G, B, A in memory, or B, G, R and alpha (or unused) as a window's surface has.
    const bool bgra = SDL_BYTEORDER == SDL_LIL_ENDIAN &&
                      (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888);
    // Any other format leaves target_ null, and FillDirect and BlendDirect then return false so
    // that SDL draws instead. Only the pointer is kept, so the surface has to live until another
    // one, or null, is set.
    if (format == SDL_PIXELFORMAT_RGBA32 || bgra) target_ = surface;
    targetBgra_ = bgra;
}

bool GeometryBatch::FillDirect(const SDL_Rect& rect, SDL_Color color) {
    if (!target_) return false;
    SDL_RenderFlush(renderer_);  // what was queued before lies under the rectangle
    if (SDL_MUSTLOCK(target_) && SDL_LockSurface(target_) != 0) return false;
    const Uint32 pixel = SDL_MapRGBA(target_->format, color.r, color.g, color.b, 255);
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        // The pitch counts bytes and may exceed the row's pixels, so the row is found in bytes
        // before the cast.
        auto* row = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(target_->pixels) +
                                              static_cast<ptrdiff_t>(y) * target_->pitch);
        FillPixels(row + rect.x, rect.w, pixel);
    }
    if (SDL_MUSTLOCK(target_)) SDL_UnlockSurface(target_);
    return true;
}

bool GeometryBatch::BlendDirect(const SDL_Rect& part, const SDL_FRect& dst, SDL_Color tint) {
    if (!target_ || !pixels_ || texture_ != pixelsOf_) return false;
    SDL_Rect src;
    const SDL_Rect whole{0, 0, pixelsW_, pixelsH_};
    // Keeps reads within the known pixels when the part reaches over the sheet's edge.
    if (!SDL_IntersectRect(&part, &whole, &src)) return false;
    const SDL_Rect to = Snapped(dst);
    if (!Unclipped(to)) return false;
    const Stretched* copy = nullptr;
    // At equal size the sheet's own pixels are blended; a 64 x 64 part going to 48 x 48 needs a
    // stretched copy first.
    if (to.w != src.w || to.h != src.h) {
        copy = StretchedCopy(src, dst);
        if (!copy) return false;
    }
    // What SDL queued before (the clear, the meshes) must land first.
    SDL_RenderFlush(renderer_);
    if (SDL_MUSTLOCK(target_) && SDL_LockSurface(target_) != 0) return false;
    uint8_t* out = static_cast<uint8_t*>(target_->pixels) +
                   static_cast<ptrdiff_t>(to.y) * target_->pitch + static_cast<ptrdiff_t>(to.x) * 4;
    // The template picks, for each byte of the target in turn, where the source keeps it; the
    // tint follows the target's byte order.
    if (targetBgra_) tint = {tint.b, tint.g, tint.r, tint.a};
    if (copy) {
        // ARGB8888 words: blue in the lowest byte.
        const auto* in = reinterpret_cast<const uint8_t*>(copy->Pixels.data());
        const int pitch = copy->Width * 4;
        if constexpr (SDL_BYTEORDER == SDL_LIL_ENDIAN) {
            // The copy and this target both start with blue, so the bytes map straight across. An
            // RGBA target finds its red at byte 2 of the copy.
            if (targetBgra_)
                Blend<0, 1, 2, 3>(in, pitch, out, target_->pitch, to.w, to.h, tint);
            else
                Blend<2, 1, 0, 3>(in, pitch, out, target_->pitch, to.w, to.h, tint);
        } else {
            // In big-endian memory an ARGB word starts with alpha, so red is at byte 1.
            Blend<1, 2, 3, 0>(in, pitch, out, target_->pitch, to.w, to.h, tint);
        }
    } else {
        const uint8_t* in = pixels_ + (static_cast<size_t>(src.y) * pixelsW_ + src.x) * 4;
        if (targetBgra_)
            Blend<2, 1, 0, 3>(in, pixelsW_ * 4, out, target_->pitch, to.w, to.h, tint);
        else
            Blend<0, 1, 2, 3>(in, pixelsW_ * 4, out, target_->pitch, to.w, to.h, tint);
    }
    if (SDL_MUSTLOCK(target_)) SDL_UnlockSurface(target_);
    return true;
}

const GeometryBatch::Stretched* GeometryBatch::StretchedCopy(const SDL_Rect& part,
                                                             const SDL_FRect& dst) {
    if (!pixels_ || texture_ != pixelsOf_) return nullptr;
    SDL_Rect src;
    const SDL_Rect whole{0, 0, pixelsW_, pixelsH_};
    if (!SDL_IntersectRect(&part, &whole, &src)) return nullptr;
    const SDL_Rect to = Snapped(dst);
    if (to.w <= 0 || to.h <= 0 || (to.w == src.w && to.h == src.h) || !Unclipped(to))
        return nullptr;
    // The position on screen is not in the key, so a moving picture reuses one copy, while each
    // new size on screen makes another.
    StretchKey key{texture_, src.x, src.y, src.w, src.h, to.w, to.h};
    auto it = stretched_.find(key);
    if (it == stretched_.end()) {
        // The steps SDL takes for a scaled, blended blit, up to the blend itself; a part shrunk
        // to less than two thirds is averaged over its area instead.
        SdlSurfacePtr sheet(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels_),
                                                               pixelsW_, pixelsH_, 32, pixelsW_ * 4,
                                                               SDL_PIXELFORMAT_RGBA32));
        // The part is cut out on its own, so scaling can't mix in neighbouring pictures from the
        // sheet.
        SdlSurfacePtr cut(
            SDL_CreateRGBSurfaceWithFormat(0, src.w, src.h, 32, SDL_PIXELFORMAT_ARGB8888));
        SdlSurfacePtr wide(
            SDL_CreateRGBSurfaceWithFormat(0, to.w, to.h, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!sheet || !cut || !wide) return nullptr;
        // Without blending, the blit carries colour and alpha over unchanged and only converts the
        // format.
        SDL_SetSurfaceBlendMode(sheet.get(), SDL_BLENDMODE_NONE);
        SDL_Rect origin{0, 0, src.w, src.h};
        if (SDL_BlitSurface(sheet.get(), &src, cut.get(), &origin) != 0) return nullptr;
        if (WantsAreaShrink(src.w, src.h, to.w, to.h)) {
            ShrinkArea(static_cast<const uint32_t*>(cut->pixels), src.w, src.h, cut->pitch / 4,
                       static_cast<uint32_t*>(wide->pixels), to.w, to.h, wide->pitch / 4);
        } else if (SDL_SoftStretchLinear(cut.get(), nullptr, wide.get(), nullptr) != 0) {
            return nullptr;
        }
        SdlTexturePtr texture(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                SDL_TEXTUREACCESS_STATIC, to.w, to.h));
        // Nothing has been stored yet, so after a failure the next call tries again.
        if (!texture || SDL_UpdateTexture(texture.get(), nullptr, wide->pixels, wide->pitch) != 0)
            return nullptr;
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        Stretched entry{std::move(texture), {}, to.w, to.h, 0};
        entry.Pixels.resize(static_cast<size_t>(to.w) * to.h);
        // Copied row by row because the surface's rows may be padded, while Pixels is tightly
        // packed.
        for (int y = 0; y < to.h; ++y)
            std::memcpy(entry.Pixels.data() + static_cast<size_t>(y) * to.w,
                        static_cast<const uint8_t*>(wide->pixels) + y * wide->pitch,
                        static_cast<size_t>(to.w) * 4);
        it = stretched_.emplace(key, std::move(entry)).first;
    }
    // Stamped on creation and on each reuse. Map entries don't move when others are added, so the
    // pointer holds until EndFrame drops the copy or SetTexturePixels clears the cache.
    it->second.LastUsed = frame_;
    return &it->second;
}

void GeometryBatch::AddQuad(const SDL_FPoint corners[4], const SDL_FPoint uvs[4],
                            const Color& tint) {
    if (tint.a <= 0) return;
    if (blitUpright_ && TryBlit(corners, uvs, tint)) return;
    SetBlend(true);
    // Indexed quads only make sense next to indexed quads: flush loose triangles first.
    if (indices_.empty() && !vertices_.empty()) Flush();
    SDL_Color c = ToSdlColor(tint);
    // Indices count from the start of the batch: a second quad has base 4 and adds 4, 5, 6 and 4,
    // 6, 7.
    int base = static_cast<int>(vertices_.size());
    for (int k = 0; k < 4; ++k)
        vertices_.push_back({corners[k], c, {uvs[k].x / texW_, uvs[k].y / texH_}});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void GeometryBatch::Flush() {
    if (vertices_.empty()) return;
    SDL_SetRenderDrawBlendMode(renderer_, blend_ ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    int count = static_cast<int>(vertices_.size());
    // An empty index list marks a batch of loose triangles, three vertices each. Both lists are
    // cleared together below, so the next batch can be of either kind.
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
