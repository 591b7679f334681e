#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"

namespace hexolo {

std::vector<TextLine> Text::Lines() const {
    // Runs carry the tint's colour; its alpha is applied when drawn, so fades reach coloured runs.
    return ParseRichText(text_, FontSize, Tint.WithAlpha(1), RichText);
}

const std::vector<PlacedRun>& Text::Layout(const TextMeasurer& measurer, float pixelScale) const {
    const RectTransform* rt = Rect();
    const UiRect box = rt ? rt->Rect() : UiRect{};
    TextLayoutOptions o;
    o.Alignment = Alignment;
    o.Wrap = Wrap;
    o.Bold = Bold;
    o.LineSpacing = LineSpacing;
    o.BaseSize = FontSize;
    o.PixelScale = pixelScale;
    // The alpha is left out: it is applied when drawn, so a fade needs no new layout.
    const Color tint = Tint.WithAlpha(1);
    const LayoutInputs& last = laidOutFrom_;
    if (!hasLayout_ || last.Text != text_ || !(last.Tint == tint) || last.RichText != RichText ||
        !(last.Box == box) || !(last.Options == o) || last.Measurer != &measurer) {
        laidOut_ = LayoutText(Lines(), box, o, measurer);
        laidOutFrom_ = {text_, tint, RichText, box, o, &measurer};
        hasLayout_ = true;
    }
    return laidOut_;
}

}  // namespace hexolo
