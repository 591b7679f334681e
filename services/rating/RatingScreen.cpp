/*
 * Builds the rating prompt's widgets and ties them to the AppRating component, which does the
 * showing, fading and launching.
 */
#include "services/rating/RatingScreen.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "services/rating/AppRating.h"

namespace hexolo::RatingScreen {

namespace W = Widgets;
using namespace Look;

void Build(World& world, AppRating& rating, Object* canvas) {
    const W::PopupParts popup =
        W::Popup(world, "PopupRating", canvas, {860, 760}, "ENJOYING HEXOLO?");
    // Without this group AppRating::Show only counts the call and nothing appears.
    rating.Group = popup.Group;
    rating.TimeShowPopup = 0.3f;
    Object* box = popup.Box;
    for (int i = 0; i < 5; ++i) {
        // Centres the row on the middle star: i = 0 gives -260, i = 2 gives 0 and i = 4 gives 260.
        const float x = 130.f * (static_cast<float>(i) - 2.f);
        W::Icon(world, box, "star", 100, {x, 150}, kGold);
    }
    W::Label(world, box, "A few stars help other players find the game.", kBodySize, {0, 10},
             {760, 120});
    // Both buttons keep a reference to `rating`, so it must outlive them.
    W::WideButton(world, "ButtonYes", box, {0, -140}, {560, 120}, "RATE NOW", kPlay, "star",
                  [&rating] { rating.OnButtonYes(); });
    W::WideButton(world, "ButtonNo", box, {0, -280}, {560, 110}, "Not now", kBar, "close",
                  [&rating] { rating.OnButtonNo(); });
}

}  // namespace hexolo::RatingScreen
