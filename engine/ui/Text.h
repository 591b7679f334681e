#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace hexolo {

class TextMeasurer;

// A text label. Font size is in reference units; rich text (size, colour, line breaks) is on
// by default.
class Text : public Graphic {
  public:
    float FontSize = 36;
    TextAnchor Alignment = TextAnchor::MiddleCenter;
    bool Bold = false;
    bool Wrap = true;
    bool RichText = true;
    float LineSpacing = 1;

    Text() = default;
    explicit Text(std::string text, float fontSize = 36)
        : FontSize(fontSize), text_(std::move(text)) {}

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    // Styled lines before wrapping.
    std::vector<TextLine> Lines() const;
    // Runs placed in the widget's local rectangle (reference units). `pixelScale` is the
    // number of pixels per reference unit, so measuring happens at the drawn size.
    // Kept until the next call with other inputs.
    const std::vector<PlacedRun>& Layout(const TextMeasurer& measurer, float pixelScale = 1) const;

  private:
    // What the last layout was made from: most labels are laid out alike frame after frame.
    struct LayoutInputs {
        std::string Text;
        Color Tint;  // without its alpha
        bool RichText = true;
        UiRect Box;
        TextLayoutOptions Options;
        const TextMeasurer* Measurer = nullptr;
    };

    std::string text_;
    mutable LayoutInputs laidOutFrom_;
    mutable std::vector<PlacedRun> laidOut_;
    mutable bool hasLayout_ = false;
};

}  // namespace hexolo
