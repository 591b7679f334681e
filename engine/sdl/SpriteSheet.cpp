#include "engine/sdl/SpriteSheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "engine/sdl/Sdf.h"

namespace hexolo {

namespace {

using namespace Sdf;

constexpr float kPi = 3.14159265f;

// Shapes are written in unit coordinates: the cell spans -1..1 on both axes, y down.
using UnitShape = std::function<float(Vec2)>;

struct ShapeDef {
    const char* Name;
    int Size;
    int Border;
    UnitShape Distance;
};

Vec2 Rotate(Vec2 p, float degrees) {
    float a = degrees * kPi / 180.f, c = std::cos(a), s = std::sin(a);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

float Triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    std::array<Vec2, 3> v{a, b, c};
    return Polygon(p, v);
}

float Star(Vec2 p) {
    std::array<Vec2, 10> v;
    for (int i = 0; i < 10; ++i) {
        float a = -kPi / 2 + kPi * static_cast<float>(i) / 5.f;
        float r = (i % 2 == 0) ? 0.95f : 0.42f;
        v[i] = {r * std::cos(a), r * std::sin(a)};
    }
    return Polygon(p, v);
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

float Coin(Vec2 p) {
    float disc = Subtract(Circle(p, {}, 0.92f), Ring(p, {}, 0.7f, 0.06f));
    return Subtract(disc, RoundedBox(p, {}, {0.1f, 0.36f}, 0.08f));
}

float Lock(Vec2 p) {
    float body = RoundedBox(p, {0, 0.32f}, {0.64f, 0.5f}, 0.14f);
    float shackle = Intersect(Ring(p, {0, -0.28f}, 0.4f, 0.11f), p.y + 0.05f);
    float keyhole =
        Union(Circle(p, {0, 0.22f}, 0.13f), RoundedBox(p, {0, 0.42f}, {0.05f, 0.16f}, 0.04f));
    return Subtract(Union(body, shackle), keyhole);
}

float Gear(Vec2 p) {
    float a = std::atan2(p.y, p.x);
    float teeth = std::clamp(std::cos(8.f * a) * 3.f, -1.f, 1.f);
    float outline = p.Length() - (0.74f + 0.16f * teeth);
    return Subtract(outline, Circle(p, {}, 0.3f));
}

float Hammer(Vec2 p) {
    Vec2 q = Rotate(p, -45);
    float head = RoundedBox(q, {0, -0.45f}, {0.58f, 0.22f}, 0.07f);
    float handle = RoundedBox(q, {0, 0.3f}, {0.11f, 0.62f}, 0.09f);
    return Union(head, handle);
}

float Arrow(Vec2 p, float y, float direction) {
    float shaft = Capsule(p, {-0.6f * direction, y}, {0.35f * direction, y}, 0.1f);
    float head = Triangle(p, {0.25f * direction, y - 0.32f}, {0.88f * direction, y},
                          {0.25f * direction, y + 0.32f});
    return Union(shaft, head);
}

float Swap(Vec2 p) {
    return Union(Arrow(p, -0.38f, 1), Arrow(p, 0.38f, -1));
}

float Refresh(Vec2 p) {
    std::array<Vec2, 4> wedge{Vec2{0, 0}, Vec2{0.0f, -1.3f}, Vec2{1.3f, -1.3f}, Vec2{1.3f, -0.6f}};
    float arc = Subtract(Ring(p, {}, 0.62f, 0.12f), Polygon(p, wedge));
    return Union(arc, Triangle(p, {-0.08f, -1.0f}, {0.4f, -0.62f}, {-0.08f, -0.24f}));
}

float Pencil(Vec2 p) {
    Vec2 q = Rotate(p, -45);
    float body = RoundedBox(q, {0, -0.2f}, {0.2f, 0.58f}, 0.06f);
    float tip = Triangle(q, {-0.2f, 0.46f}, {0, 0.9f}, {0.2f, 0.46f});
    return Union(body, tip);
}

float Ad(Vec2 p) {
    float screen = RoundedBox(p, {}, {0.92f, 0.64f}, 0.18f);
    return Subtract(screen, Triangle(p, {-0.24f, -0.34f}, {0.4f, 0}, {-0.24f, 0.34f}));
}

float Eye(Vec2 p) {
    float lens = Intersect(Circle(p, {0, 0.78f}, 1.18f), Circle(p, {0, -0.78f}, 1.18f));
    return Union(Subtract(lens, Circle(p, {}, 0.38f)), Circle(p, {}, 0.22f));
}

float Home(Vec2 p) {
    float roof = Triangle(p, {-0.95f, -0.04f}, {0, -0.9f}, {0.95f, -0.04f});
    float house = Union(roof, RoundedBox(p, {0, 0.4f}, {0.62f, 0.5f}, 0.06f));
    return Subtract(house, RoundedBox(p, {0, 0.58f}, {0.17f, 0.34f}, 0.05f));
}

float Close(Vec2 p) {
    return Union(Capsule(p, {-0.6f, -0.6f}, {0.6f, 0.6f}, 0.15f),
                 Capsule(p, {-0.6f, 0.6f}, {0.6f, -0.6f}, 0.15f));
}

float Check(Vec2 p) {
    return Union(Capsule(p, {-0.66f, 0.02f}, {-0.2f, 0.5f}, 0.15f),
                 Capsule(p, {-0.2f, 0.5f}, {0.7f, -0.52f}, 0.15f));
}

// A smiling face: the eyes and the smile are cut out of the head.
float Avatar(Vec2 p) {
    const float eyes = Union(Circle(p, {-0.33f, -0.2f}, 0.13f), Circle(p, {0.33f, -0.2f}, 0.13f));
    const float smile = Intersect(Ring(p, {0, 0.02f}, 0.5f, 0.09f), 0.22f - p.y);
    return Subtract(Subtract(Circle(p, {}, 0.94f), eyes), smile);
}

constexpr int kIcon = 128;
constexpr int kPanel = 96, kPanelRadius = 40;

const std::vector<ShapeDef>& Shapes() {
    static const std::vector<ShapeDef> shapes = {
        {"white", 8, 0, [](Vec2) { return -10.f; }},
        {"circle", kIcon, 0, [](Vec2 p) { return Circle(p, {}, 0.98f); }},
        {"panel", kPanel, kPanelRadius,
         [](Vec2 p) {
             const float r = 2.f * kPanelRadius / kPanel;
             return RoundedBox(p, {}, {0.98f, 0.98f}, r);
         }},
        {"hex", kIcon, 0, Hexagon},
        {"heart", kIcon, 0, Heart},
        {"coin", kIcon, 0, Coin},
        {"lock", kIcon, 0, Lock},
        {"play", kIcon, 0,
         [](Vec2 p) {
             return Triangle(p, {-0.52f, -0.78f}, {0.82f, 0}, {-0.52f, 0.78f});
         }},
        {"gear", kIcon, 0, Gear},
        {"hammer", kIcon, 0, Hammer},
        {"swap", kIcon, 0, Swap},
        {"refresh", kIcon, 0, Refresh},
        {"star", kIcon, 0, Star},
        {"pencil", kIcon, 0, Pencil},
        {"ad", kIcon, 0, Ad},
        {"eye", kIcon, 0, Eye},
        {"home", kIcon, 0, Home},
        {"close", kIcon, 0, Close},
        {"check", kIcon, 0, Check},
        {"avatar", kIcon, 0, Avatar},
        // The panel's outline only: the look of a button that cannot be used now.
        {"panel_outline", kPanel, kPanelRadius,
         [](Vec2 p) {
             const float r = 2.f * kPanelRadius / kPanel;
             return std::abs(RoundedBox(p, {}, {0.94f, 0.94f}, r)) - 0.04f;
         }},
    };
    return shapes;
}

constexpr int kSheetWidth = 1024;
constexpr int kPadding = 2;

}  // namespace

SpriteSheet SpriteSheet::Build() {
    SpriteSheet sheet;
    // Shelf packing, in table order.
    int x = kPadding, y = kPadding, shelf = 0;
    for (const ShapeDef& def : Shapes()) {
        if (x + def.Size + kPadding > kSheetWidth) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        sheet.frames_[def.Name] = {x, y, def.Size, def.Size, def.Border};
        x += def.Size + kPadding;
        shelf = std::max(shelf, def.Size);
    }
    sheet.width_ = kSheetWidth;
    sheet.height_ = y + shelf + kPadding;
    sheet.pixels_.assign(static_cast<size_t>(sheet.width_) * sheet.height_ * 4, 0);

    for (const ShapeDef& def : Shapes()) {
        const SpriteFrame& f = sheet.frames_[def.Name];
        const float half = static_cast<float>(def.Size) / 2.f;
        for (int py = 0; py < f.H; ++py) {
            for (int px = 0; px < f.W; ++px) {
                Vec2 unit{(static_cast<float>(px) + 0.5f - half) / half,
                          (static_cast<float>(py) + 0.5f - half) / half};
                float coverage = std::clamp(0.5f - def.Distance(unit) * half, 0.f, 1.f);
                uint8_t* out = &sheet.pixels_[((f.Y + py) * sheet.width_ + f.X + px) * 4];
                out[0] = out[1] = out[2] = 255;
                out[3] = static_cast<uint8_t>(std::lround(coverage * 255.f));
            }
        }
    }
    return sheet;
}

const SpriteFrame* SpriteSheet::Find(std::string_view name) const {
    // Widgets may name icons "icon_heart" and the panel shape "rounded".
    if (name.starts_with("icon_")) name.remove_prefix(5);
    if (name == "rounded") name = "panel";
    auto it = frames_.find(std::string(name));
    return it == frames_.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteSheet::Names() const {
    std::vector<std::string> names;
    for (const ShapeDef& def : Shapes()) names.emplace_back(def.Name);
    return names;
}

}  // namespace hexolo
