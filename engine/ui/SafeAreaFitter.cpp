/*
 * Pins a panel to the screen's safe area by turning the area's pixel corners into anchor
 * fractions. Fitters register in a shared list as they are constructed, and they share one record
 * of the last seen resolution, orientation and safe area. Start fills that record if it is not yet
 * valid and fits its own panel. After that only the front fitter compares the screen with the
 * record in Update and refits every registered panel on a change; when it is destroyed, the next
 * in the list takes over.
 */
#include "engine/ui/SafeAreaFitter.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace hexolo {

UiEvent<> SafeAreaFitter::OnResolutionChange;
std::vector<SafeAreaFitter*> SafeAreaFitter::helpers_;
bool SafeAreaFitter::screenChangeVarsInitialized_ = false;
bool SafeAreaFitter::isLandscape_ = false;
Vec2 SafeAreaFitter::lastResolution_;
UiRect SafeAreaFitter::lastSafeArea_;

SafeAreaFitter::SafeAreaFitter() {
    if (std::find(helpers_.begin(), helpers_.end(), this) == helpers_.end())
        helpers_.push_back(this);
}

SafeAreaFitter::~SafeAreaFitter() {
    std::erase(helpers_, this);
    // The next first fitter (perhaps in a new scene) records the screen afresh.
    if (helpers_.empty()) screenChangeVarsInitialized_ = false;
}

void SafeAreaFitter::RecordScreen(const World& world) {
    lastResolution_ = {static_cast<float>(world.ScreenWidth()),
                       static_cast<float>(world.ScreenHeight())};
    lastSafeArea_ = Screen::SafeArea(world);
    isLandscape_ = lastResolution_.y < lastResolution_.x;
    screenChangeVarsInitialized_ = true;
}

void SafeAreaFitter::Start() {
    if (!screenChangeVarsInitialized_) RecordScreen(GetWorld());
    ApplySafeArea();
}

void SafeAreaFitter::ApplySafeArea() {
    if (!SafeAreaTransform) return;
    const World& world = GetWorld();
    float w = static_cast<float>(world.ScreenWidth()), h = static_cast<float>(world.ScreenHeight());
    // A window without an area would divide by zero below, so the panel keeps its previous
    // anchors.
    if (w <= 0 || h <= 0) return;
    UiRect area = Screen::SafeArea(world);
    // On a 1000x2000 screen with a safe area from y 100 to 1900, the anchors become (0, 0.05) and
    // (1, 0.95).
    SafeAreaTransform->SetAnchors({area.X / w, area.Y / h}, {area.XMax() / w, area.YMax() / h});
    SafeAreaTransform->SizeDelta = {0, 0};
    SafeAreaTransform->SetAnchoredPosition({0, 0});
}

void SafeAreaFitter::Update(float) {
    if (helpers_.empty() || helpers_.front() != this) return;
    const World& world = GetWorld();
    Vec2 resolution{static_cast<float>(world.ScreenWidth()),
                    static_cast<float>(world.ScreenHeight())};
    bool changed = false;
    if (resolution != lastResolution_) {
        lastResolution_ = resolution;
        isLandscape_ = resolution.y < resolution.x;
        // The new resolution and orientation are stored before the event, so listeners read
        // current values from IsLandscape, but the panels are refitted only afterwards.
        OnResolutionChange.Invoke();
        changed = true;
    }
    UiRect area = Screen::SafeArea(world);
    if (area != lastSafeArea_) {
        lastSafeArea_ = area;
        changed = true;
    }
    if (changed)
        for (SafeAreaFitter* f : std::vector<SafeAreaFitter*>(helpers_)) f->ApplySafeArea();
}

Vec2 SafeAreaFitter::GetCanvasSize() {
    if (helpers_.empty()) return {};
    const RectTransform* rt = helpers_.front()->Owner().GetComponent<RectTransform>();
    return rt ? rt->Size() : Vec2{};
}

Vec2 SafeAreaFitter::GetSafeAreaSize() {
    for (SafeAreaFitter* f : helpers_)
        if (f->SafeAreaTransform) return f->SafeAreaTransform->Size();
    return GetCanvasSize();
}

}  // namespace hexolo
