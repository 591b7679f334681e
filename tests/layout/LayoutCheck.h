#pragma once

#include <string>
#include <vector>

#include "engine/ui/UiRect.h"

namespace hexolo {

class World;
class TextMeasurer;

namespace testing {

// What the player sees of the user interface, checked from the drawn rectangles: no control,
// text or icon leaves the safe area (Screen::SafeArea) and no panel the screen, no two controls,
// texts or icons lie over each other, and no text wraps a single word onto a line of its own. A
// full-screen layer (a popup's dim, a screen's backdrop) hides everything drawn before it, so only
// what is on top is compared.
struct LayoutFinding {
    std::string What;
};

struct LayoutOptions {
    const TextMeasurer* Measurer = nullptr;  // null: the headless measurer
    float Tolerance = 2;                     // pixels an edge may cross before it counts
};

std::vector<LayoutFinding> CheckLayout(World& world, const LayoutOptions& options);

// The level's board and tray as drawn: every cell's and tray slot's screen box lies in the safe
// area and under nothing the canvas shows (top bar, booster buttons).
std::vector<LayoutFinding> CheckBoardInView(World& world, const LayoutOptions& options);

}  // namespace testing
}  // namespace hexolo
