#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiRect.h"

namespace hexolo {

class Canvas;
class RectTransform;

// Keeps a panel inside the screen's safe area: its anchors become the safe area's corners as
// fractions of the canvas's pixel size (offsets zero). Every live fitter is registered; the
// first one watches, every frame, for a new window size (raising OnResolutionChange) or safe
// area, and refits all of them.
class SafeAreaFitter : public Component {
  public:
    RectTransform* SafeAreaTransform = nullptr;  // the fitted panel; without one nothing happens

    static UiEvent<> OnResolutionChange;
    static const std::vector<SafeAreaFitter*>& Helpers() { return helpers_; }
    static bool IsLandscape() { return isLandscape_; }

    SafeAreaFitter();
    ~SafeAreaFitter() override;

    void ApplySafeArea();
    // Size of the first fitter's rectangle (reference units).
    static Vec2 GetCanvasSize();
    // Size of the first fitted panel, or the canvas size when there is none.
    static Vec2 GetSafeAreaSize();

    void Start() override;
    void Update(float dt) override;

  private:
    static void RecordScreen(const World& world);

    static std::vector<SafeAreaFitter*> helpers_;
    static bool screenChangeVarsInitialized_;
    static bool isLandscape_;
    static Vec2 lastResolution_;
    static UiRect lastSafeArea_;
};

}  // namespace hexolo
