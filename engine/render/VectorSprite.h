#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace hexolo {

// A sprite drawn from SVG text, rasterised by the front end at the size it is drawn. The texts
// are not copied: they must outlive the registry (compiled-in text does).
struct VectorSprite {
    std::string_view Svg;         // the document
    std::string_view Stylesheet;  // CSS applied to the document; empty for none
    // Only this element (an id, without '#'), drawn where it sits in the document; empty: the
    // whole document.
    std::string Element;
    // Elements whose coverage is cut out of the sprite: what the document draws over it.
    std::vector<std::string> Cutouts;
    // The part of the document shown, in its user units (the viewBox); a width or height of 0
    // shows the whole document, stretched to the size drawn.
    float X = 0, Y = 0, Width = 0, Height = 0;

    bool Cropped() const { return Width > 0 && Height > 0; }
    // Width / height of the shown part; 0 when the whole document is shown.
    float Aspect() const { return Cropped() ? Width / Height : 0.f; }
};

// The vector sprites by name. The scene registers them; the front end draws an image whose
// sprite is not in its atlas from here.
class VectorSpriteRegistry {
  public:
    void Add(std::string name, VectorSprite sprite);
    const VectorSprite* Find(std::string_view name) const;
    size_t Count() const { return sprites_.size(); }
    void Clear() { sprites_.clear(); }

  private:
    std::map<std::string, VectorSprite, std::less<>> sprites_;
};

}  // namespace hexolo
