/*
 * Paints the UI, particles and scene labels as textured quads in output pixels. Collect comes
 * first: it sets the scales and fills the lists that the other calls read. AddElements then gives
 * each entry a hash and a box, and keeps the items' boxes for Paint, which uses them to skip what
 * lies outside a partial frame; they are matched by index, so they must come from the same
 * Collect. Paint draws world particles, then labels and UI items, then canvas particles, and
 * flushes the batch whenever the clip changes.
 */
#include "engine/sdl/UiPainter.h"

#include "engine/render/WorldLabel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/sdl/MeshProjector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ParticleEmitter.h"

namespace hexolo {

namespace {

// The length goes in first so that neighbouring strings cannot run together: "ab" then "c" is
// mixed differently from "a" then "bc".
uint64_t MixString(uint64_t h, const std::string& s) {
    return MixBytes(MixValue(h, s.size()), s.data(), s.size());
}

float CanvasScale(const UiDrawItem& item) {
    if (!item.Source) return 1;
    const Canvas* canvas = item.Source->GetComponentInParent<Canvas>();
    return canvas ? canvas->ScaleFactor() : 1.f;
}

}  // namespace

UiPainter::UiPainter(SDL_Renderer* renderer, const SpriteAtlas& atlas, TextTextures& text,
                     FontLibrary& fonts, VectorSpriteCache& vectors)
    : renderer_(renderer), atlas_(atlas), text_(text), vectors_(vectors), measurer_(fonts) {}

// Screen y grows upwards and output y downwards. With a screen 1000 high on an output of 2000, y
// 900 becomes 2000 - 900 * 2 = 200.
SDL_FPoint UiPainter::ToOutput(Vec2 screen) const {
    return {screen.x * scaleX_, outH_ - screen.y * scaleY_};
}

// Gives texels rather than 0 to 1 coordinates, with v flipped: v 1 is the frame's top row.
SDL_FPoint UiPainter::AtlasPoint(const SpriteFrame& f, Vec2 uv) const {
    return {static_cast<float>(f.X) + uv.x * static_cast<float>(f.W),
            static_cast<float>(f.Y) + (1.f - uv.y) * static_cast<float>(f.H)};
}

// Both an empty and an unknown name fall back to the solid sprite, so the item is still drawn, as
// a plain tinted shape.
const SpriteFrame& UiPainter::FrameFor(const std::string& sprite) const {
    const SpriteFrame* f = sprite.empty() ? nullptr : atlas_.Find(sprite);
    return f ? *f : atlas_.White();
}

void UiPainter::Collect(World& world, int outputWidth, int outputHeight,
                        const MeshProjector* meshes) {
    world_ = &world;
    meshes_ = meshes;
    outW_ = static_cast<float>(outputWidth);
    outH_ = static_cast<float>(outputHeight);
    // A screen size of zero counts as one, which keeps the division defined.
    scaleX_ = outW_ / static_cast<float>(std::max(1, world.ScreenWidth()));
    scaleY_ = outH_ / static_cast<float>(std::max(1, world.ScreenHeight()));
    // Must come before the items are collected, since their layout measures text through this
    // measurer.
    measurer_.SetOutputScale(scaleY_);

    UiDrawOptions options;
    options.Measurer = &measurer_;
    // Atlas names win over vector sprites of the same name, the same order as in painting; 0
    // stands for an unknown aspect.
    options.SpriteAspect = [this, &world](std::string_view name) {
        if (const SpriteFrame* f = atlas_.Find(name))
            return f->H > 0 ? static_cast<float>(f->W) / static_cast<float>(f->H) : 0.f;
        const VectorSprite* vector = world.VectorSprites().Find(name);
        return vector != nullptr ? vector->Aspect() : 0.f;
    };
    items_ = CollectUiDrawItems(world, options);

    worldParticles_.clear();
    canvasParticles_.clear();
    Camera* camera = world.MainCamera();
    // Output pixels per world unit, for particle sizes: a half height of 5 on 1000 pixels gives
    // 100. Without a usable camera it is 1.
    cameraPixelsPerUnit_ =
        camera && camera->OrthographicSize > 0 ? outH_ / (2.f * camera->ViewHalfHeight()) : 1.f;
    worldLabels_.clear();
    // This walk gathers the scene labels as well as both kinds of particles.
    for (const Object* root : world.Roots()) CollectParticles(world, *root);
    // Scene labels go under every canvas.
    items_.insert(items_.begin(), worldLabels_.begin(), worldLabels_.end());
}

void UiPainter::CollectLabel(World& world, const WorldLabel& label) {
    Camera* camera = world.MainCamera();
    if (camera == nullptr || label.Text.empty() || camera->OrthographicSize <= 0) return;
    // Only the label's anchor point is tested against the meshes, so a label shows or hides as a
    // whole. Without a projector no label is hidden.
    if (meshes_ != nullptr) {
        const Vec3 at = meshes_->ToOutput(label.Owner().Position());
        if (meshes_->Covers(at.x, at.y, at.z)) return;
    }
    const Vec3 s = camera->WorldToScreenPoint(label.Owner().Position());
    // Font size in the world's screen pixels, which the draw items use.
    const float pixelsPerUnit =
        static_cast<float>(world.ScreenHeight()) / (2.f * camera->ViewHalfHeight());
    // The label becomes an ordinary text item, so painting, bounds and hashing treat it like the
    // UI's own text.
    UiDrawItem item;
    item.Type = UiDrawItem::Kind::Text;
    item.Source = &label.Owner();
    item.Text = label.Text;
    item.FontSize = label.Size * pixelsPerUnit;
    item.Bold = label.Bold;
    item.Tint = label.Tint;
    const float width = measurer_.Width(item.Text, item.FontSize, item.Bold);
    const float height = item.FontSize * 1.2f;
    // Centred on the projected point, using the measured width.
    item.Rect = {s.x - width / 2, s.y - height / 2, width, height};
    // Corners run bottom-left, top-left, top-right, bottom-right, the order the quad painters rely
    // on.
    item.Corners = {Vec2{item.Rect.X, item.Rect.Y}, Vec2{item.Rect.X, item.Rect.YMax()},
                    Vec2{item.Rect.XMax(), item.Rect.YMax()}, Vec2{item.Rect.XMax(), item.Rect.Y}};
    worldLabels_.push_back(std::move(item));
}

void UiPainter::CollectParticles(World& world, const Object& object) {
    // Returning here drops the whole subtree, so children of an inactive object show neither
    // labels nor particles.
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    if (auto* label = object.GetComponent<WorldLabel>(); label && label->Enabled())
        CollectLabel(world, *label);
    if (auto* emitter = object.GetComponent<ParticleEmitter>();
        emitter && emitter->Enabled() && !emitter->Particles().empty()) {
        const SpriteFrame& frame = FrameFor(emitter->Sprite);
        // Under a canvas, world units are the world's screen pixels.
        const Canvas* canvas = object.GetComponentInParent<Canvas>();
        Camera* camera = world.MainCamera();
        for (const Particle& p : emitter->Particles()) {
            if (canvas) {
                // Canvas particles skip the camera and are scaled like the UI, while the others
                // are projected and are left out when there is no main camera.
                canvasParticles_.push_back(
                    {ToOutput(p.Position.XY()), p.Size * scaleY_, p.Tint, &frame});
            } else if (camera) {
                Vec3 s = camera->WorldToScreenPoint(p.Position);
                worldParticles_.push_back(
                    {ToOutput(s.XY()), p.Size * cameraPixelsPerUnit_, p.Tint, &frame});
            }
        }
    }
    for (const Object* child : object.Children()) CollectParticles(world, *child);
}

SDL_Rect UiPainter::Bounds(const UiDrawItem& item) {
    // The extremes start inverted, so the first point sets all four.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    auto widen = [&](SDL_FPoint p) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    };
    for (const Vec2 c : item.Corners) widen(ToOutput(c));
    for (const UiVertex& v : item.Fan) widen(ToOutput(v.Position));
    // Unrotated text is drawn at its texture's own size, which may reach past the item's corners,
    // so that rectangle is included. Rotated text is fitted to the corners and needs no more.
    if (item.Type == UiDrawItem::Kind::Text && item.Rotation == 0) {
        const PixelRect at =
            TextPlace(item, text_.Get(item.Text, measurer_.DrawnSize(item.FontSize), item.Bold));
        widen({at.X, at.Y});
        widen({at.X + at.W, at.Y + at.H});
    }
    SDL_Rect box = BoxAround(x0, y0, x1, y1);
    if (item.Clipped) {
        // The clip's top-left on the output is its least x and greatest y on the screen, because y
        // is flipped.
        const SDL_FPoint a = ToOutput({item.Clip.X, item.Clip.YMax()});
        const SDL_FPoint b = ToOutput({item.Clip.XMax(), item.Clip.Y});
        const SDL_Rect clip = BoxAround(a.x, a.y, b.x, b.y);
        // An item wholly outside its clip gets an empty box.
        if (!SDL_IntersectRect(&box, &clip, &box)) box = {0, 0, 0, 0};
    }
    return box;
}

SDL_Rect UiPainter::Bounds(const Sprite2D& p) {
    const float h = p.Size / 2;
    return BoxAround(p.Centre.x - h, p.Centre.y - h, p.Centre.x + h, p.Centre.y + h);
}

void UiPainter::AddElements(std::vector<DrawnElement>& out) {
    bounds_.clear();
    for (const UiDrawItem& item : items_) {
        // Mixes in the item's own drawing inputs. A new field that changes how an item looks has
        // to be added here as well, or two different looks would share a hash.
        uint64_t h = kMixSeed;
        h = MixValue(h, item.Type);
        h = MixValue(h, item.Corners);
        h = MixValue(h, item.Tint);
        h = MixValue(h, item.UvMin);
        h = MixValue(h, item.UvMax);
        h = MixValue(h, item.Fill);
        h = MixValue(h, item.FillAmount);
        h = MixValue(h, item.Rotation);
        h = MixString(h, item.Sprite);
        h = MixString(h, item.Text);
        h = MixValue(h, item.FontSize);
        h = MixValue(h, item.Bold);
        h = MixValue(h, item.Clipped);
        h = MixValue(h, item.Clip);
        for (const UiVertex& v : item.Fan) h = MixValue(h, v);
        // One box per item, in the order of items_, since Paint looks it up by the same index.
        // Particle boxes are not kept; Paint works them out again.
        bounds_.push_back(Bounds(item));
        out.push_back({h, bounds_.back()});
    }
    for (const auto* list : {&worldParticles_, &canvasParticles_})
        for (const Sprite2D& p : *list) {
            uint64_t h = MixValue(kMixSeed, p.Centre);
            h = MixValue(h, p.Size);
            h = MixValue(h, p.Tint);
            h = MixValue(h, p.Frame);
            out.push_back({h, Bounds(p)});
        }
}

bool UiPainter::InFrame(const SDL_Rect& box) const {
    // No frame means the whole output is being painted.
    return frame_ == nullptr || SDL_HasIntersection(&box, frame_);
}

void UiPainter::SetClip(GeometryBatch& batch, const UiDrawItem* item) {
    bool want = item && item->Clipped;
    SDL_Rect rect{};
    if (want) {
        SDL_FPoint topLeft = ToOutput({item->Clip.X, item->Clip.YMax()});
        SDL_FPoint bottomRight = ToOutput({item->Clip.XMax(), item->Clip.Y});
        rect = {static_cast<int>(std::floor(topLeft.x)), static_cast<int>(std::floor(topLeft.y)),
                static_cast<int>(std::ceil(bottomRight.x - topLeft.x)),
                static_cast<int>(std::ceil(bottomRight.y - topLeft.y))};
    }
    // Within the part of the output being painted.
    if (frame_ != nullptr) {
        // During a partial repaint even an unclipped item is held to the frame, so from here on
        // there is a clip in every case.
        if (!want)
            rect = *frame_;
        else if (!SDL_IntersectRect(&rect, frame_, &rect))
            rect = {frame_->x, frame_->y, 0, 0};
        want = true;
    }
    // Neighbouring items with the same clip stay in one batch. The rectangles are compared only
    // when a clip is wanted, as clip_ means nothing otherwise.
    if (want == clipped_ && (!want || std::memcmp(&rect, &clip_, sizeof rect) == 0)) return;
    // Quads already queued belong to the old clip, so they are drawn before it changes.
    batch.Flush();
    clipped_ = want;
    clip_ = rect;
    SDL_RenderSetClipRect(renderer_, want ? &clip_ : nullptr);
}

void UiPainter::Paint(GeometryBatch& batch, const SDL_Rect* frame) {
    frame_ = frame;
    // clipped_ and clip_ mirror the renderer's state, so SetClip can tell when nothing changes.
    // Without a frame the renderer is taken to have no clip on entry.
    clipped_ = frame != nullptr;  // the caller clipped the renderer to the frame
    if (frame != nullptr) clip_ = *frame;
    auto paintSprites = [&](const std::vector<Sprite2D>& sprites) {
        batch.SetTexture(atlas_.Texture());
        for (const Sprite2D& p : sprites) {
            if (!InFrame(Bounds(p))) continue;
            float h = p.Size / 2;
            PixelRect dst{p.Centre.x - h, p.Centre.y - h, p.Size, p.Size};
            const SpriteFrame& f = *p.Frame;
            SDL_FRect uv{static_cast<float>(f.X), static_cast<float>(f.Y), static_cast<float>(f.W),
                         static_cast<float>(f.H)};
            batch.AddQuad(dst, uv, p.Tint);
        }
    };
    SetClip(batch, nullptr);
    paintSprites(worldParticles_);
    for (size_t i = 0; i < items_.size(); ++i) {
        const UiDrawItem& item = items_[i];
        // The index check keeps items without a stored box from being skipped.
        if (frame_ != nullptr && i < bounds_.size() && !InFrame(bounds_[i])) continue;
        // The clip is set before the item is painted because OnScreen tests against it.
        SetClip(batch, &item);
        if (item.Type == UiDrawItem::Kind::Text)
            PaintText(batch, item);
        else if (!item.Fan.empty())
            PaintFan(batch, item);
        else
            PaintQuad(batch, item);
    }
    // Takes off the last item's clip, leaving the frame's or none, both for the canvas particles
    // and for the caller.
    SetClip(batch, nullptr);
    paintSprites(canvasParticles_);
    batch.Flush();
    // The frame belongs to the caller, so the pointer is not kept past this call.
    frame_ = nullptr;
}

bool UiPainter::OnScreen(const UiDrawItem& item) const {
    // Starting from the output's far edges still rejects correctly: an item wholly to the left
    // leaves x1 at 0, and one wholly to the right leaves x0 at outW_.
    float x0 = outW_, y0 = outH_, x1 = 0, y1 = 0;
    auto widen = [&](Vec2 screen) {
        const SDL_FPoint p = ToOutput(screen);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    };
    for (const Vec2 c : item.Corners) widen(c);
    for (const UiVertex& v : item.Fan) widen(v.Position);
    if (x1 <= 0 || y1 <= 0 || x0 >= outW_ || y0 >= outH_) return false;
    if (!clipped_) return true;
    return x1 > static_cast<float>(clip_.x) && y1 > static_cast<float>(clip_.y) &&
           x0 < static_cast<float>(clip_.x + clip_.w) && y0 < static_cast<float>(clip_.y + clip_.h);
}

// False means only that no vector sprite has this name, and the caller then falls back to the
// atlas. When there is nothing to show or no texture it still returns true, so no solid box is
// painted in the sprite's place.
bool UiPainter::PaintVector(GeometryBatch& batch, const UiDrawItem& item) {
    const VectorSprite* sprite =
        world_ != nullptr ? world_->VectorSprites().Find(item.Sprite) : nullptr;
    if (sprite == nullptr) return false;
    if (!OnScreen(item)) return true;  // nothing to rasterise for what is not seen
    // The whole sprite's size in output pixels; a horizontal or vertical fill draws part of it.
    const float spanU = item.UvMax.x - item.UvMin.x, spanV = item.UvMax.y - item.UvMin.y;
    const bool fan = !item.Fan.empty();
    // Dividing by the UV span keeps the raster size steady while a fill changes: a fill of 0.5
    // that is 50 wide asks for 50 / 0.5 = 100, the full sprite. A fan's rectangle is taken as the
    // whole sprite already.
    const float w = item.Rect.Width * scaleX_ / (fan || spanU <= 0 ? 1.f : spanU);
    const float h = item.Rect.Height * scaleY_ / (fan || spanV <= 0 ? 1.f : spanV);
    const int pw = static_cast<int>(std::lround(w)), ph = static_cast<int>(std::lround(h));
    if (pw <= 0 || ph <= 0) return true;
    const VectorSpriteCache::Texture* texture = vectors_.Get(item.Sprite, *sprite, pw, ph);
    if (texture == nullptr) return true;
    batch.SetTexture(texture->Handle.get());
    // Treats the whole texture as a single frame, so the atlas's UV mapping serves here too.
    const SpriteFrame frame{0, 0, texture->Width, texture->Height, 0};
    if (fan) {
        const UiVertex& c = item.Fan[0];
        // Each triangle goes in as a quad that ends on the first vertex again, as in PaintFan.
        for (size_t i = 1; i + 1 < item.Fan.size(); ++i) {
            const SDL_FPoint corners[4] = {ToOutput(c.Position), ToOutput(item.Fan[i].Position),
                                           ToOutput(item.Fan[i + 1].Position),
                                           ToOutput(c.Position)};
            const SDL_FPoint uvs[4] = {AtlasPoint(frame, c.Uv), AtlasPoint(frame, item.Fan[i].Uv),
                                       AtlasPoint(frame, item.Fan[i + 1].Uv),
                                       AtlasPoint(frame, c.Uv)};
            batch.AddQuad(corners, uvs, item.Tint);
        }
        return true;
    }
    AddQuad(batch, item, frame, false);
    return true;
}

void UiPainter::PaintQuad(GeometryBatch& batch, const UiDrawItem& item) {
    // The atlas is asked first, then the vector sprites; a name neither knows falls through to the
    // solid sprite.
    if (!item.Sprite.empty() && atlas_.Find(item.Sprite) == nullptr && PaintVector(batch, item))
        return;
    batch.SetTexture(atlas_.Texture());
    const SpriteFrame& f = FrameFor(item.Sprite);
    bool whole = item.UvMin == Vec2(0, 0) && item.UvMax == Vec2(1, 1);
    // Nine-slicing needs the whole sprite. A partly filled item is stretched plainly over its UV
    // part instead.
    if (f.Border > 0 && whole) return PaintNineSlice(batch, item, f);
    AddQuad(batch, item, f, item.Sprite.empty());
}

// The item's four corners over its UV rectangle of the frame; a flat item samples the frame's
// middle only.
void UiPainter::AddQuad(GeometryBatch& batch, const UiDrawItem& item, const SpriteFrame& frame,
                        bool flat) const {
    // Listed in the order of the item's corners: bottom-left, top-left, top-right, bottom-right.
    const Vec2 uv[4] = {{item.UvMin.x, item.UvMin.y},
                        {item.UvMin.x, item.UvMax.y},
                        {item.UvMax.x, item.UvMax.y},
                        {item.UvMax.x, item.UvMin.y}};
    SDL_FPoint corners[4], uvs[4];
    for (int k = 0; k < 4; ++k) {
        corners[k] = ToOutput(item.Corners[k]);
        // Holding all four corners on one middle point keeps linear filtering from bringing in the
        // sprite's edge.
        uvs[k] = AtlasPoint(frame, flat ? Vec2{0.5f, 0.5f} : uv[k]);
    }
    batch.AddQuad(corners, uvs, item.Tint);
}

void UiPainter::PaintNineSlice(GeometryBatch& batch, const UiDrawItem& item, const SpriteFrame& f) {
    SDL_FPoint bl = ToOutput(item.Corners[0]), tl = ToOutput(item.Corners[1]),
               br = ToOutput(item.Corners[3]);
    // The axes come from three of the corners instead of the rectangle, so a rotated item is
    // sliced along its own sides.
    Vec2 right{br.x - bl.x, br.y - bl.y}, up{tl.x - bl.x, tl.y - bl.y};
    float w = right.Length(), h = up.Length();
    if (w <= 0 || h <= 0) return;
    right = right / w;
    up = up / h;
    // The drawn border follows the canvas scale and the output scale, while the source border
    // below stays in the frame's own texels.
    float border = static_cast<float>(f.Border) * CanvasScale(item) * scaleY_;
    // At most half of each side, so opposite corners meet but never cross: a border of 16 on an
    // item 20 wide becomes 10, and the middle column is left with no width.
    border = std::min({border, w / 2, h / 2});
    const float xs[4] = {0, border, w - border, w};
    const float ys[4] = {0, border, h - border, h};
    const float b = static_cast<float>(f.Border);
    const float us[4] = {0, b, static_cast<float>(f.W) - b, static_cast<float>(f.W)};
    // Runs from the frame's bottom row to its top, because ys climbs from the item's bottom while
    // texel rows count downwards.
    const float vs[4] = {static_cast<float>(f.H), static_cast<float>(f.H) - b, b, 0};
    auto point = [&](int i, int j) {
        return SDL_FPoint{bl.x + right.x * xs[i] + up.x * ys[j],
                          bl.y + right.y * xs[i] + up.y * ys[j]};
    };
    auto texel = [&](int i, int j) {
        return SDL_FPoint{static_cast<float>(f.X) + us[i], static_cast<float>(f.Y) + vs[j]};
    };
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Skips the strips left without size once the border has been limited.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            const SDL_FPoint corners[4] = {point(i, j), point(i, j + 1), point(i + 1, j + 1),
                                           point(i + 1, j)};
            const SDL_FPoint uvs[4] = {texel(i, j), texel(i, j + 1), texel(i + 1, j + 1),
                                       texel(i + 1, j)};
            batch.AddQuad(corners, uvs, item.Tint);
        }
}

