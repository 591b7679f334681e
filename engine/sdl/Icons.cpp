#include "engine/sdl/Icons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/sdl/Sdf.h"

namespace hexolo {

namespace {

using namespace Sdf;
using Rgb = IconShape::Rgb;

constexpr float kPi = 3.14159265f;
constexpr int kIcon = 128;
constexpr int kPanel = 96, kPanelRadius = 40;

// The light comes from the upper left (y is down).
const Vec2 kToLight = Vec2{-0.6f, -0.8f};

Rgb Grey(float v) {
    return {v, v, v};
}

Rgb Hex(uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.f,
            static_cast<float>((rgb >> 8) & 0xff) / 255.f, static_cast<float>(rgb & 0xff) / 255.f};
}

Rgb Mix(Rgb a, Rgb b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// 0 well outside `d` < 0, 1 well inside, eased over `soft` units.
float Inside(float d, float soft = 0.02f) {
    return std::clamp(0.5f - d / soft, 0.f, 1.f);
}

// A shade that grows toward the light: `low` at the far side of the shape, `high` near it.
float Lit(Vec2 p, float low, float high, float reach = 1.f) {
    const float t = 0.5f - 0.5f * Dot(p, kToLight) / reach;
    return high + (low - high) * std::clamp(t, 0.f, 1.f);
}

Vec2 Rotate(Vec2 p, float degrees) {
    float a = degrees * kPi / 180.f, c = std::cos(a), s = std::sin(a);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

float Triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    std::array<Vec2, 3> v{a, b, c};
    return Polygon(p, v);
}

float StarOf(Vec2 p, float outer, float inner) {
    std::array<Vec2, 10> v;
    for (int i = 0; i < 10; ++i) {
        float a = -kPi / 2 + kPi * static_cast<float>(i) / 5.f;
        float r = (i % 2 == 0) ? outer : inner;
        v[i] = {r * std::cos(a), r * std::sin(a)};
    }
    return Polygon(p, v);
}

// --- Shapes -----------------------------------------------------------------------------------

float Star(Vec2 p) {
    return StarOf(p, 0.96f, 0.44f) - 0.02f;
}

// Each arm in two facets, the one toward the light brighter: a cut star.
Rgb StarPaint(Vec2 p) {
    const float a = std::atan2(p.y, p.x) + kPi / 2;  // 0 at the top arm
    const float arm = std::round(a / (2 * kPi / 5));
    const float off = a - arm * (2 * kPi / 5);  // within the arm's sector, signed
    const Vec2 axis{std::sin(arm * 2 * kPi / 5), -std::cos(arm * 2 * kPi / 5)};
    const Vec2 side{-axis.y, axis.x};
    const float facing = Dot(off > 0 ? side : -side, kToLight);
    return Grey(0.84f + 0.16f * std::clamp(facing + 0.2f, -1.f, 1.f));
}

float Hexagon(Vec2 p) {
    std::array<Vec2, 6> v;
    for (int i = 0; i < 6; ++i) {
        float a = kPi / 3.f * static_cast<float>(i);
        v[i] = {0.96f * std::cos(a), 0.96f * std::sin(a)};
    }
    return Polygon(p, v);
}

float Heart(Vec2 p) {
    float lobes = Union(Circle(p, {-0.42f, -0.3f}, 0.46f), Circle(p, {0.42f, -0.3f}, 0.46f));
    return Union(lobes, Triangle(p, {-0.86f, -0.1f}, {0, 0.86f}, {0.86f, -0.1f}));
}

Rgb HeartPaint(Vec2 p) {
    // Full colour up at the left lobe, deeper toward the point and the lower right.
    const float rim = Inside(-Heart(p) - 0.06f, 0.08f);  // 0 at the very edge
    return Grey(Lit(p + Vec2{0.3f, 0.3f}, 0.7f, 1.f, 1.1f) * (0.9f + 0.1f * rim));
}

// A gold disc with a raised rim and an embossed star.
float Coin(Vec2 p) {
    return Circle(p, {}, 0.94f);
}

Rgb CoinPaint(Vec2 p) {
    const float r = p.Length();
    const Rgb deep = Hex(0xA86C14), gold = Hex(0xE9AB34), bright = Hex(0xFFD96E),
              pale = Hex(0xFFF0B8);
    if (r > 0.76f) {
        // The rim, lit on the side toward the light, a dark line round its outer edge.
        const Rgb rim = Mix(deep, bright, 0.5f + 0.5f * Dot(p / r, kToLight));
        return r > 0.9f ? Mix(rim, deep, 0.6f) : rim;
    }
    if (r > 0.69f) return Mix(deep, gold, 0.3f);  // the groove inside the rim
    const Rgb face = Mix(bright, gold, 0.5f - 0.5f * Dot(p, kToLight) / 0.69f);
    // The star stands up from the face: lit along its upper-left edges, dark along the others,
    // and it casts a little shadow down to the right.
    const Vec2 off{0.035f, 0.045f};
    auto star = [](Vec2 q) { return StarOf(q / 0.5f, 1.f, 0.45f); };
    if (star(p) < 0) {
        if (star(p + off) >= 0) return Mix(face, pale, 0.8f);
        if (star(p - off) >= 0) return Mix(face, deep, 0.45f);
        return Mix(face, pale, 0.2f);
    }
    return star(p - off) < 0 ? Mix(face, deep, 0.3f) : face;
}

float Lock(Vec2 p) {
    float body = RoundedBox(p, {0, 0.32f}, {0.66f, 0.52f}, 0.16f);
    float shackle = Intersect(Ring(p, {0, -0.26f}, 0.4f, 0.12f), p.y + 0.05f);
    shackle = Union(shackle, RoundedBox(p, {-0.4f, -0.08f}, {0.12f, 0.22f}, 0.02f));
    shackle = Union(shackle, RoundedBox(p, {0.4f, -0.08f}, {0.12f, 0.22f}, 0.02f));
    float keyhole =
        Union(Circle(p, {0, 0.24f}, 0.13f), RoundedBox(p, {0, 0.44f}, {0.055f, 0.16f}, 0.04f));
    return Subtract(Union(body, shackle), keyhole);
}

Rgb LockPaint(Vec2 p) {
    if (p.y < -0.18f) return Grey(Lit(p, 0.62f, 0.8f));  // the shackle, steel
    const float edge = Inside(-RoundedBox(p, {0, 0.32f}, {0.66f, 0.52f}, 0.16f) - 0.08f, 0.04f);
    return Grey(Lit(p - Vec2{0, 0.32f}, 0.8f, 1.f, 0.8f) * (0.88f + 0.12f * edge));
}

float Gear(Vec2 p) {
    float a = std::atan2(p.y, p.x);
    float teeth = std::clamp(std::cos(8.f * a) * 3.f, -1.f, 1.f);
    float outline = p.Length() - (0.76f + 0.16f * teeth);
    return Subtract(outline, Circle(p, {}, 0.28f));
}

Rgb GearPaint(Vec2 p) {
    const float r = p.Length();
    // A raised ring round the hole, the body sloping down to the teeth.
    const float hub = Inside(r - 0.46f, 0.03f);
    return Grey(Lit(p, 0.7f, 0.96f) * (hub > 0.5f ? 1.04f : 0.92f));
}

float Hammer(Vec2 p) {
    Vec2 q = Rotate(p, -45);
    float head = RoundedBox(q, {0, -0.45f}, {0.6f, 0.24f}, 0.08f);
    float handle = RoundedBox(q, {0, 0.3f}, {0.12f, 0.64f}, 0.1f);
    return Union(head, handle);
}

Rgb HammerPaint(Vec2 p) {
    Vec2 q = Rotate(p, -45);
    if (q.y < -0.2f) {
        // The head, lighter on its upper face; its striking faces darker.
        const float face = std::abs(q.x) > 0.46f ? 0.78f : 1.f;
        return Grey(face * (q.y < -0.45f ? 1.f : 0.88f));
    }
    return Grey(q.x < 0 ? 0.86f : 0.74f);  // the handle, round
}

float Arrow(Vec2 p, float y, float direction) {
    float shaft = Capsule(p, {-0.62f * direction, y}, {0.3f * direction, y}, 0.12f);
    float head = Triangle(p, {0.2f * direction, y - 0.36f}, {0.9f * direction, y},
                          {0.2f * direction, y + 0.36f});
    return Union(shaft, head - 0.02f);
}

float Swap(Vec2 p) {
    return Union(Arrow(p, -0.38f, 1), Arrow(p, 0.38f, -1));
}

Rgb SwapPaint(Vec2 p) {
    return Grey(p.y < 0 ? 1.f : 0.84f);
}

float Refresh(Vec2 p) {
    std::array<Vec2, 4> wedge{Vec2{0, 0}, Vec2{0.0f, -1.3f}, Vec2{1.3f, -1.3f}, Vec2{1.3f, -0.6f}};
    float arc = Subtract(Ring(p, {}, 0.6f, 0.14f), Polygon(p, wedge));
    return Union(arc, Triangle(p, {-0.1f, -1.04f}, {0.44f, -0.6f}, {-0.1f, -0.16f}) - 0.02f);
}

Rgb RefreshPaint(Vec2 p) {
    return Grey(Lit(p, 0.8f, 1.f));
}

// A chunky pencil: a faceted body, a metal band and an eraser at the back, a sharpened tip.
float Pencil(Vec2 p) {
    Vec2 q = Rotate(p, -45);
    float body = RoundedBox(q, {0, -0.18f}, {0.25f, 0.62f}, 0.06f);
    float tip = Triangle(q, {-0.25f, 0.42f}, {0, 0.94f}, {0.25f, 0.42f});
    return Union(body, tip);
}

Rgb PencilPaint(Vec2 p) {
    Vec2 q = Rotate(p, -45);
    if (q.y > 0.8f) return Grey(0.35f);                             // the lead
    if (q.y > 0.42f) return Grey(0.78f);                            // sharpened wood
    if (q.y < -0.64f) return Grey(0.9f);                            // the eraser
    if (q.y < -0.48f) return Grey(q.y < -0.56f ? 0.6f : 0.7f);      // the band
    return Grey(q.x < -0.08f ? 1.f : (q.x < 0.08f ? 0.9f : 0.8f));  // three facets
}

float Play(Vec2 p) {
    return Triangle(p, {-0.46f, -0.7f}, {0.74f, 0}, {-0.46f, 0.7f}) - 0.1f;
}

float Ad(Vec2 p) {
    float screen = RoundedBox(p, {}, {0.92f, 0.66f}, 0.2f);
    return Subtract(screen, Triangle(p, {-0.22f, -0.32f}, {0.38f, 0}, {-0.22f, 0.32f}) - 0.04f);
}

Rgb AdPaint(Vec2 p) {
    return Grey(Lit(p, 0.82f, 1.f));
}

float Eye(Vec2 p) {
    float lens = Intersect(Circle(p, {0, 0.78f}, 1.18f), Circle(p, {0, -0.78f}, 1.18f));
    return Union(Subtract(lens, Circle(p, {}, 0.38f)), Circle(p, {}, 0.22f));
}

float Home(Vec2 p) {
    float roof = Triangle(p, {-0.96f, -0.02f}, {0, -0.9f}, {0.96f, -0.02f}) - 0.04f;
    float chimney = RoundedBox(p, {0.52f, -0.56f}, {0.1f, 0.22f}, 0.02f);
    float house = Union(Union(roof, chimney), RoundedBox(p, {0, 0.42f}, {0.62f, 0.5f}, 0.06f));
    return Subtract(house, RoundedBox(p, {0, 0.6f}, {0.17f, 0.34f}, 0.06f));
}

Rgb HomePaint(Vec2 p) {
    return Grey(p.y < 0 ? 1.f : 0.86f);  // the roof over the walls
}

float Close(Vec2 p) {
    return Union(Capsule(p, {-0.6f, -0.6f}, {0.6f, 0.6f}, 0.16f),
                 Capsule(p, {-0.6f, 0.6f}, {0.6f, -0.6f}, 0.16f));
}

float Check(Vec2 p) {
    return Union(Capsule(p, {-0.66f, 0.02f}, {-0.2f, 0.5f}, 0.16f),
                 Capsule(p, {-0.2f, 0.5f}, {0.7f, -0.52f}, 0.16f));
}

// A smiling face: the eyes and the smile are cut out of the head.
float Avatar(Vec2 p) {
    const float eyes = Union(Circle(p, {-0.33f, -0.2f}, 0.13f), Circle(p, {0.33f, -0.2f}, 0.13f));
    const float smile = Intersect(Ring(p, {0, 0.02f}, 0.5f, 0.09f), 0.22f - p.y);
    return Subtract(Subtract(Circle(p, {}, 0.94f), eyes), smile);
}

Rgb AvatarPaint(Vec2 p) {
    return Grey(Lit(p, 0.84f, 1.f));
}

// The glint that sweeps over a button: a slanted bar of light that fades out to both sides
// and toward its ends.
float GlintCoverage(Vec2 p) {
    const float across = (p.x + 0.35f * p.y) / 0.42f;
    return std::exp(-across * across * 2.5f) * std::clamp((1.f - std::abs(p.y)) * 4.f, 0.f, 1.f);
}

}  // namespace

const std::vector<IconShape>& IconShapes() {
    static const std::vector<IconShape> shapes = {
        {"white", 8, 0, [](Vec2) { return -10.f; }, {}, {}},
        {"circle", kIcon, 0, [](Vec2 p) { return Circle(p, {}, 0.98f); }, {}, {}},
        {"panel",
         kPanel,
         kPanelRadius,
         [](Vec2 p) {
             const float r = 2.f * kPanelRadius / kPanel;
             return RoundedBox(p, {}, {0.98f, 0.98f}, r);
         },
         {},
         {}},
        {"hex", kIcon, 0, Hexagon, {}, {}},
        {"heart", kIcon, 0, Heart, HeartPaint, {}},
        {"coin", kIcon, 0, Coin, CoinPaint, {}},
        {"lock", kIcon, 0, Lock, LockPaint, {}},
        {"play", kIcon, 0, Play, {}, {}},
        {"gear", kIcon, 0, Gear, GearPaint, {}},
        {"hammer", kIcon, 0, Hammer, HammerPaint, {}},
        {"swap", kIcon, 0, Swap, SwapPaint, {}},
        {"refresh", kIcon, 0, Refresh, RefreshPaint, {}},
        {"star", kIcon, 0, Star, StarPaint, {}},
        {"pencil", kIcon, 0, Pencil, PencilPaint, {}},
        {"ad", kIcon, 0, Ad, AdPaint, {}},
        {"eye", kIcon, 0, Eye, {}, {}},
        {"home", kIcon, 0, Home, HomePaint, {}},
        {"close", kIcon, 0, Close, {}, {}},
        {"check", kIcon, 0, Check, {}, {}},
        {"avatar", kIcon, 0, Avatar, AvatarPaint, {}},
        // The panel's outline only: the look of a button that cannot be used now.
        {"panel_outline",
         kPanel,
         kPanelRadius,
         [](Vec2 p) {
             const float r = 2.f * kPanelRadius / kPanel;
             return std::abs(RoundedBox(p, {}, {0.94f, 0.94f}, r)) - 0.04f;
         },
         {},
         {}},
        {"glint", 64, 0, [](Vec2) { return -10.f; }, {}, GlintCoverage},
    };
    return shapes;
}

}  // namespace hexolo
