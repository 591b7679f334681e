/*
 * Returns the stored safe area cut to the world's screen rectangle, or that whole rectangle while
 * no area has been set.
 */
#include "engine/ui/Screen.h"

#include "engine/core/World.h"

namespace hexolo {

std::optional<UiRect> Screen::safeArea_;

UiRect Screen::SafeArea(const World& world) {
    UiRect full{0, 0, static_cast<float>(world.ScreenWidth()),
                static_cast<float>(world.ScreenHeight())};
    return safeArea_ ? safeArea_->Intersect(full) : full;
}

void Screen::SetSafeArea(UiRect area) {
    safeArea_ = area;
}

void Screen::ResetSafeArea() {
    safeArea_.reset();
}

}  // namespace hexolo
