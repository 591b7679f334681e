#pragma once

#include <string_view>

namespace hexolo {

// Measures text for layout. The windowed build supplies one backed by its fonts; sizes are in
// pixels.
class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;
    // Advance width of a UTF-8 string.
    virtual float Width(std::string_view utf8, float fontSize, bool bold) const = 0;
    // Distance between baselines of consecutive lines.
    virtual float LineHeight(float fontSize) const { return fontSize * 1.2f; }
};

// Headless stand-in: every code point advances by half the font size (bold by 0.55).
class NullTextMeasurer : public TextMeasurer {
  public:
    float Width(std::string_view utf8, float fontSize, bool bold) const override;
    static const NullTextMeasurer& Get();
};

// Number of code points in a UTF-8 string (continuation bytes are not counted).
size_t Utf8Length(std::string_view utf8);

}  // namespace hexolo
