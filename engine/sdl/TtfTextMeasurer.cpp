/*
 * Measures text at the whole pixel size it is drawn at and divides by the output scale, so layout
 * agrees with the drawn glyphs; widths are cached.
 */
#include "engine/sdl/TtfTextMeasurer.h"

#include <algorithm>
#include <cmath>

namespace hexolo {

namespace {

constexpr size_t kMaxCachedWidths = 4096;

}  // namespace

void TtfTextMeasurer::SetOutputScale(float scale) {
    if (scale <= 0 || scale == scale_) return;
    scale_ = scale;
    // Cached widths were divided by the old scale.
    widths_.clear();
}

int TtfTextMeasurer::DrawnSize(float fontSize) const {
    return std::max(1, static_cast<int>(std::lround(fontSize * scale_)));
}

float TtfTextMeasurer::Width(std::string_view utf8, float fontSize, bool bold) const {
    if (utf8.empty()) return 0;
    int size = DrawnSize(fontSize);
    // The style letter ends the size, so size 1 with text "2" ("1r2") differs from size 12
    // ("12r...").
    std::string key = std::to_string(size) + (bold ? "b" : "r");
    key.append(utf8);
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    // A full cache is emptied whole, which bounds its memory while texts keep changing.
    if (widths_.size() >= kMaxCachedWidths) widths_.clear();
    float w = fonts_->Measure(utf8, size, bold).x / scale_;
    widths_.emplace(std::move(key), w);
    return w;
}

float TtfTextMeasurer::LineHeight(float fontSize) const {
    return static_cast<float>(fonts_->LineHeight(DrawnSize(fontSize), false)) / scale_;
}

}  // namespace hexolo
