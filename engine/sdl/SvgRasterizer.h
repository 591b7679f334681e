#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/VectorSprite.h"
#include "engine/sdl/PngWriter.h"

typedef struct _RsvgHandle RsvgHandle;

namespace hexolo {

// Draws vector sprites with librsvg into cairo image surfaces. A document (with its stylesheet)
// is parsed once and kept.
class SvgRasterizer {
  public:
    SvgRasterizer();
    ~SvgRasterizer();
    SvgRasterizer(const SvgRasterizer&) = delete;
    SvgRasterizer& operator=(const SvgRasterizer&) = delete;

    // The sprite at `width` x `height` pixels, RGBA with straight (not premultiplied) alpha. False,
    // with the reason, when the document does not load or names an element it lacks.
    bool Render(const VectorSprite& sprite, int width, int height, RgbaImage& out,
                std::string* error = nullptr);

  private:
    struct HandleDeleter {
        void operator()(RsvgHandle* handle) const;
    };
    using HandlePtr = std::unique_ptr<RsvgHandle, HandleDeleter>;
    using DocumentKey = std::pair<std::string_view, std::string_view>;

    RsvgHandle* Document(const VectorSprite& sprite, std::string* error);

    std::map<DocumentKey, HandlePtr> documents_;
};

}  // namespace hexolo
