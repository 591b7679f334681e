#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace hexolo {

// One stretch of text with one style.
struct TextRun {
    std::string Text;
    float Size = 0;
    Color Tint;
    bool operator==(const TextRun&) const = default;
};

// Runs of one line, left to right (an empty line has no runs).
using TextLine = std::vector<TextRun>;

// Parses the rich-text subset into lines of styled runs: `<size=N>...</size>`,
// `<color=#RRGGBB>` / `<color=#RRGGBBAA>...</color>` (nesting allowed) and line breaks ('\n').
// A tag that is malformed or unknown, an opening tag that is never closed and a closing tag
// that closes nothing are all kept as plain text. With `rich` false the whole string is plain.
std::vector<TextLine> ParseRichText(std::string_view text, float baseSize, Color baseColor,
                                    bool rich = true);

// "#RRGGBB" or "#RRGGBBAA"; nothing for anything else.
std::optional<Color> ParseHexColor(std::string_view hex);

}  // namespace hexolo
