#pragma once

#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiRect.h"

namespace hexolo {

class TextMeasurer;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A run placed in a box: Box is the run's cell (advance width x line height), in the same
// units as the layout box, y up.
struct PlacedRun {
    std::string Text;
    UiRect Box;
    float Size = 0;  // font size, layout units
    Color Tint;
    int Line = 0;
};

struct TextLayoutOptions {
    TextAnchor Alignment = TextAnchor::MiddleCenter;
    bool Wrap = true;
    bool Bold = false;
    float LineSpacing = 1;
    float BaseSize = 36;   // line height of empty lines
    float PixelScale = 1;  // pixels per layout unit, for measuring at the drawn size
    bool operator==(const TextLayoutOptions&) const = default;
};

// Places styled lines in a box: wraps at spaces (a word longer than the line breaks where it
// must; a line's last word never ends up alone on a row when the word before it can join it),
// aligns each line horizontally and the block vertically. Text that overflows the box is still
// placed, outside it.
std::vector<PlacedRun> LayoutText(const std::vector<TextLine>& lines, const UiRect& box,
                                  const TextLayoutOptions& options, const TextMeasurer& measurer);

}  // namespace hexolo