void UiPainter::PaintFan(GeometryBatch& batch, const UiDrawItem& item) {
    if (!item.Sprite.empty() && atlas_.Find(item.Sprite) == nullptr && PaintVector(batch, item))
        return;
    batch.SetTexture(atlas_.Texture());
    const SpriteFrame& f = FrameFor(item.Sprite);
    auto uvOf = [&](const UiVertex& v) {
        return item.Sprite.empty() ? AtlasPoint(f, {0.5f, 0.5f}) : AtlasPoint(f, v.Uv);
    };
    // Paint comes here only with a non-empty fan, so the first vertex exists.
    const UiVertex& c = item.Fan[0];
    // Neighbouring vertices each form a triangle with the centre: four vertices give (0, 1, 2) and
    // (0, 2, 3), and fewer than three draw nothing.
    for (size_t i = 1; i + 1 < item.Fan.size(); ++i) {
        // A fan triangle as a quad whose last corner repeats the centre.
        const SDL_FPoint corners[4] = {ToOutput(c.Position), ToOutput(item.Fan[i].Position),
                                       ToOutput(item.Fan[i + 1].Position), ToOutput(c.Position)};
        const SDL_FPoint uvs[4] = {uvOf(c), uvOf(item.Fan[i]), uvOf(item.Fan[i + 1]), uvOf(c)};
        batch.AddQuad(corners, uvs, item.Tint);
    }
}

