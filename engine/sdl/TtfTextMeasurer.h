#pragma once

#include <string>
#include <unordered_map>

#include "engine/sdl/FontLibrary.h"
#include "engine/ui/TextMeasurer.h"

namespace hexolo {

// The UI's text measurer on SDL2_ttf. Layout sizes are in the world's screen pixels; the text
// is drawn `OutputScale` times that, so it is measured at the drawn size and scaled back.
class TtfTextMeasurer : public TextMeasurer {
  public:
    explicit TtfTextMeasurer(FontLibrary& fonts) : fonts_(&fonts) {}

    void SetOutputScale(float scale);
    float OutputScale() const { return scale_; }
    // The pixel size text of this layout size is drawn at.
    int DrawnSize(float fontSize) const;

    float Width(std::string_view utf8, float fontSize, bool bold) const override;
    float LineHeight(float fontSize) const override;

  private:
    FontLibrary* fonts_;
    float scale_ = 1;
    mutable std::unordered_map<std::string, float> widths_;
};

}  // namespace hexolo
