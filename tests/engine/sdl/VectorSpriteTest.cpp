// Vector sprites: librsvg draws the whole document, one element alone, an element with what lies
// over it cut out, a cropped part, and a stylesheet's look; the painter draws an image whose
// sprite is registered on the world, filled along its fill direction.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/sdl/OffscreenTarget.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SvgRasterizer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/WorldFixture.h"

namespace hexolo {
namespace {

// 100 x 100: the left half red (#back), a blue square in the middle over it (#front).
constexpr std::string_view kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100" width="100" height="100">
  <g id="back"><rect x="0" y="0" width="50" height="100" fill="#ff0000"/></g>
  <g id="front"><rect x="25" y="25" width="50" height="50" fill="#0000ff"/></g>
</svg>)";
// Matches both rectangles, so the red and the blue one must turn green together.
constexpr std::string_view kGreen = "rect { fill: #00ff00 !important; }";

struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

// GoogleTest finds this operator when a comparison fails and prints the colour's four numbers
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

// Pixels lie row by row, four bytes each, with no padding between rows: in an image 200 wide, (10,
// 50) starts at byte (50 * 200 + 10) * 4 = 40040. There is no range check, so x and y must lie
// inside the image.
Rgba At(const RgbaImage& image, int x, int y) {
    const uint8_t* p = &image.Pixels[(static_cast<size_t>(y) * image.Width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

constexpr Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreenPixel{0, 255, 0, 255},
    kClear{0, 0, 0, 0};

// An empty element name stands for the whole document. The crop fields keep their defaults, which
// show the full picture.
VectorSprite Sprite(std::string_view svg, std::string element = {},
                    std::vector<std::string> cutouts = {}) {
    VectorSprite sprite;
    sprite.Svg = svg;
    sprite.Element = std::move(element);
    sprite.Cutouts = std::move(cutouts);
    return sprite;
}

// ASSERT_TRUE only compiles in functions returning void, so a failed render is recorded here with
// its reason and the caller's pixel checks still follow.
RgbaImage Render(const VectorSprite& sprite, int w, int h) {
    SvgRasterizer rasterizer;
    RgbaImage image;
    std::string error;
    EXPECT_TRUE(rasterizer.Render(sprite, w, h, image, &error)) << error;
    return image;
}

TEST(SvgRasterizerTest, WholeDocumentIsStretchedToTheSize) {
    VectorSprite sprite = Sprite(kSvg);
    // Twice as wide but equally high, so only x is doubled: red ends at pixel 100 and blue covers
    // 50 to 150 across, 25 to 75 down. A render that kept the proportions would put these edges
    // elsewhere.
    const RgbaImage image = Render(sprite, 200, 100);
    ASSERT_EQ(image.Width, 200);
    ASSERT_EQ(image.Height, 100);
    EXPECT_EQ(At(image, 10, 50), kRed);
    EXPECT_EQ(At(image, 100, 50), kBlue);
    EXPECT_EQ(At(image, 190, 50), kClear);
    EXPECT_EQ(At(image, 100, 10), kClear) << "the blue square starts a quarter down";
}

TEST(SvgRasterizerTest, ElementAloneStaysWhereItSits) {
    // The element keeps its document position, 25 to 75 both ways, rather than being moved to the
    // corner or enlarged to fill the image.
    VectorSprite sprite = Sprite(kSvg, "front");
    const RgbaImage image = Render(sprite, 100, 100);
    EXPECT_EQ(At(image, 10, 50), kClear) << "the red half is another element";
    EXPECT_EQ(At(image, 50, 50), kBlue);
    EXPECT_EQ(At(image, 80, 50), kClear);
}

TEST(SvgRasterizerTest, CutoutsRemoveWhatLiesOverTheElement) {
    VectorSprite sprite = Sprite(kSvg, "back", {"front"});
    const RgbaImage image = Render(sprite, 100, 100);
    EXPECT_EQ(At(image, 10, 50), kRed);
    // This point lies in both rectangles. The cutout must leave a transparent hole there, neither
    // the red below nor the blue of the cutting shape.
    EXPECT_EQ(At(image, 40, 50), kClear) << "under the blue square";
    EXPECT_EQ(At(image, 40, 10), kRed);
}

TEST(SvgRasterizerTest, CropShowsOnlyItsRectangleScaledToTheSize) {
    // The document's right half, top to bottom, at 40 x 80 pixels.
    VectorSprite sprite = Sprite(kSvg);
    // Y stays at its default, the top. Both axes scale by 0.8 (40 / 50 and 80 / 100), so the blue
    // square's right edge, document x 75, lands at pixel 20, and its top edge, y 25, at row 20.
    sprite.X = 50;
    sprite.Width = 50;
    sprite.Height = 100;
    const RgbaImage image = Render(sprite, 40, 80);
    EXPECT_EQ(At(image, 5, 40), kBlue) << "document x 56";
    EXPECT_EQ(At(image, 35, 40), kClear) << "document x 94";
    EXPECT_EQ(At(image, 5, 5), kClear) << "document y 6, above the square";
}

TEST(SvgRasterizerTest, StylesheetChangesTheLook) {
    VectorSprite sprite = Sprite(kSvg);
    sprite.Stylesheet = kGreen;
    const RgbaImage image = Render(sprite, 100, 100);
    EXPECT_EQ(At(image, 10, 50), kGreenPixel);
    EXPECT_EQ(At(image, 50, 50), kGreenPixel);
}

TEST(SvgRasterizerTest, HalfCoveredEdgesKeepTheirColour) {
    // A shape edge at x = 50.5 in a 100-pixel render: the pixel is half red, straight alpha.
    constexpr std::string_view svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100"><rect width="50.5" height="100" fill="#ff0000"/></svg>)";
    const RgbaImage image = Render(Sprite(svg), 100, 100);
    const Rgba edge = At(image, 50, 50);
    // With premultiplied alpha, red would be scaled down to about 128 as well. Full red with half
    // alpha shows that the colour was divided back out.
    EXPECT_EQ(edge.r, 255) << edge;
    EXPECT_NEAR(edge.a, 128, 2) << edge;
}

TEST(SvgRasterizerTest, BadInputIsRefusedWithAReason) {
    SvgRasterizer rasterizer;
    RgbaImage image;
    std::string error;
    EXPECT_FALSE(rasterizer.Render(Sprite("<svg"), 10, 10, image, &error));
    EXPECT_FALSE(error.empty());
    // Emptied so that the next check can't pass on text left by the previous failure.
    error.clear();
    EXPECT_FALSE(rasterizer.Render(Sprite(kSvg, "missing"), 10, 10, image, &error));
    EXPECT_NE(error.find("#missing"), std::string::npos) << error;
    EXPECT_FALSE(rasterizer.Render(Sprite(kSvg), 0, 10, image, &error));
}

// The painter, off screen at 1080 x 1920 (one output pixel per reference unit).
class VectorPaintTest : public testing::WorldFixture {
  protected:
    // The order follows what each step needs: the base fixture before world() is used, SDL before
    // the target, and the target and fonts before the renderer built from them.
    void SetUp() override {
        WorldFixture::SetUp();
        sdl = std::make_unique<SdlContext>(SdlContext::Mode::Offscreen);
        fonts = std::make_unique<FontLibrary>();
        target = std::make_unique<OffscreenTarget>(1080, 1920);
        renderer = std::make_unique<SdlRenderer>(target->Renderer(), *fonts, target->Surface());
        renderer->SetClearColor(Color::Black());
        world().SetRenderer(renderer.get());
        canvas = Canvas::Create(world());
        world().VectorSprites().Add("test/square", Sprite(kSvg));
    }
    void TearDown() override {
        // The world lets go of the renderer while it still exists; the fixture's own members are
        // destroyed only after TearDown, and before those of the base class.
        world().SetRenderer(nullptr);
        WorldFixture::TearDown();
    }
    // A 400 x 400 image centred on the screen.
    Image* Square(std::string sprite) {
        RectTransform* rect = RectTransform::Create(world(), "Square", &canvas->Owner());
        rect->SizeDelta = {400, 400};
        return rect->Owner().AddComponent<Image>(Color::White(), std::move(sprite));
    }
    // A pixel at (x, y) from the image's top left, in output pixels.
    Rgba Pixel(int x, int y) const {
        // The centred image starts at (1080 - 400) / 2 = 340 across and (1920 - 400) / 2 = 760
        // down.
        const SDL_Color c = target->PixelAt(340 + x, 760 + y);
        return {c.r, c.g, c.b, c.a};
    }

    // Members are destroyed in reverse order, so the context is declared first to outlive the
    // renderer, target and fonts.
    std::unique_ptr<SdlContext> sdl;
    std::unique_ptr<FontLibrary> fonts;
    std::unique_ptr<OffscreenTarget> target;
    std::unique_ptr<SdlRenderer> renderer;
    Canvas* canvas = nullptr;
};

constexpr Rgba kBlack{0, 0, 0, 255}, kOpaqueRed{255, 0, 0, 255}, kOpaqueBlue{0, 0, 255, 255};

TEST_F(VectorPaintTest, RegisteredSpriteIsDrawnAtItsSize) {
    Square("test/square");
    Step();
    // The 100-unit document is drawn at 400 pixels, four per unit: red ends at x 200 and blue
    // covers 100 to 300 both ways. At x 380 the sprite is empty and the black clear colour shows.
    EXPECT_EQ(Pixel(20, 200), kOpaqueRed);
    EXPECT_EQ(Pixel(200, 200), kOpaqueBlue);
    EXPECT_EQ(Pixel(380, 200), kBlack);
    ASSERT_EQ(renderer->VectorSprites().TextureCount(), 1u);
    Step(3);
    // Still one after three more steps, so later drawing reuses the first raster.
    EXPECT_EQ(renderer->VectorSprites().RasterCount(), 1u) << "drawn again from the cache";
}

TEST_F(VectorPaintTest, VerticalFillFromTheTopShowsTheTopPart) {
    Image* image = Square("test/square");
    image->Fill = FillMethod::Vertical;
    image->Origin = FillOrigin::Top;
    // Half of 400 leaves rows 0 to 199. The two points checked below that would be blue and red in
    // the full image, so black there proves the cut.
    image->FillAmount = 0.5f;
    Step();
    EXPECT_EQ(Pixel(20, 100), kOpaqueRed);
    EXPECT_EQ(Pixel(200, 150), kOpaqueBlue);
    EXPECT_EQ(Pixel(200, 250), kBlack) << "below the fill";
    EXPECT_EQ(Pixel(20, 300), kBlack);
}

TEST_F(VectorPaintTest, HorizontalFillFromTheRightShowsTheRightPart) {
    Image* image = Square("test/square");
    image->Fill = FillMethod::Horizontal;
    image->Origin = FillOrigin::Right;
    // 0.6 * 400 = 240 pixels from the right, so the visible part starts at x 160. Blue at (200,
    // 200) also shows that the picture is cropped, not squeezed: squeezed into those 240 pixels,
    // that point would fall on document x 17, which is red.
    image->FillAmount = 0.6f;
    Step();
    EXPECT_EQ(Pixel(20, 200), kBlack) << "left of the fill";
    EXPECT_EQ(Pixel(180, 20), kOpaqueRed);
    EXPECT_EQ(Pixel(200, 200), kOpaqueBlue);
}

TEST_F(VectorPaintTest, UnknownOrBrokenSpritesDrawNothingAndKeepGoing) {
    world().VectorSprites().Add("test/broken", Sprite("<svg"));
    Square("test/broken");
    // The second step goes on after the sprite has already failed once.
    Step(2);
    EXPECT_EQ(Pixel(200, 200), kBlack);
    EXPECT_EQ(renderer->VectorSprites().TextureCount(), 0u);
}

}  // namespace
}  // namespace hexolo
