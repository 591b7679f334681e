#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace hexolo {

Canvas* Canvas::Create(World& world, std::string name) {
    Object* o = world.CreateObject(std::move(name));
    o->AddComponent<RectTransform>();
    return o->AddComponent<Canvas>();
}

Vec2 Canvas::ScreenSize() const {
    const World& w = GetWorld();
    return {static_cast<float>(w.ScreenWidth()), static_cast<float>(w.ScreenHeight())};
}

float Canvas::ScaleFactor() const {
    Vec2 screen = ScreenSize();
    if (screen.x <= 0 || screen.y <= 0 || ReferenceWidth <= 0 || ReferenceHeight <= 0) return 1;
    if (Expand) return std::min(screen.x / ReferenceWidth, screen.y / ReferenceHeight);
    // Blending in log space keeps a window twice as wide and half as tall at scale 1.
    float logW = std::log2(screen.x / ReferenceWidth);
    float logH = std::log2(screen.y / ReferenceHeight);
    return std::exp2(Lerp(logW, logH, Clamp01(MatchWidthOrHeight)));
}

Vec2 Canvas::Size() const {
    return ScreenSize() / ScaleFactor();
}

RectTransform* Canvas::Rect() const {
    return Owner().GetComponent<RectTransform>();
}

void Canvas::UpdateLayout() const {
    std::vector<Object*> stack{&Owner()};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        // What is switched off is not drawn; anything that reads its layout syncs it first.
        if (!o->ActiveSelf()) continue;
        if (auto* rt = o->GetComponent<RectTransform>()) rt->SyncSelf();
        for (auto it = o->Children().rbegin(); it != o->Children().rend(); ++it)
            stack.push_back(*it);
    }
}

}  // namespace hexolo
