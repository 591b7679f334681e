#pragma once

#include <optional>

#include "engine/ui/UiRect.h"

namespace hexolo {

class World;

// The device screen as the platform reports it. The safe area is the part of the screen not
// covered by notches and system bars, in pixels (y up); until the platform sets one it is the
// whole screen. There is one device screen, so this is process-wide.
class Screen {
  public:
    static UiRect SafeArea(const World& world);
    static void SetSafeArea(UiRect area);
    static void ResetSafeArea();

  private:
    static std::optional<UiRect> safeArea_;
};

}  // namespace hexolo
