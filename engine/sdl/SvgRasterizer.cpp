/*
 * Turns an SVG sprite into straight-alpha RGBA pixels. Render takes the parsed document from the
 * cache, or parses it, and draws the wanted element on a canvas scaled to the output size. Cutouts
 * are drawn on a second canvas with the same mapping and erased from the first, and the result is
 * then converted out of cairo's pixel format. The output image is written only once all drawing
 * has succeeded.
 */
#include "engine/sdl/SvgRasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <memory>

namespace hexolo {

namespace {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using CairoPtr = std::unique_ptr<cairo_t, CairoDeleter>;

// Takes ownership of `gerror` and frees it even when the caller wants no message, so it must not
// be used after this call.
void Fail(std::string* error, const std::string& reason, GError* gerror = nullptr) {
    if (error != nullptr) *error = gerror != nullptr ? reason + ": " + gerror->message : reason;
    if (gerror != nullptr) g_error_free(gerror);
}

// The document's own rectangle in its user units: the viewBox, else its size in pixels.
RsvgRectangle DocumentBox(RsvgHandle* handle) {
    gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
    RsvgLength width{}, height{};
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &width, &hasHeight, &height,
                                         &hasViewBox, &viewBox);
    if (hasViewBox && viewBox.width > 0 && viewBox.height > 0) return viewBox;
    double w = 0, h = 0;
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) && w > 0 && h > 0)
        return {0, 0, w, h};
    // With no usable size, a unit square keeps the later division by the box's width and height
    // away from zero.
    return {0, 0, 1, 1};
}

// Draws the element (or the whole document) into `cr`, whose user space is the document's.
bool Draw(RsvgHandle* handle, cairo_t* cr, const std::string& element, const RsvgRectangle& box,
          std::string* error) {
    GError* gerror = nullptr;
    // A layer is drawn where it sits in the document, so a crop or a cutout given in document
    // units still lines up with it. librsvg takes the id with a leading "#".
    const bool ok = element.empty() ? rsvg_handle_render_document(handle, cr, &box, &gerror)
                                    : rsvg_handle_render_layer(handle, cr, ("#" + element).c_str(),
                                                               &box, &gerror);
    if (!ok)
        Fail(error, element.empty() ? "cannot draw the document" : "cannot draw #" + element,
             gerror);
    return ok;
}

// A surface and its context with the document's user units mapped onto the sprite's pixels.
struct Canvas {
    SurfacePtr Surface;
    CairoPtr Cr;
};

// The crop, or else the document's box, is stretched to fill the whole canvas, with separate
// scales across and down, so the aspect ratio is the caller's to keep.
Canvas MakeCanvas(const VectorSprite& sprite, const RsvgRectangle& box, int width, int height) {
    Canvas c;
    c.Surface.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    c.Cr.reset(cairo_create(c.Surface.get()));
    const double x = sprite.Cropped() ? sprite.X : box.x;
    const double y = sprite.Cropped() ? sprite.Y : box.y;
    const double w = sprite.Cropped() ? sprite.Width : box.width;
    const double h = sprite.Cropped() ? sprite.Height : box.height;
    // The scale is set before the shift so that the shift is in user units: a crop at x 10, 20
    // wide, on 100 pixels puts user x 12 at (12 - 10) * 5 = pixel 10.
    cairo_scale(c.Cr.get(), width / w, height / h);
    cairo_translate(c.Cr.get(), -x, -y);
    return c;
}

