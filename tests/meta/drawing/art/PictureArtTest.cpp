// Every picture's sprites as the window draws them: each one rasterises, and the outline with
// every part laid over it on its box gives the finished picture, so the parts cover the picture
// once and in order (what a later part covers is cut out of the earlier one).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/VectorSprite.h"
#include "engine/sdl/SvgRasterizer.h"
#include "meta/drawing/PictureArt.h"
#include "meta/drawing/PictureCatalogue.h"
#include "meta/drawing/PictureSprites.h"

namespace hexolo {
namespace {

// One pixel per picture unit: every part box lands on whole pixels.
constexpr int kSide = 512;

// `src` over `dst` at (x, y), straight alpha; `dst` ends opaque.
void Over(RgbaImage& dst, const RgbaImage& src, int x0, int y0) {
    for (int y = 0; y < src.Height; ++y)
        for (int x = 0; x < src.Width; ++x) {
            const int dx = x0 + x, dy = y0 + y;
            if (dx < 0 || dy < 0 || dx >= dst.Width || dy >= dst.Height) continue;
            const uint8_t* s = &src.Pixels[(static_cast<size_t>(y) * src.Width + x) * 4];
            uint8_t* d = &dst.Pixels[(static_cast<size_t>(dy) * dst.Width + dx) * 4];
            const float a = s[3] / 255.f;
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<uint8_t>(std::lround(s[c] * a + d[c] * (1 - a)));
        }
}

void OnWhite(RgbaImage& image) {
    for (size_t i = 0; i < image.Pixels.size(); i += 4) {
        const float a = image.Pixels[i + 3] / 255.f;
        for (int c = 0; c < 3; ++c)
            image.Pixels[i + c] =
                static_cast<uint8_t>(std::lround(image.Pixels[i + c] * a + 255 * (1 - a)));
        image.Pixels[i + 3] = 255;
    }
}

TEST(PictureArtTest, EveryPictureIsCompiledInAndItsPartsMakeTheFinishedPicture) {
    const auto pictures = ParsePictureCatalogue(kPictureCatalogueText);
    ASSERT_TRUE(pictures);
    ASSERT_EQ(pictures->size(), 30u);
    EXPECT_FALSE(PictureOutlineStyle().empty());
    VectorSpriteRegistry sprites;
    PictureSprites::Register(sprites, *pictures);
    SvgRasterizer rasterizer;
    const float k = kSide / PictureSprites::ViewBox;
    for (const PictureData& picture : *pictures) {
        const std::string which = std::to_string(picture.IdPicture) + " " + picture.NamePicture;
        ASSERT_FALSE(PictureArt(picture.File).empty()) << which;
        RgbaImage done, built, part;
        std::string error;
        ASSERT_TRUE(rasterizer.Render(*sprites.Find(PictureSprites::Done(picture.IdPicture)), kSide,
                                      kSide, done, &error))
            << which << ": " << error;
        ASSERT_TRUE(rasterizer.Render(*sprites.Find(PictureSprites::Outline(picture.IdPicture)),
                                      kSide, kSide, built, &error))
            << which << ": " << error;
        OnWhite(done);
        OnWhite(built);
        // Where each part lies, alone and uncut, over the whole picture.
        std::vector<RgbaImage> alone(picture.items.size());
        for (size_t i = 0; i < picture.items.size(); ++i) {
            VectorSprite uncut;
            uncut.Svg = PictureArt(picture.File);
            uncut.Element = "part-" + std::to_string(i);
            ASSERT_TRUE(rasterizer.Render(uncut, kSide, kSide, alone[i], &error)) << error;
        }
        for (size_t i = 0; i < picture.items.size(); ++i) {
            const VectorSprite* sprite = sprites.Find(PictureSprites::Part(picture.IdPicture, i));
            ASSERT_NE(sprite, nullptr) << which << " part " << i;
            EXPECT_EQ(sprite->Cutouts.size(), picture.items.size() - 1 - i);
            const int x = static_cast<int>(std::lround(sprite->X * k));
            const int y = static_cast<int>(std::lround(sprite->Y * k));
            const int w = static_cast<int>(std::lround(sprite->Width * k));
            const int h = static_cast<int>(std::lround(sprite->Height * k));
            ASSERT_TRUE(rasterizer.Render(*sprite, w, h, part, &error))
                << which << " part " << i << ": " << error;
            Over(built, part, x, y);
            // Nothing of the part shows where a later part covers it fully.
            int showing = 0;
            for (int py = 0; py < part.Height; ++py)
                for (int px = 0; px < part.Width; ++px) {
                    if (part.Pixels[(static_cast<size_t>(py) * w + px) * 4 + 3] == 0) continue;
                    for (size_t later = i + 1; later < picture.items.size(); ++later) {
                        const RgbaImage& over = alone[later];
                        const size_t at = (static_cast<size_t>(y + py) * kSide + x + px) * 4;
                        if (at + 3 < over.Pixels.size() && over.Pixels[at + 3] == 255) {
                            ++showing;
                            break;
                        }
                    }
                }
            EXPECT_EQ(showing, 0) << which << " part " << i << " shows under a later part";
        }
        int off = 0;
        for (size_t p = 0; p < done.Pixels.size(); p += 4)
            for (int c = 0; c < 3; ++c)
                if (std::abs(done.Pixels[p + c] - built.Pixels[p + c]) > 48) {
                    ++off;
                    break;
                }
        // Only antialiased edges may differ.
        EXPECT_LT(off, kSide * kSide / 100) << which << ": " << off << " pixels differ";
    }
}

}  // namespace
}  // namespace hexolo
