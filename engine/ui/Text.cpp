#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"

namespace hexolo {

std::vector<TextLine> Text::Lines() const {
    // Runs carry the tint's colour; its alpha is applied when drawn, so fades reach coloured runs.
    return ParseRichText(text_, FontSize, Tint.WithAlpha(1), RichText);
}

std::vector<PlacedRun> Text::Layout(const TextMeasurer& measurer, float pixelScale) const {
    const RectTransform* rt = Rect();
    UiRect box = rt ? rt->Rect() : UiRect{};
    TextLayoutOptions o;
    o.Alignment = Alignment;
    o.Wrap = Wrap;
    o.Bold = Bold;
    o.LineSpacing = LineSpacing;
    o.BaseSize = FontSize;
    o.PixelScale = pixelScale;
    LayoutInputs inputs{text_, FontSize, Tint, RichText, box, o, &measurer};
    if (!hasLayout_ || !(inputs == laidOutFrom_)) {
        laidOut_ = LayoutText(Lines(), box, o, measurer);
        laidOutFrom_ = std::move(inputs);
        hasLayout_ = true;
    }
    return laidOut_;
}

}  // namespace hexolo