// Cairo's premultiplied native-endian ARGB words to straight RGBA bytes.
void CopyPixels(cairo_surface_t* surface, RgbaImage& out) {
    // Pending drawing must reach the memory before it is read directly.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    out.Width = w;
    out.Height = h;
    out.Pixels.assign(static_cast<size_t>(w) * h * 4, 0);
    for (int y = 0; y < h; ++y) {
        // Rows are found by cairo's stride, which may be more than four bytes times the width; the
        // output is packed tight.
        const auto* row =
            reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        uint8_t* to = &out.Pixels[static_cast<size_t>(y) * w * 4];
        for (int x = 0; x < w; ++x, to += 4) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            // Clear pixels keep the zeros from assign, and the division below never sees a zero
            // alpha.
            if (a == 0) continue;
            // Undoes the premultiplication, rounded to nearest: 64 at alpha 128 gives (64 * 255 +
            // 64) / 128 = 128. The cap holds a channel greater than its alpha to 255.
            const auto straight = [a](uint32_t c) {
                return static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a));
            };
            to[0] = straight((p >> 16) & 0xff);
            to[1] = straight((p >> 8) & 0xff);
            to[2] = straight(p & 0xff);
            to[3] = static_cast<uint8_t>(a);
        }
    }
}

}  // namespace

// Drops the cache's reference to the GObject. It is defined here because the header only
// forward-declares the handle type.
void SvgRasterizer::HandleDeleter::operator()(RsvgHandle* handle) const {
    g_object_unref(handle);
}

SvgRasterizer::SvgRasterizer() = default;
SvgRasterizer::~SvgRasterizer() = default;

RsvgHandle* SvgRasterizer::Document(const VectorSprite& sprite, std::string* error) {
    // The stylesheet is part of the key because it is applied to the handle itself. The key only
    // views both texts, so they must stay alive and unchanged as long as the cached entry.
    const DocumentKey key{sprite.Svg, sprite.Stylesheet};
    if (auto it = documents_.find(key); it != documents_.end()) return it->second.get();
    GError* gerror = nullptr;
    HandlePtr handle(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(sprite.Svg.data()),
                                               sprite.Svg.size(), &gerror));
    if (!handle) {
        Fail(error, "cannot read the SVG", gerror);
        return nullptr;
    }
    // A document enters the cache only once its stylesheet is applied; on failure the handle is
    // released and the next call tries again.
    if (!sprite.Stylesheet.empty() &&
        !rsvg_handle_set_stylesheet(handle.get(),
                                    reinterpret_cast<const guint8*>(sprite.Stylesheet.data()),
                                    sprite.Stylesheet.size(), &gerror)) {
        Fail(error, "cannot apply the stylesheet", gerror);
        return nullptr;
    }
    return documents_.emplace(key, std::move(handle)).first->second.get();
}

bool SvgRasterizer::Render(const VectorSprite& sprite, int width, int height, RgbaImage& out,
                           std::string* error) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        Fail(error, "bad sprite size " + std::to_string(width) + "x" + std::to_string(height));
        return false;
    }
    RsvgHandle* handle = Document(sprite, error);
    if (handle == nullptr) return false;
    const RsvgRectangle box = DocumentBox(handle);
    Canvas main = MakeCanvas(sprite, box, width, height);
    if (!Draw(handle, main.Cr.get(), sprite.Element, box, error)) return false;
    if (!sprite.Cutouts.empty()) {
        Canvas mask = MakeCanvas(sprite, box, width, height);
        for (const std::string& cut : sprite.Cutouts)
            if (!Draw(handle, mask.Cr.get(), cut, box, error)) return false;
        cairo_surface_flush(mask.Surface.get());
        // The mask is already in output pixels, so the document mapping is dropped before the mask
        // becomes the source; otherwise it would be scaled and shifted a second time.
        cairo_identity_matrix(main.Cr.get());
        // Keeps the sprite in proportion to one minus the mask's alpha, so the colours of the
        // cutouts do not matter and soft edges stay soft.
        cairo_set_operator(main.Cr.get(), CAIRO_OPERATOR_DEST_OUT);
        cairo_set_source_surface(main.Cr.get(), mask.Surface.get(), 0, 0);
        cairo_paint(main.Cr.get());
    }
    CopyPixels(main.Surface.get(), out);
    return true;
}

}  // namespace hexolo
