/*
 * Turns the active objects of a canvas into a flat list of quads and text runs in screen pixels,
 * to be painted from first to last. CollectUiNodes supplies the objects in paint order with their
 * group alpha and clip; AddImage and AddText build items from them, and PlaceQuad gives those
 * their screen shape. Partial fills are cut by ComputeFill in the rect's own space before the
 * object's matrix is applied, so it needs to know nothing of rotation or scale. CanvasesInOrder
 * decides how the lists of several canvases are joined.
 */
#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiTree.h"

namespace hexolo {

namespace {

constexpr float kRadToDeg = 180 / std::numbers::pi_v<float>;

// A point on the boundary of the square [-1, 1]^2 in the direction of `angle` (radians).
Vec2 SquarePoint(float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    // The larger of the two is at least about 0.707, so the division is never by zero. It pushes
    // the unit circle out to the square: pi/4 gives (1, 1).
    float m = std::max(std::fabs(c), std::fabs(s));
    return {c / m, s / m};
}

// The rect's shape in screen space: its four corners through the object's transform, and the
// equivalent centre rectangle and rotation.
void PlaceQuad(UiDrawItem& item, const Mat4& m, const UiRect& local) {
    auto at = [&](float x, float y) { return m.MultiplyPoint({x, y, 0}).XY(); };
    // The order is bottom-left, top-left, top-right, bottom-right; the edge vectors below index
    // into it, so the two must change together.
    item.Corners = {at(local.X, local.Y), at(local.X, local.YMax()), at(local.XMax(), local.YMax()),
                    at(local.XMax(), local.Y)};
    Vec2 right = item.Corners[3] - item.Corners[0];
    Vec2 up = item.Corners[1] - item.Corners[0];
    Vec2 centre = (item.Corners[0] + item.Corners[2]) * 0.5f;
    float w = right.Length(), h = up.Length();
    item.Rect = {centre.x - w / 2, centre.y - h / 2, w, h};
    // A quad of zero width has no direction to take an angle from and counts as unrotated.
    item.Rotation = w > 0 ? std::atan2(right.y, right.x) * kRadToDeg : 0;
}

UiRect FitAspect(const UiRect& r, float aspect) {
    if (aspect <= 0 || r.Width <= 0 || r.Height <= 0) return r;
    float w = r.Width, h = r.Height;
    // The side that is too long shrinks and the result is centred: a 200 x 100 rect with aspect 1
    // becomes 100 x 100, moved 50 to the right.
    if (w / h > aspect)
        w = h * aspect;
    else
        h = w / aspect;
    return {r.X + (r.Width - w) / 2, r.Y + (r.Height - h) / 2, w, h};
}

void SetClip(UiDrawItem& item, const UiNode& node) {
    item.Clipped = node.Clipped;
    item.Clip = node.Clip;
}

void AddImage(std::vector<UiDrawItem>& out, const Image& image, const RectTransform& rt,
              const UiNode& node, const UiDrawOptions& options) {
    Color tint = image.Tint * image.StateTint;
    tint.a *= node.Alpha;
    if (tint.a <= 0) return;
    UiRect local = rt.Rect();
    if (image.PreserveAspect && !image.Sprite.empty() && options.SpriteAspect)
        local = FitAspect(local, options.SpriteAspect(image.Sprite));
    FillGeometry fill =
        ComputeFill(local, image.Fill, image.Origin, image.FillAmount, image.FillClockwise);
    // An empty radial fill has no fan but still carries the whole rect, so without this exit it
    // would come out as a full quad.
    if (image.Fill != FillMethod::None && image.FillAmount <= 0) return;
    UiDrawItem item;
    item.Source = &image.Owner();
    item.Tint = tint;
    item.Sprite = image.Sprite;
    item.Fill = image.Fill;
    item.FillAmount = Clamp01(image.FillAmount);
    item.UvMin = fill.UvMin;
    item.UvMax = fill.UvMax;
    Mat4 m = image.Owner().LocalToWorld();
    PlaceQuad(item, m, fill.Rect);
    // Fan points go through the same matrix as the corners, so a radial fill turns and scales with
    // its object.
    for (size_t i = 0; i < fill.FanLocal.size(); ++i)
        item.Fan.push_back(
            {m.MultiplyPoint({fill.FanLocal[i].x, fill.FanLocal[i].y, 0}).XY(), fill.FanUv[i]});
    SetClip(item, node);
    out.push_back(std::move(item));
}

void AddText(std::vector<UiDrawItem>& out, const Text& text, const UiNode& node,
             const UiDrawOptions& options) {
    float alpha = text.Tint.a * text.StateTint.a * node.Alpha;
    if (alpha <= 0 || text.GetText().empty()) return;
    Mat4 m = text.Owner().LocalToWorld();
    // A zero scale is replaced by 1 for the layout call only; FontSize below still uses the real
    // value.
    float pixelScale = m.Column(1).XY().Length();  // font size follows the vertical scale
    const TextMeasurer& measurer = options.Measurer ? *options.Measurer : NullTextMeasurer::Get();
    for (const PlacedRun& run : text.Layout(measurer, pixelScale > 0 ? pixelScale : 1)) {
        UiDrawItem item;
        item.Type = UiDrawItem::Kind::Text;
        item.Source = &text.Owner();
        item.Text = run.Text;
        item.FontSize = run.Size * pixelScale;
        item.Bold = text.Bold;
        // The state tint's alpha is already part of alpha, so only its colour is applied here;
        // otherwise it would count twice.
        item.Tint = run.Tint * text.StateTint.WithAlpha(1);
        item.Tint.a *= alpha;
        PlaceQuad(item, m, run.Box);
        SetClip(item, node);
        out.push_back(std::move(item));
    }
}

}  // namespace

// Works in the rect's local space with the amount clamped to 0..1. Horizontal and vertical fills
// shrink Rect and the UV range together, so the sprite is cut off rather than squeezed. A radial
// fill leaves Rect whole and describes the visible part as a fan.
FillGeometry ComputeFill(const UiRect& rect, FillMethod method, FillOrigin origin, float amount,
                         bool clockwise) {
    FillGeometry g;
    g.Rect = rect;
    float a = Clamp01(amount);
    switch (method) {
        case FillMethod::None:
            break;
        case FillMethod::Horizontal:
            g.Rect.Width = rect.Width * a;
            // For a width of 200 and an amount of 0.25 from the right, the width becomes 50, X
            // moves by 150 and u runs from 0.75 to 1.
            if (origin == FillOrigin::Right) {
                g.Rect.X = rect.XMax() - g.Rect.Width;
                g.UvMin.x = 1 - a;
            } else {
                g.UvMax.x = a;
            }
            break;
        case FillMethod::Vertical:
            g.Rect.Height = rect.Height * a;
            if (origin == FillOrigin::Top) {
                g.Rect.Y = rect.YMax() - g.Rect.Height;
                g.UvMin.y = 1 - a;
            } else {
                g.UvMax.y = a;
            }
            break;
        case FillMethod::Radial360: {
            if (a <= 0) break;
            constexpr float kPi = std::numbers::pi_v<float>;
            // The origin gives the angle of an edge's midpoint, counted counter-clockwise from the
            // right; an origin not named here starts at the left.
            float start = origin == FillOrigin::Bottom  ? -kPi / 2
                          : origin == FillOrigin::Right ? 0
                          : origin == FillOrigin::Top   ? kPi / 2
                                                        : kPi;
            float sweep = a * 2 * kPi * (clockwise ? -1 : 1);
            std::vector<Vec2> unit{{0, 0}, SquarePoint(start)};
            // The square's corners (at pi/4 + k pi/2) that the sweep passes, in sweep order, so
            // the fan follows the rectangle's edge.
            float step = kPi / 2;
            // Rounds to the nearest corner in the direction of the sweep: from the top (pi/2),
            // clockwise gives pi/4 and counter-clockwise 3 pi/4.
            float first = clockwise ? std::floor((start - kPi / 4) / step) * step + kPi / 4
                                    : std::ceil((start - kPi / 4) / step) * step + kPi / 4;
            if (first == start) first += clockwise ? -step : step;
            // The end point is added after the loop, so the comparison is strict. Half a clockwise
            // turn from the top passes pi/4 and -pi/4 and ends at -pi/2, which makes five points
            // with the centre and the start.
            for (float c = first; clockwise ? c > start + sweep : c < start + sweep;
                 c += clockwise ? -step : step)
                unit.push_back(SquarePoint(c));
            unit.push_back(SquarePoint(start + sweep));
            Vec2 centre = rect.Center();
            for (Vec2 u : unit) {
                // Square coordinates run from -1 to 1, so half the width or height scales them to
                // the rect, and (u + 1) / 2 maps them to 0..1 for the UVs.
                g.FanLocal.push_back(
                    {centre.x + u.x * rect.Width / 2, centre.y + u.y * rect.Height / 2});
                g.FanUv.push_back({(u.x + 1) / 2, (u.y + 1) / 2});
            }
            break;
        }
    }
    return g;
}

std::vector<Canvas*> CanvasesInOrder(World& world) {
    std::vector<Canvas*> canvases;
    // Roots and children are pushed in reverse because the stack pops the last one first; this
    // visits them in scene order.
    std::vector<Object*> stack(world.Roots().rbegin(), world.Roots().rend());
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (!o->ActiveSelf()) continue;
        if (auto* c = o->GetComponent<Canvas>(); c && c->Enabled()) {
            canvases.push_back(c);
            continue;  // a canvas inside a canvas is drawn as part of it
        }
        for (auto it = o->Children().rbegin(); it != o->Children().rend(); ++it)
            stack.push_back(*it);
    }
    // The sort must be stable, as canvases with equal SortOrder keep the scene order found by the
    // walk.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder < b->SortOrder; });
    return canvases;
}

std::vector<UiDrawItem> CollectUiDrawItems(const Canvas& canvas, const UiDrawOptions& options) {
    std::vector<UiDrawItem> items;
    for (const UiNode& node : CollectUiNodes(canvas)) {
        const RectTransform* rt = node.Obj->GetComponent<RectTransform>();
        if (!rt) continue;
        // The image goes in before the text, so an object that has both shows its text on top.
        if (const Image* image = node.Obj->GetComponent<Image>(); image && image->Enabled())
            AddImage(items, *image, *rt, node, options);
        if (const Text* text = node.Obj->GetComponent<Text>(); text && text->Enabled())
            AddText(items, *text, node, options);
    }
    return items;
}

std::vector<UiDrawItem> CollectUiDrawItems(World& world, const UiDrawOptions& options) {
    std::vector<UiDrawItem> items;
    for (const Canvas* canvas : CanvasesInOrder(world)) {
        auto part = CollectUiDrawItems(*canvas, options);
        items.insert(items.end(), std::make_move_iterator(part.begin()),
                     std::make_move_iterator(part.end()));
    }
    return items;
}

}  // namespace hexolo