// Places the text at its texture's own size, from the left edge and centred in height: 30 pixels
// of text in a 40-pixel rectangle start 5 down. Rounding to whole pixels keeps glyphs sharp under
// filtering. Bounds uses the same placement, so the box matches what is drawn.
PixelRect UiPainter::TextPlace(const UiDrawItem& item, const TextTextures::Entry& e) const {
    const SDL_FPoint topLeft = ToOutput({item.Rect.X, item.Rect.YMax()});
    const float top = topLeft.y + (item.Rect.Height * scaleY_ - static_cast<float>(e.H)) / 2;
    return {std::round(topLeft.x), std::round(top), static_cast<float>(e.W),
            static_cast<float>(e.H)};
}

void UiPainter::PaintText(GeometryBatch& batch, const UiDrawItem& item) {
    TextTextures::Entry e = text_.Get(item.Text, measurer_.DrawnSize(item.FontSize), item.Bold);
    // Without a texture there is nothing to draw.
    if (!e.Texture) return;
    batch.SetTexture(e.Texture);
    SDL_FRect uv{0, 0, static_cast<float>(e.W), static_cast<float>(e.H)};
    if (item.Rotation == 0) {
        batch.AddQuad(TextPlace(item, e), uv, item.Tint);
        return;
    }
    SDL_FPoint corners[4];
    for (int k = 0; k < 4; ++k) corners[k] = ToOutput(item.Corners[k]);
    // Rotated text is stretched over the item's corners; the first corner is the bottom-left,
    // hence the texture's last row.
    const SDL_FPoint uvs[4] = {{0, uv.h}, {0, 0}, {uv.w, 0}, {uv.w, uv.h}};
    batch.AddQuad(corners, uvs, item.Tint);
}

}  // namespace hexolo
